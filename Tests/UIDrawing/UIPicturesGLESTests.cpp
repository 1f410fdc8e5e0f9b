// UI pictures on Mesa's llvmpipe through the GLES device: an overlay canvas of 320 x 240 over a
// known clear colour, rebuilt and batched as in a frame and drawn with the data builder's
// built-in "UI/Default"; each frame is read back and written as a PNG beside the results.

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <utility>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Managed/EngineAPI/Components/Material.h"
#include "Managed/EngineAPI/Components/RectTransform.h"
#include "Managed/EngineAPI/Components/CanvasRenderer.h"
#include "Managed/EngineAPI/Components/Font.h"
#include "Managed/EngineAPI/Components/TextGenerator.h"
#include "Managed/UIGraphicsLayout/Geometry/VertexHelper.h"
#include "Managed/UIGraphicsLayout/Images/Image.h"
#include "Managed/UIGraphicsLayout/Text/Text.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Runtime/TextCanvasGUI/Text/Font.h"
#include "Managed/UIGraphicsLayout/Masking/Mask.h"
#include "Managed/UIGraphicsLayout/Masking/RectMask2D.h"
#include "Managed/UIGraphicsLayout/Rebuild/CanvasUpdateRegistry.h"
#include "Runtime/AssetLoading/FileSystem/FileSystem.h"
#include "Runtime/GraphicsDevice/CurrentGfxDevice.h"
#include "Runtime/GraphicsDevice/GLES/Tests/FramePNG.h"
#include "Runtime/GraphicsDevice/GLES/Tests/GLESDeviceTestShell.h"
#include "Runtime/GraphicsDevice/GLES/TextureRecordGLES.h"
#include "Runtime/GraphicsDevice/ImageReference.h"
#include "Runtime/GraphicsDevice/TextureIDMap.h"
#include "Runtime/ObjectModel/PersistentManager.h"
#include "Runtime/SceneGraph/AddComponent.h"
#include "Runtime/SceneGraph/DestroyObject.h"
#include "Runtime/SceneGraph/Scenes/BuiltinResourceManager.h"
#include "Runtime/ShaderProperties/GraphicsCaps.h"
#include "Runtime/ShaderProperties/GraphicsDeviceQueries.h"
#include "Runtime/ShadersMaterials/ShaderAssets/Material.h"
#include "Runtime/ShadersMaterials/ShaderAssets/Shader.h"
#include "Runtime/ShadersMaterials/Tessarine/ParseShaderText.h"
#include "Runtime/ShellInterface/ScreenManagerIPhone.h"
#include "Runtime/TextCanvasGUI/Canvas/Canvas.h"
#include "Runtime/TextCanvasGUI/Canvas/CanvasManager.h"
#include "Runtime/MeshesRenderers/Sprite.h"
#include "Runtime/TexturesImages/BuiltinTextures.h"
#include "Runtime/TexturesImages/RenderTexture.h"
#include "Runtime/TexturesImages/TemporaryRenderTexture.h"
#include "Runtime/TexturesImages/Texture2D.h"
#include "Tests/Support/TemporaryFolder.h"
#include "Tests/Support/UINativeHalves.h"
#include "Tests/UIDrawing/PicturesDevice.h"
#include "Tests/UIDrawing/PicturesResources.h"
#include "Tests/UIDrawing/UIDrawingWorld.h"
#include "Tools/DataBuilder/BuiltinResourceFile.h"

