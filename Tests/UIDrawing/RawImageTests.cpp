// The raw image's quad, its texture choice, its native size and its change-only setters.

#include <vector>

#include <gtest/gtest.h>

#include "Managed/EngineAPI/Components/RectTransform.h"
#include "Managed/EngineAPI/Components/Texture.h"
#include "Managed/UIGraphicsLayout/Geometry/VertexHelper.h"
#include "Managed/UIGraphicsLayout/Images/RawImage.h"
#include "Managed/UIGraphicsLayout/Rebuild/CanvasUpdateRegistry.h"
#include "Platform/Xelcor/Allocation.h"
#include "Runtime/SceneGraph/DestroyObject.h"
#include "Runtime/ShaderProperties/GraphicsCaps.h"
#include "Runtime/TexturesImages/BuiltinTextures.h"
#include "Runtime/TexturesImages/Texture2D.h"
#include "Tests/UIDrawing/RebuiltVertices.h"
#include "Tests/UIDrawing/UIDrawingWorld.h"

namespace
{
using OrvexEngine::Rect;
using OrvexEngine::UIVertex;
using OrvexEngine::Vector2;
using OrvexEngine::UI::Graphic;
using OrvexEngine::UI::RawImage;

// Gives each test a canvas and textures that are tracked by instance ID. The graphics caps are
// global, so the value changed in SetUp is put back in TearDown; otherwise later tests would run
// with it.
class RawImageTest : public UIDrawingTest
{
protected:
    void SetUp() override
    {
        UIDrawingTest::SetUp();
        OrvexEngine::UI::CanvasUpdateRegistry::get_instance();
        m_Canvas = &MakeCanvas("canvas");
        // As on a device that keeps any texture size, so that 100 x 50 stays 100 x 50.
        m_SavedNpotSupport = GetGraphicsCaps().npotSupport;
        GetGraphicsCaps().npotSupport = 2;
    }

    void TearDown() override
    {
        // The base world is torn down before the textures its images used. IDs are kept rather
        // than pointers because a texture that is already gone then looks up as null and is
        // skipped.
        UIDrawingTest::TearDown();
        for (int id : m_Textures)
            if (::Object* texture = ::Object::IDToPointer(id))
                DestroyObjectImmediate(texture, true);
        GetGraphicsCaps().npotSupport = m_SavedNpotSupport;
    }

    // Makes the native texture, notes its ID for TearDown and returns the managed object that
    // set_texture takes.
    OrvexEngine::Texture2D* MakeTexture(int32_t width, int32_t height)
    {
        Texture2D* texture = CreateRuntimeTexture2D(0, kMemTexture);
        m_Textures.push_back(texture->GetInstanceID());
        EXPECT_TRUE(texture->Initialize(width, height, kTexFormatRGBA32, 0, 1, -1, 0));
        return UITest::Managed<OrvexEngine::Texture2D>(texture);
    }

    RawImage* MakeRawImage(float width, float height)
    {
        GameObject& object = MakeUIObject("raw", m_Canvas);
        auto* image = Add<RawImage>(object);
        SetCentredSize(object, width, height);
        return image;
    }

    static std::vector<UIVertex> Rebuilt() { return RebuiltVertices(); }

