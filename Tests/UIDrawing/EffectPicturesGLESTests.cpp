// The raw image and the shadow effect on llvmpipe: the right half of a two-texel texture
// stretched over a whole rect, a raw image without texture as a plain quad in its colour, and a
// white quad whose shadow shows one pixel right of and below it.

#include <vector>

#include <gtest/gtest.h>

#include "Managed/EngineAPI/Components/Texture.h"
#include "Managed/UIGraphicsLayout/Effects/Shadow.h"
#include "Managed/UIGraphicsLayout/Images/Image.h"
#include "Managed/UIGraphicsLayout/Images/RawImage.h"
#include "Runtime/SceneGraph/DestroyObject.h"
#include "Runtime/TexturesImages/BuiltinTextures.h"
#include "Runtime/TexturesImages/Texture2D.h"
#include "Tests/UIDrawing/PicturesCanvasTest.h"

namespace
{
using OrvexEngine::UI::RawImage;

class EffectPicturesGLES : public PicturesCanvasTest
{
protected:
    void TearDown() override
    {
        PicturesCanvasTest::TearDown();
        if (::Object* texture = ::Object::IDToPointer(m_TextureID))
            DestroyObjectImmediate(texture, true);
    }

    // Two texels side by side, sampled nearest: red on the left, green on the right.
    OrvexEngine::Texture* MakeRedGreenTexture()
    {
        Texture2D* texture = CreateRuntimeTexture2D(0, kMemTexture);
        m_TextureID = texture->GetInstanceID();
        const ColorRGBA32 texels[] = {ColorRGBA32(255, 0, 0, 255), ColorRGBA32(0, 255, 0, 255)};
        EXPECT_TRUE(texture->Initialize(2, 1, kTexFormatRGBA32, 0, 1, -1, 0));
        EXPECT_TRUE(texture->SetPixels32(0, texels, 2));
        texture->SetFilterMode(0);
        texture->UploadPixels(true);
        return UITest::Managed<OrvexEngine::Texture>(texture);
    }

    template <typename T>
    T* MakeGraphicAt(float x, float y, float width, float height)
    {
        GameObject& object = MakeUIObject("graphic", m_CanvasObject);
        T* graphic = Add<T>(object);
        PlaceAt(object, x, y, width, height);
        graphic->set_material(UIMaterial());
        return graphic;
    }

    int32_t m_TextureID = 0;
};

TEST_F(EffectPicturesGLES, ARawImageShowsTheRightHalfOfItsTextureOverItsWholeRect)
{
    RawImage* half = MakeGraphicAt<RawImage>(100.0f, 80.0f, 120.0f, 80.0f);
    half->set_texture(MakeRedGreenTexture());
    half->set_uvRect(OrvexEngine::Rect{0.5f, 0.0f, 0.5f, 1.0f});
    RawImage* plain = MakeGraphicAt<RawImage>(20.0f, 20.0f, 40.0f, 40.0f);
    plain->set_color(OrvexEngine::Color{1.0f, 0.0f, 1.0f, 1.0f});

    const std::vector<uint8_t> pixels = DrawFrame("UIPictureRawImage.png");
    for (int x : {101, 130, 160, 190, 218})
        EXPECT_TRUE(Near(PixelAt(pixels, x, 120), 0, 255, 0)) << x;
    EXPECT_TRUE(Near(PixelAt(pixels, 40, 40), 255, 0, 255)) << "the white texture in the image's colour";
    EXPECT_TRUE(Near(PixelAt(pixels, 80, 120), 0, 0, 64)) << "the clear colour outside";
}

TEST_F(EffectPicturesGLES, AWhiteQuadsShadowShowsOnePixelRightOfAndBelowIt)
{
    auto* quad = MakeGraphicAt<OrvexEngine::UI::Image>(100.0f, 80.0f, 120.0f, 80.0f);
    Add<OrvexEngine::UI::Shadow>(*static_cast<GameObject*>(quad->get_gameObject()->GetCachedPtr()));

    const std::vector<uint8_t> pixels = DrawFrame("UIPictureShadow.png");
    EXPECT_TRUE(Near(PixelAt(pixels, 160, 120), 255, 255, 255)) << "the source over its shadow";
    // Half-transparent black over the clear colour's blue 64.
    EXPECT_TRUE(Near(PixelAt(pixels, 220, 120), 0, 0, 32)) << "one pixel right of the right edge";
    EXPECT_TRUE(Near(PixelAt(pixels, 160, 79), 0, 0, 32)) << "one pixel below the bottom edge";
    EXPECT_TRUE(Near(PixelAt(pixels, 221, 120), 0, 0, 64)) << "two pixels right";
    EXPECT_TRUE(Near(PixelAt(pixels, 160, 160), 0, 0, 64)) << "above the top edge";
    EXPECT_TRUE(Near(PixelAt(pixels, 100, 79), 0, 0, 64)) << "the shadow starts one pixel right";
}
}