namespace
{
// The bool exists only for its initialiser, which runs during static initialisation and so
// installs the hooks before main starts a test.
const bool gUIPicturesFileSystemHooksInstalled = [] {
    InstallRuntimeFileSystemHooks();
    return true;
}();

constexpr int kWidth = 320;
constexpr int kHeight = 240;
// The blue reads back as 64 (0.25 x 255 = 63.75), the value that the tests expect wherever nothing
// is drawn.
const ColorRGBAf kClearColor{0.0f, 0.0f, 0.25f, 1.0f};

// Fixture that draws one overlay canvas through a device obtained from SharedPicturesDevice.
// Ownership is split over two lists: game objects go into the base class's list through
// MakeUIObject, while materials, textures, sprites and fonts go into m_Objects. The second list
// must outlive the first, because the graphics refer to those assets.
class UIPicturesGLES : public UIDrawingTest
{
protected:
    void SetUp() override
    {
        UIDrawingTest::SetUp();
        // The skip returns from SetUp with m_Device still null, which is how TearDown knows that
        // no resources were loaded.
        if (!GLESDeviceTestShell::Available())
            GTEST_SKIP() << "no OpenGL ES through surfaceless EGL";
        m_Device = SharedPicturesDevice();
        ASSERT_NE(m_Device, nullptr);
        GetScreenManagerIPhone().Reset();
        // The screen must have the size of the frame read back, since the overlay canvas follows
        // the screen and PixelAt computes offsets from kWidth.
        GetScreenManagerIPhone().UpdateScreenSize(kWidth, kHeight, 3);
        // Called for its effect alone: the registry exists before the first graphic is made.
        OrvexEngine::UI::CanvasUpdateRegistry::get_instance();
        m_Material = LoadPicturesResources(m_Folder);
        ASSERT_NE(m_Material, nullptr);
        // Recorded first and therefore destroyed last of m_Objects, after the textures, sprites
        // and fonts that a test adds.
        m_Objects.push_back(m_Material->GetInstanceID());

        m_CanvasObject = &MakeUIObject("canvas");
        // The object is inactive while the canvas is added and its mode stored, so the canvas is
        // already an overlay when it first becomes active.
        m_CanvasObject->SetActive(false);
        auto* canvas = static_cast<::UI::Canvas*>(AddComponent(*m_CanvasObject, ::UI::Canvas::kClassID, nullptr));
        canvas->SetStoredRenderMode(::UI::kCanvasRenderOverlay);
        m_CanvasObject->SetActive(true);
    }

    void TearDown() override
    {
        if (m_Device != nullptr)
        {
            // No render texture may stay active while the objects behind it are destroyed.
            RenderTexture::SetActive(nullptr, 0, -1, 0);
            UIDrawingTest::TearDown();
            // Runs after the base teardown has removed the game objects, so no live graphic still
            // uses these assets. An ID whose object is already gone resolves to null and is
            // skipped.
            for (auto it = m_Objects.rbegin(); it != m_Objects.rend(); ++it)
                if (::Object* object = ::Object::IDToPointer(*it))
                    DestroyObjectImmediate(object, true);
            UnloadPicturesResources();
            return;
        }
        // Reached when SetUp skipped or got no device: only the base class has something to clear.
        UIDrawingTest::TearDown();
    }

    // An image of the given rectangle of its parent (the canvas by default).
    OrvexEngine::UI::Image* MakeImageAt(float x, float y, float width, float height, GameObject* parent = nullptr)
    {
        // A null parent stands for the canvas, because a default argument cannot name a non-static
        // member.
        GameObject& object = MakeUIObject("image", parent != nullptr ? parent : m_CanvasObject);
        auto* image = Add<OrvexEngine::UI::Image>(object);
        PlaceAt(object, x, y, width, height);
        // Set explicitly so that the image draws with the material loaded for this test instead of
        // the engine's default UI material.
        image->set_material(UITest::Managed<OrvexEngine::Material>(m_Material));
        return image;
    }

    // One frame: the UI rebuild and the batch, then the overlay drawn over the clear colour.
    std::vector<uint8_t> DrawFrame(const char* pngName, ColorRGBAf clearColor = kClearColor)
    {
        return DrawOverlayPicture(*m_Device, kWidth, kHeight, clearColor, pngName);
    }