    GameObject* m_Canvas = nullptr;
    std::vector<int> m_Textures;
    int m_SavedNpotSupport = 0;
};

// Without a texture of its own (or one of its material) it draws with the white texture, which
// this world has only once a picture test made the built-in textures; its quad is drawn in the
// pictures.
TEST_F(RawImageTest, ItDrawsItsTextureAsOneQuadInItsColourAndFallsBackToTheWhiteTexture)
{
    RawImage* image = MakeRawImage(40.0f, 20.0f);
    image->set_color(OrvexEngine::Color{0.0f, 1.0f, 0.0f, 0.5f});
    // Compared by identity, so the getter has to return the very pointer held in s_WhiteTexture,
    // even where that is null.
    EXPECT_EQ(image->get_mainTexture(), reinterpret_cast<OrvexEngine::Texture*>(Graphic::s_WhiteTexture));

    OrvexEngine::Texture2D* texture = MakeTexture(4, 4);
    image->set_texture(texture);
    EXPECT_EQ(image->get_mainTexture(), reinterpret_cast<OrvexEngine::Texture*>(texture));
    const std::vector<UIVertex> vertices = Rebuilt();
    ASSERT_EQ(vertices.size(), 4u);
    // The rect is centred, so half of 40 to the left gives x = -20 for the lower left corner, and
    // half of 20 upward gives y = 10 for the upper right one.
    EXPECT_EQ(vertices[0].position.x, -20.0f);
    EXPECT_EQ(vertices[2].position.y, 10.0f);
    for (const UIVertex& vertex : vertices)
    {
        EXPECT_EQ(vertex.color.r, 0);
        EXPECT_EQ(vertex.color.g, 255);
        // An alpha of 0.5 is 127.5 in bytes. The expected 127 pins down that the fraction is cut
        // off; rounding the half up would give 128.
        EXPECT_EQ(vertex.color.a, 127);
    }
    // Two triangles of three indices each. The shared helper still holds this quad because no
    // other graphic was rebuilt after it.
    EXPECT_EQ(Graphic::SharedVertexHelper()->get_currentIndexCount(), 6);
}

TEST_F(RawImageTest, TheUVRectGivesTheCornersUVsUnwrapped)
{
    RawImage* image = MakeRawImage(10.0f, 10.0f);
    image->set_texture(MakeTexture(8, 8));
    struct Case
    {
        Rect uv;
        float uMin, vMin, uMax, vMax;
    };
    // The first case picks the right half of the texture, with u running from 0.5 to 0.5 + 0.5 =
    // 1. The second spans two repeats, and its 2 has to arrive at the vertices as 2, neither
    // clamped to 1 nor wrapped to 0.
    for (const Case& c : {Case{{0.5f, 0.0f, 0.5f, 1.0f}, 0.5f, 0.0f, 1.0f, 1.0f}, Case{{0.0f, 0.0f, 2.0f, 2.0f}, 0.0f, 0.0f, 2.0f, 2.0f}})
    {
        image->set_uvRect(c.uv);
        const std::vector<UIVertex> vertices = Rebuilt();
        ASSERT_EQ(vertices.size(), 4u);
        // Lower left, upper left, upper right, lower right.
        EXPECT_EQ(vertices[0].uv0.x, c.uMin);
        EXPECT_EQ(vertices[0].uv0.y, c.vMin);
        EXPECT_EQ(vertices[1].uv0.y, c.vMax);
        EXPECT_EQ(vertices[2].uv0.x, c.uMax);
        EXPECT_EQ(vertices[2].uv0.y, c.vMax);
        EXPECT_EQ(vertices[3].uv0.x, c.uMax);
        EXPECT_EQ(vertices[3].uv0.y, c.vMin);
    }
}

TEST_F(RawImageTest, NativeSizeIsTheSelectedTexelsRoundedToEvenWithTheAnchorsCollapsed)
{
    struct Case
    {
        int32_t width, height;
        Rect uv;
        float expectedWidth, expectedHeight;
    };
    // The size is the texture's size times the UV rect's size, so half of 100 x 50 is 50 x 25.
    // Fractions of exactly one half go to the even neighbour.
    const Case cases[] = {
        {100, 50, {0.0f, 0.0f, 0.5f, 0.5f}, 50.0f, 25.0f},
        {3, 3, {0.0f, 0.0f, 0.5f, 1.0f}, 2.0f, 3.0f},  // 1.5 goes to the even neighbour
        {5, 5, {0.0f, 0.0f, 0.5f, 0.5f}, 2.0f, 2.0f},  // 2.5 too
    };
    for (const Case& c : cases)
    {
        RawImage* image = MakeRawImage(10.0f, 10.0f);
        OrvexEngine::RectTransform* rect = image->get_rectTransform();
        // The anchors start apart so that the collapse can be seen: the maximum has to move onto
        // the minimum (0.25, 0.5). Once they coincide, sizeDelta is the size itself and can be
        // compared with a texel count.
        rect->set_anchorMin(Vector2{0.25f, 0.5f});
        rect->set_anchorMax(Vector2{0.75f, 1.0f});
        image->set_texture(MakeTexture(c.width, c.height));
        image->set_uvRect(c.uv);
        image->SetNativeSize();
        EXPECT_EQ(rect->get_sizeDelta().x, c.expectedWidth) << c.width;
        EXPECT_EQ(rect->get_sizeDelta().y, c.expectedHeight) << c.width;
        EXPECT_EQ(rect->get_anchorMax().x, 0.25f);
        EXPECT_EQ(rect->get_anchorMax().y, 0.5f);
    }
}

TEST_F(RawImageTest, AssigningTheCurrentTextureOrUVRectDirtiesNothing)
{
    RawImage* image = MakeRawImage(10.0f, 10.0f);
    OrvexEngine::Texture2D* texture = MakeTexture(4, 4);
    image->set_texture(texture);
    // This rebuild uses up the dirt left by creation and by the first texture. The counter is
    // static and may hold another test's count, so it is reset before the callbacks are
    // registered.
    RunFrameRebuild();
    GraphicsLayoutFixtures::Item::s_Counted = 0;
    auto* counter = Graphic::DirtyCallback::Create<&GraphicsLayoutFixtures::Item::Count>();
    image->RegisterDirtyVerticesCallback(counter);
    image->RegisterDirtyMaterialCallback(counter);

    image->set_texture(texture);
    // The full rect is the value the image already has, so the setter has to notice that nothing
    // changed.
    image->set_uvRect(Rect{0.0f, 0.0f, 1.0f, 1.0f});
    EXPECT_EQ(GraphicsLayoutFixtures::Item::s_Counted, 0);

    image->set_texture(MakeTexture(4, 4));
    EXPECT_EQ(GraphicsLayoutFixtures::Item::s_Counted, 2) << "a new texture dirties the vertices and the material";
    // One callback counts both kinds of event, so a new UV rect, which affects the vertices but
    // not the material, adds 1 to the 2 from before.
    image->set_uvRect(Rect{0.0f, 0.0f, 1.0f, 0.5f});
    EXPECT_EQ(GraphicsLayoutFixtures::Item::s_Counted, 3);
}
}