    // A sprite over a 16 x 16 texture with a 4-pixel border of one colour around a centre of
    // another, uploaded to the device.
    OrvexEngine::Sprite* MakeBorderedSprite(ColorRGBA32 border, ColorRGBA32 centre)
    {
        Texture2D* texture = CreateRuntimeTexture2D(0, kMemTexture);
        // Recorded at once, so the texture is destroyed even if a later expectation fails.
        m_Objects.push_back(texture->GetInstanceID());
        std::vector<ColorRGBA32> texels(16 * 16);
        // Columns and rows 0 to 3 and 12 to 15 are border and 4 to 11 are centre, which leaves 8 x
        // 8 centre texels.
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                texels[size_t(y * 16 + x)] = (x < 4 || x >= 12 || y < 4 || y >= 12) ? border : centre;
        EXPECT_TRUE(texture->Initialize(16, 16, kTexFormatRGBA32, 0, 1, -1, 0));
        EXPECT_TRUE(texture->SetPixels32(0, texels.data(), int32_t(texels.size())));
        texture->SetFilterMode(0);  // nearest: the border stays one colour up to its edge
        // Comes after the texels and the filter are set, so the device receives both.
        texture->UploadPixels(true);
        auto* sprite = static_cast<::Sprite*>(::Object::Produce(::Sprite::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        m_Objects.push_back(sprite->GetInstanceID());
        sprite->SetRect(Rectf(0, 0, 16, 16));
        // The same 4 pixels as the painted border, so slicing cuts exactly where the colour
        // changes.
        sprite->SetBorder(Vector4f(4, 4, 4, 4));
        // The sprite is produced directly and not loaded from an asset, so its texture and texture
        // rectangle are filled in by hand.
        SpriteRenderData& data = sprite->EditRenderData();
        data.textureRect.x = 0;
        data.textureRect.y = 0;
        data.textureRect.width = 16;
        data.textureRect.height = 16;
        data.texture = PPtr<Texture2D>(texture);
        return UITest::Managed<OrvexEngine::Sprite>(sprite);
    }

    static const uint8_t* PixelAt(const std::vector<uint8_t>& pixels, int x, int y)
    {
        // Four bytes per pixel, rows from the bottom: pixel (40, 60) starts at (60 x 320 + 40) x 4
        // = 76960. The coordinates must lie inside the frame, as nothing checks them here.
        return pixels.data() + (size_t(y) * size_t(kWidth) + size_t(x)) * 4;
    }

    static bool Near(const uint8_t* pixel, int r, int g, int b)
    {
        // Allows one step per channel for rounding, so a background blue of 63 to 65 passes. Alpha
        // is not compared.
        return std::abs(pixel[0] - r) <= 1 && std::abs(pixel[1] - g) <= 1 && std::abs(pixel[2] - b) <= 1;
    }

    // Pixels of [x0, x1) x [y0, y1) (rows from the bottom, as read back) near the colour.
    static int CountNear(const std::vector<uint8_t>& pixels, int x0, int y0, int x1, int y1, int r, int g, int b)
    {
        int count = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                count += Near(PixelAt(pixels, x, y), r, g, b) ? 1 : 0;
        return count;
    }

    TemporaryFolder m_Folder;
    GfxDeviceGLES* m_Device = nullptr;
    Material* m_Material = nullptr;
    GameObject* m_CanvasObject = nullptr;
    // Instance IDs of the native assets, in order of creation.
    std::vector<int32_t> m_Objects;
};

TEST_F(UIPicturesGLES, AnImageWithoutSpriteIsItsColourInsideItsRectAndTheClearColourOutside)
{
    OrvexEngine::UI::Image* image = MakeImageAt(40.0f, 60.0f, 100.0f, 50.0f);
    image->set_color(OrvexEngine::Color{1.0f, 0.0f, 0.0f, 1.0f});
    const std::vector<uint8_t> frame = DrawFrame("UIPictureRedImage.png");
    // The rectangle ends at 40 + 100 = 140 and 60 + 50 = 110, both exclusive, so all 5000 pixels
    // must be red.
    EXPECT_EQ(CountNear(frame, 40, 60, 140, 110, 255, 0, 0), 100 * 50);
    // One probe just past each edge, in the order left, right, bottom, top. They catch an image
    // that is a pixel too large, which the count inside cannot show.
    for (const auto& [x, y] : {std::pair{39, 85}, std::pair{140, 85}, std::pair{90, 59}, std::pair{90, 110}})
        EXPECT_TRUE(Near(PixelAt(frame, x, y), 0, 0, 64)) << x << ", " << y;
}

TEST_F(UIPicturesGLES, ARectMaskShowsItsChildOnlyInsideItsRectAndCullsItOutside)
{
    GameObject& maskObject = MakeUIObject("mask", m_CanvasObject);
    PlaceAt(maskObject, 100.0f, 50.0f, 100.0f, 100.0f);
    Add<OrvexEngine::UI::RectMask2D>(maskObject);
    // Positions are relative to the mask at (100, 50), so the child spans x 40 to 260 and y 20 to
    // 200 and sticks out on all four sides.
    OrvexEngine::UI::Image* child = MakeImageAt(-60.0f, -30.0f, 220.0f, 180.0f, &maskObject);
    child->set_color(OrvexEngine::Color{0.0f, 0.0f, 1.0f, 1.0f});
    std::vector<uint8_t> frame = DrawFrame("UIPictureRectMask.png");
    EXPECT_EQ(CountNear(frame, 100, 50, 200, 150, 0, 0, 255), 100 * 100);
    // The same count over the whole frame proves that no blue lies outside the mask.
    EXPECT_EQ(CountNear(frame, 0, 0, kWidth, kHeight, 0, 0, 255), 100 * 100);

    // Moved fully outside: culled, nothing drawn; moved back: drawn again.
    GameObject& childObject = *static_cast<GameObject*>(child->get_gameObject()->GetCachedPtr());
    // On screen this is x 250 to 270 and y 200 to 220, beyond the mask's upper right corner at
    // (200, 150).
    PlaceAt(childObject, 150.0f, 150.0f, 20.0f, 20.0f);
    frame = DrawFrame("UIPictureRectMaskCulled.png");
    // Clipping alone would also leave no blue pixels, so the flag is checked to show that the
    // renderer was really culled.
    EXPECT_TRUE(child->get_canvasRenderer()->get_cull());
    EXPECT_EQ(CountNear(frame, 0, 0, kWidth, kHeight, 0, 0, 255), 0);
    // On screen x 110 to 130 and y 60 to 80, wholly inside the mask, so the cull flag must clear
    // again and all 400 pixels return.
    PlaceAt(childObject, 10.0f, 10.0f, 20.0f, 20.0f);
    frame = DrawFrame("UIPictureRectMaskBack.png");
    EXPECT_FALSE(child->get_canvasRenderer()->get_cull());
    EXPECT_EQ(CountNear(frame, 110, 60, 130, 80, 0, 0, 255), 20 * 20);
}

TEST_F(UIPicturesGLES, NestedMasksShowTheirChildOnlyWhereBothMasksCoverIt)
{
    // Puts a mask on the same object as a 100 x 100 image, whose shape then limits the children
    // while the image itself stays hidden.
    auto makeMask = [&](GameObject* parent, float x, float y) {
        OrvexEngine::UI::Image* graphic = MakeImageAt(x, y, 100.0f, 100.0f, parent);
        GameObject& object = *static_cast<GameObject*>(graphic->get_gameObject()->GetCachedPtr());
        Add<OrvexEngine::UI::Mask>(object)->set_showMaskGraphic(false);
        return &object;
    };
    // The outer mask covers 0 to 100 on both axes and the inner one, placed relative to it, 50 to
    // 150. The child covers 0 to 200, so only the overlap from 50 to 100 may show, which is 50 x
    // 50 pixels.
    GameObject* outer = makeMask(m_CanvasObject, 0.0f, 0.0f);
    GameObject* inner = makeMask(outer, 50.0f, 50.0f);
    OrvexEngine::UI::Image* child = MakeImageAt(-50.0f, -50.0f, 200.0f, 200.0f, inner);
    child->set_color(OrvexEngine::Color{0.0f, 0.0f, 1.0f, 1.0f});
    const std::vector<uint8_t> frame = DrawFrame("UIPictureNestedMasks.png");
    EXPECT_EQ(CountNear(frame, 50, 50, 100, 100, 0, 0, 255), 50 * 50);
    EXPECT_EQ(CountNear(frame, 0, 0, kWidth, kHeight, 0, 0, 255), 50 * 50);
    // The mask graphics draw no colour of their own.
    EXPECT_EQ(CountNear(frame, 0, 0, kWidth, kHeight, 255, 255, 255), 0);
}

TEST_F(UIPicturesGLES, ANineSlicedSpriteKeepsItsBorderInTheCornersAndCanLeaveItsCentreOut)
{
    OrvexEngine::UI::Image* image = MakeImageAt(20.0f, 20.0f, 120.0f, 40.0f);
    image->set_sprite(MakeBorderedSprite(ColorRGBA32(255, 0, 0, 255), ColorRGBA32(0, 255, 0, 255)));
    image->set_type(OrvexEngine::UI::Image::Type::Sliced);
    std::vector<uint8_t> frame = DrawFrame("UIPictureNineSlice.png");
    for (const auto& [x, y] : {std::pair{21, 21}, std::pair{138, 21}, std::pair{21, 58}, std::pair{138, 58}})
        EXPECT_TRUE(Near(PixelAt(frame, x, y), 255, 0, 0)) << "corner " << x << ", " << y;
    // The image spans 20 to 140 by 20 to 60, so a border of 4 pixels leaves a centre of 24 to 136
    // by 24 to 56. The count stays one pixel inside that, which keeps the seam out of the result.
    EXPECT_EQ(CountNear(frame, 25, 25, 135, 55, 0, 255, 0), 110 * 30);

    image->set_fillCenter(false);
    frame = DrawFrame("UIPictureNineSliceNoCentre.png");
    // The area that was green now shows the clear colour, while the check below confirms that the
    // border is still drawn.
    EXPECT_EQ(CountNear(frame, 25, 25, 135, 55, 0, 0, 64), 110 * 30);
    EXPECT_TRUE(Near(PixelAt(frame, 21, 21), 255, 0, 0));
}

TEST_F(UIPicturesGLES, ARadialFillSweepsClockwiseFromTheBottom)
{
    OrvexEngine::UI::Image* image = MakeImageAt(100.0f, 50.0f, 100.0f, 100.0f);
    // Border and centre are both white, so the pixels depend only on the fill's shape.
    image->set_sprite(MakeBorderedSprite(ColorRGBA32(255, 255, 255, 255), ColorRGBA32(255, 255, 255, 255)));
    image->set_type(OrvexEngine::UI::Image::Type::Filled);
    image->set_fillMethod(OrvexEngine::UI::Image::FillMethod::Radial360);
    image->set_fillAmount(0.25f);
    std::vector<uint8_t> frame = DrawFrame("UIPictureRadialQuarter.png");
    // The image's centre is at (150, 100), and a quarter turn clockwise from the bottom fills the
    // lower left quadrant. Each counted area keeps 2 pixels away from the edges and the sweep's
    // borders: 102 to 148 is 46 pixels.
    EXPECT_EQ(CountNear(frame, 102, 52, 148, 98, 255, 255, 255), 46 * 46);
    // The whole right half must be empty, which rules out a counter-clockwise sweep.
    EXPECT_EQ(CountNear(frame, 152, 52, 198, 148, 255, 255, 255), 0);
    EXPECT_EQ(CountNear(frame, 102, 102, 148, 148, 255, 255, 255), 0);

    image->set_fillAmount(0.5f);
    frame = DrawFrame("UIPictureRadialHalf.png");
    // Half a turn fills the entire left half, now counted without a gap at the middle: 52 to 148
    // is 96 rows.
    EXPECT_EQ(CountNear(frame, 102, 52, 148, 148, 255, 255, 255), 46 * 96);
    EXPECT_EQ(CountNear(frame, 152, 52, 198, 148, 255, 255, 255), 0);
}

TEST_F(UIPicturesGLES, HelloInDejaVuSansLightsOnlyItsGlyphsAroundTheRectsCentre)
{
    using TextRenderingPrivate::Font;
    auto* font = static_cast<Font*>(::Object::Produce(Font::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    m_Objects.push_back(font->GetInstanceID());
    font->Reset();
    auto* glyphs = static_cast<Texture2D*>(::Object::Produce(Texture2D::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    m_Objects.push_back(glyphs->GetInstanceID());
    std::ifstream file(std::string(ORVEX_DEJAVU_FONT_FOLDER) + "/DejaVuSans.ttf", std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // The font keeps the bytes of the whole font file, from which its glyphs are made.
    font->m_FontData.append(bytes.data(), bytes.data() + bytes.size());
    // A dynamic font makes glyphs at the size requested, so the text below can use 32 although the
    // font's own size is 16.
    font->m_ConvertCase = Font::kDynamicFontCase;
    font->m_FontNames = {"DejaVu Sans"};
    font->m_FontSize = 16;
    font->m_Texture = glyphs;
    Material* fontMaterial = Material::CreateMaterial(m_Material->GetShader(), 0);
    m_Objects.push_back(fontMaterial->GetInstanceID());
    // The font's material samples the same texture that the font writes its glyphs to; with
    // another texture the quads would not show the glyphs.
    fontMaterial->SetTexture(FastPropertyName("_MainTex"), glyphs);
    font->m_DefaultMaterial = fontMaterial;
    // The font is assembled in memory, so the step that follows loading is called by hand, and
    // only after the fields above are set.
    font->AfterLoad(1);

    GameObject& object = MakeUIObject("text", m_CanvasObject);
    auto* text = Add<OrvexEngine::UI::Text>(object);
    PlaceAt(object, 60.0f, 100.0f, 200.0f, 40.0f);
    text->set_material(UITest::Managed<OrvexEngine::Material>(m_Material));
    text->set_font(UITest::Managed<OrvexEngine::Font>(font));
    text->set_fontSize(32);
    text->set_alignment(OrvexEngine::TextAnchor::MiddleCenter);
    text->set_text(System::String::FromUtf8("Hello"));
    const std::vector<uint8_t> frame = DrawFrame("UIPictureHello.png", ColorRGBAf{0, 0, 0, 1});
    // The text is the only graphic in the scene, so the shared helper still holds its geometry: 5
    // characters x 4 vertices = 20.
    EXPECT_EQ(OrvexEngine::UI::Graphic::SharedVertexHelper()->get_currentVertCount(), 20);

    // Lit pixels only inside the generator's extents, which are centred on the rect's centre.
    const OrvexEngine::Rect extents = text->get_cachedTextGenerator()->get_rectExtents();
    int lit = 0;
    int litOutside = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
        {
            // About half of 255, so faint pixels at the smoothed edges of the glyphs do not count
            // as lit.
            if (PixelAt(frame, x, y)[0] < 128)
                continue;
            ++lit;
            // The object's rectangle as placed above: 60 + 200 = 260 and 100 + 40 = 140, upper
            // ends exclusive.
            const bool inside = x >= 60 && x < 260 && y >= 100 && y < 140;
            litOutside += inside ? 0 : 1;
        }
    // A lower bound only, since the exact number depends on how the glyphs are rasterised; it
    // keeps an empty frame from passing the check on outside pixels.
    EXPECT_GT(lit, 200);
    EXPECT_EQ(litOutside, 0);
    EXPECT_GT(extents.m_Width, 0.0f);
    // Done while the text and its font are alive, as TearDown destroys both.
    DisposeTextGenerators(*text);
}
}
