// The image's geometry as a table of generated vertices (sliced, tiled, filled, aspect), the
// guards of the tiling, its stored settings' repair, and its sizes.

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Managed/EngineAPI/Components/RectTransform.h"
#include "Managed/EngineAPI/Components/Sprite.h"
#include "Managed/EngineAPI/Components/Texture.h"
#include "Managed/UIGraphicsLayout/Geometry/VertexHelper.h"
#include "Managed/UIGraphicsLayout/Images/Image.h"
#include "Managed/UIGraphicsLayout/Rebuild/CanvasUpdateRegistry.h"
#include "Platform/Xelcor/Allocation.h"
#include "Runtime/MeshesRenderers/Sprite.h"
#include "Runtime/SceneGraph/DestroyObject.h"
#include "Runtime/TexturesImages/Texture2D.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/UIDrawing/RebuiltVertices.h"
#include "Tests/UIDrawing/UIDrawingWorld.h"

namespace
{
using OrvexEngine::UIVertex;
using OrvexEngine::Vector2;
using OrvexEngine::UI::Graphic;
using OrvexEngine::UI::Image;

// Describes a sprite for MakeSprite(), which makes its texture the same size. The border is in
// sprite pixels, and with the default of 100 pixels per unit one sprite pixel is one canvas unit
// in these tests.
struct SpriteSpec
{
    float width, height;
    OrvexEngine::Vector4 border;  // left, bottom, right, top, pixels
    float pixelsPerUnit = 100.0f;
};

// Tests make an image with MakeImage(), adjust it, and check the vertices of the next rebuild.
// Sprites and textures are created natively, so the fixture keeps their IDs and destroys them
// itself.
class UIImageTest : public UIDrawingTest
{
protected:
    void SetUp() override
    {
        UIDrawingTest::SetUp();
        OrvexEngine::UI::CanvasUpdateRegistry::get_instance();
        m_Canvas = &MakeCanvas("canvas");
    }

    // The sprites and textures go after the base fixture's tear-down, newest first, so each sprite
    // is destroyed before the texture it draws. They are kept by ID because an object that is
    // already gone then gives null and is skipped, where a stored pointer would dangle.
    void TearDown() override
    {
        UIDrawingTest::TearDown();
        for (auto it = m_Natives.rbegin(); it != m_Natives.rend(); ++it)
            if (::Object* object = ::Object::IDToPointer(*it))
                DestroyObjectImmediate(object, true);
    }

    // A sprite covering a whole texture of its size.
    OrvexEngine::Sprite* MakeSprite(const SpriteSpec& spec)
    {
        auto* texture = xelcor::New<OrvexEngine::Texture2D>(int32_t(spec.width), int32_t(spec.height));
        m_Natives.push_back(texture->GetInstanceID());
        auto* sprite = static_cast<::Sprite*>(::Object::Produce(::Sprite::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        m_Natives.push_back(sprite->GetInstanceID());
        sprite->SetRect(Rectf(0, 0, spec.width, spec.height));
        sprite->SetBorder(Vector4f(spec.border.x, spec.border.y, spec.border.z, spec.border.w));
        sprite->SetPixelsToUnits(spec.pixelsPerUnit);
        // The render data is filled in by hand, as no importer runs here: the texture rect covers
        // the whole texture, so the outer UVs run from 0 to 1.
        SpriteRenderData& data = sprite->EditRenderData();
        data.textureRect.x = 0;
        data.textureRect.y = 0;
        data.textureRect.width = spec.width;
        data.textureRect.height = spec.height;
        data.texture = PPtr<Texture2D>(static_cast<Texture2D*>(texture->GetCachedPtr()));
        return UITest::Managed<OrvexEngine::Sprite>(sprite);
    }

    // Without a parent the image goes under the fixture's canvas. The rect is sized before the
    // sprite is set, and nothing is rebuilt until a test asks for the vertices.
    Image* MakeImage(const SpriteSpec& spec, Image::Type type, float width, float height, GameObject* parent = nullptr)
    {
        GameObject& object = MakeUIObject("image", parent != nullptr ? parent : m_Canvas);
        auto* image = Add<Image>(object);
        SetCentredSize(object, width, height);
        image->set_sprite(MakeSprite(spec));
        image->set_type(type);
        return image;
    }

    static std::vector<UIVertex> Rebuilt() { return RebuiltVertices(); }

    GameObject* m_Canvas = nullptr;
    std::vector<int> m_Natives;
};

TEST_F(UIImageTest, SlicedBordersShrinkTogetherInANarrowRect)
{
    // The borders of 30 and 10 need 40 units but the rect has 20, so both are halved to 15 and 5
    // and the centre column is left with no width. The empty cells are still emitted: nine quads
    // of four vertices make 36.
    Image* image = MakeImage({64, 64, {30, 0, 10, 0}}, Image::Type::Sliced, 20.0f, 40.0f);
    const std::vector<UIVertex> vertices = Rebuilt();
    ASSERT_EQ(vertices.size(), 36u);
    // Columns: left border, centre, right border; the rect spans x -10..10.
    EXPECT_FLOAT_EQ(Image::s_VertScratch->Get(1).x, -10.0f + 15.0f);
    EXPECT_FLOAT_EQ(Image::s_VertScratch->Get(2).x, 10.0f - 5.0f);

    // Leaving out the centre drops one quad of the nine, so 32 vertices remain.
    image->set_fillCenter(false);
    EXPECT_EQ(Rebuilt().size(), 32u);
}

TEST_F(UIImageTest, ASlicedSpriteWithoutBorderIsOneQuadThatIgnoresTheAspect)
{
    Image* image = MakeImage({64, 32, {0, 0, 0, 0}}, Image::Type::Sliced, 50.0f, 50.0f);
    // If the 2:1 aspect were kept, the quad would span -12.5 to 12.5 on y. Reaching the full -25
    // to 25 shows that the setting is ignored.
    image->set_preserveAspect(true);
    const std::vector<UIVertex> vertices = Rebuilt();
    ASSERT_EQ(vertices.size(), 4u);
    EXPECT_FLOAT_EQ(vertices[0].position.y, -25.0f);
    EXPECT_FLOAT_EQ(vertices[1].position.y, 25.0f);
}

TEST_F(UIImageTest, TilesRepeatFromTheInnerAreaAndTheLastOneIsClipped)
{
    // Inner sprite width 40 (60 less borders of 10), inner area 100 (120 less the borders).
    Image* image = MakeImage({60, 40, {10, 0, 10, 0}}, Image::Type::Tiled, 120.0f, 40.0f);
    const std::vector<UIVertex> vertices = Rebuilt();
    // The centre tiles come first, four vertices each, so the first 12 are the three tiles; the
    // border quads follow.
    ASSERT_GE(vertices.size(), 12u);
    const float innerLeft = -60.0f + 10.0f;
    const float offsets[] = {0.0f, 40.0f, 80.0f};
    for (int tile = 0; tile < 3; ++tile)
        EXPECT_FLOAT_EQ(vertices[size_t(4 * tile)].position.x, innerLeft + offsets[tile]) << tile;
    // The third tile starts at 80 of the 100 units, so only 20 of its 40 are left. Vertex 10 is
    // its corner opposite vertex 8.
    EXPECT_FLOAT_EQ(vertices[10].position.x - vertices[8].position.x, 20.0f);
    const OrvexEngine::Vector4 inner = OrvexEngine::Sprites::DataUtility::GetInnerUV(image->get_sprite());
    // Half of the tile is shown, so its right edge reads halfway across the inner UVs, while a
    // whole tile's edge (vertex 2) reads their end. Clipping cuts the picture off and does not
    // squeeze it.
    EXPECT_NEAR(vertices[10].uv0.x, (inner.x + inner.z) * 0.5f, 1e-5f);
    EXPECT_NEAR(vertices[2].uv0.x, inner.z, 1e-5f);
    EXPECT_NEAR(vertices[0].uv0.x, inner.x, 1e-5f);
}

TEST_F(UIImageTest, DegenerateAndEndlessTilingsDrawOneStretchedTile)
{
    struct Case
    {
        const char* name;
        SpriteSpec sprite;
        float width, height;
    };
    // The inner widths are 20 - 20 = 0 and 20 - 30 = -10, neither of which can be stepped by. The
    // last case would need 4000 x 4000 tiles, 64 million vertices, far above what one mesh takes.
    const Case cases[] = {
        {"an inner size of 0", {20, 20, {10, 0, 10, 0}}, 100.0f, 20.0f},
        {"borders larger than the sprite", {20, 20, {15, 0, 15, 0}}, 100.0f, 20.0f},
        {"more tiles than the mesh holds", {1, 1, {0, 0, 0, 0}, 100.0f}, 4000.0f, 4000.0f},
    };
    for (const Case& c : cases)
    {
        MakeImage(c.sprite, Image::Type::Tiled, c.width, c.height);
        const std::vector<UIVertex> vertices = Rebuilt();
        ASSERT_FALSE(vertices.empty()) << c.name;
        EXPECT_LT(vertices.size(), 65000u) << c.name;
        // The first (centre) tile spans the whole inner width.
        const float innerWidth = vertices[2].position.x - vertices[0].position.x;
        // Half the rect is enough to tell one stretched tile from many: the borders leave about 80
        // and 70 of the 100 units in the first two cases, and the last has none.
        EXPECT_GT(innerWidth, c.width * 0.5f) << c.name;
    }
}

TEST_F(UIImageTest, FilledAmountsAndMethodsAsVertices)
{
    Image* image = MakeImage({64, 64, {0, 0, 0, 0}}, Image::Type::Filled, 100.0f, 100.0f);
    // So small an amount counts as empty and gives no vertices at all, not a sliver.
    image->set_fillAmount(0.0005f);
    EXPECT_TRUE(Rebuilt().empty());
    image->set_fillAmount(1.0f);
    EXPECT_EQ(Rebuilt().size(), 4u);

    image->set_fillMethod(Image::FillMethod::Horizontal);
    // Origin 1 of the horizontal fill is the right edge. A quarter of 100 units is therefore x
    // from 25 to 50, and the UVs are cut to the same share, 0.75 to 1.
    image->set_fillOrigin(1);
    image->set_fillAmount(0.25f);
    std::vector<UIVertex> right = Rebuilt();
    ASSERT_EQ(right.size(), 4u);
    EXPECT_FLOAT_EQ(right[0].position.x, 25.0f);
    EXPECT_FLOAT_EQ(right[2].position.x, 50.0f);
    EXPECT_FLOAT_EQ(right[0].uv0.x, 0.75f);
    EXPECT_FLOAT_EQ(right[2].uv0.x, 1.0f);

    // Clockwise from the bottom: a quarter is the bottom-left quadrant, a half both left ones.
    image->set_fillMethod(Image::FillMethod::Radial360);
    // The origin was 1 for the horizontal fill; changing the method has put it back to 0, the
    // bottom for this method.
    EXPECT_EQ(image->get_fillOrigin(), 0);
    struct Radial
    {
        float amount;
        float maxX, maxY;
    };
    for (const Radial& r : {Radial{0.25f, 0.0f, 0.0f}, Radial{0.5f, 0.0f, 50.0f}})
    {
        image->set_fillAmount(r.amount);
        const std::vector<UIVertex> vertices = Rebuilt();
        ASSERT_FALSE(vertices.empty()) << r.amount;
        for (const UIVertex& vertex : vertices)
        {
            // The cut corners come from trigonometry, so the limits allow a small tolerance.
            EXPECT_LE(vertex.position.x, r.maxX + 1e-3f) << r.amount;
            EXPECT_LE(vertex.position.y, r.maxY + 1e-3f) << r.amount;
        }
    }
}

TEST_F(UIImageTest, PreservedAspectHalvesTheHeightCentredOnThePivot)
{
    // A 2:1 sprite in a 100 x 100 rect keeps the full width and gets a height of 50, centred at 0.
    Image* image = MakeImage({64, 32, {0, 0, 0, 0}}, Image::Type::Simple, 100.0f, 100.0f);
    image->set_preserveAspect(true);
    const std::vector<UIVertex> vertices = Rebuilt();
    ASSERT_EQ(vertices.size(), 4u);
    EXPECT_FLOAT_EQ(vertices[0].position.y, -25.0f);
    EXPECT_FLOAT_EQ(vertices[1].position.y, 25.0f);
    EXPECT_FLOAT_EQ(vertices[0].position.x, -50.0f);
}

TEST_F(UIImageTest, StoredFillSettingsAreRepairedAndAMethodChangeResetsTheOrigin)
{
    Image* image = MakeImage({8, 8, {0, 0, 0, 0}}, Image::Type::Filled, 10.0f, 10.0f);
    // The fields are written directly, past the clamping setters, to stand for stored data that
    // holds impossible values.
    image->m_FillMethod = Image::FillMethod::Vertical;
    image->m_FillOrigin = 3;
    image->m_FillAmount = 1.5f;
    image->OnAfterDeserialize();
    // A vertical fill has only two origins, so 3 falls back to 0, and the amount of 1.5 is clamped
    // to 1.
    EXPECT_EQ(image->get_fillOrigin(), 0);
    EXPECT_EQ(image->get_fillAmount(), 1.0f);

    image->m_FillMethod = Image::FillMethod::Radial90;
    image->m_FillOrigin = 3;
    image->OnAfterDeserialize();
    // Here 3 is a valid corner and is kept, so the reset after the next line comes from the change
    // of method.
    EXPECT_EQ(image->get_fillOrigin(), 3);
    image->set_fillMethod(Image::FillMethod::Radial180);
    EXPECT_EQ(image->get_fillOrigin(), 0);
    image->set_fillAmount(-2.0f);
    EXPECT_EQ(image->get_fillAmount(), 0.0f);
}

TEST_F(UIImageTest, WithoutACanvasTheSpritesOwnPixelsPerUnitSizeIt)
{
    GameObject& loose = MakeUIObject("loose");
    auto* image = Add<Image>(loose);
    image->set_sprite(MakeSprite({100, 50, {0, 0, 0, 0}, 200.0f}));
    // With no canvas to ask, the reference is 100, so 200 sprite pixels per unit give 200 / 100 =
    // 2. The native size is the sprite's pixels divided by that: 100 x 50 becomes 50 x 25.
    EXPECT_FLOAT_EQ(image->get_pixelsPerUnit(), 2.0f);
    image->SetNativeSize();
    EXPECT_FLOAT_EQ(RectOf(loose)->get_sizeDelta().x, 50.0f);
    EXPECT_FLOAT_EQ(RectOf(loose)->get_sizeDelta().y, 25.0f);
    EXPECT_FLOAT_EQ(image->get_preferredWidth(), 50.0f);
    EXPECT_EQ(image->get_minWidth(), 0.0f);
    // A negative flexible size tells the layout that the image has no opinion on it.
    EXPECT_EQ(image->get_flexibleHeight(), -1.0f);
}

TEST_F(UIImageTest, TheAlphaTestReadsTheSpritesTexelAndAcceptsAHitOnAnUnreadableTexture)
{
    GameObject& object = MakeUIObject("image");
    auto* image = Add<Image>(object);
    SetCentredSize(object, 4.0f, 4.0f);
    OrvexEngine::Sprite* sprite = MakeSprite({4, 4, {0, 0, 0, 0}});
    image->set_sprite(sprite);
    auto* texture = static_cast<Texture2D*>(sprite->get_texture()->GetCachedPtr());
    std::vector<ColorRGBA32> texels(16, ColorRGBA32(255, 255, 255, 128));
    ASSERT_TRUE(texture->SetPixels32(0, texels.data(), int32_t(texels.size())));

    // The default threshold accepts without reading; at the texel's own alpha it still accepts.
    texture->SetIsReadable(false);
    {
        LogCapture untouched;
        EXPECT_TRUE(image->IsRaycastLocationValid(Vector2{0, 0}, nullptr));
        EXPECT_EQ(untouched.Count(), 0u);
    }
    texture->SetIsReadable(true);
    // Every texel has alpha 128, so the threshold equals it exactly and still accepts. The next
    // one, 0.6, is above 128 / 255 (about 0.502) and refuses.
    image->set_eventAlphaThreshold(128.0f / 255.0f);
    EXPECT_TRUE(image->IsRaycastLocationValid(Vector2{0, 0}, nullptr));
    image->set_eventAlphaThreshold(0.6f);
    EXPECT_FALSE(image->IsRaycastLocationValid(Vector2{0, 0}, nullptr));

    // The threshold is still 0.6, which refused a moment ago. A texel that cannot be read
    // therefore accepts the hit and logs one error.
    texture->SetIsReadable(false);
    LogCapture logs;
    EXPECT_TRUE(image->IsRaycastLocationValid(Vector2{0, 0}, nullptr));
    ASSERT_EQ(logs.Count(), 1u);
    EXPECT_EQ(logs.Entries()[0].type, kLogTypeError);
    EXPECT_TRUE(logs.ContainsSubstring("not readable"));
}

TEST_F(UIImageTest, AnImageWithoutSpriteDrawsItsColouredQuadAndAcceptsEveryHit)
{
    GameObject& object = MakeUIObject("image", m_Canvas);
    auto* image = Add<Image>(object);
    SetCentredSize(object, 30.0f, 20.0f);
    image->set_color(OrvexEngine::Color{1.0f, 0.0f, 0.0f, 1.0f});
    // Tiling needs a sprite, so without one the type is ignored and the plain quad of the base
    // graphic is drawn.
    image->set_type(Image::Type::Tiled);
    const std::vector<UIVertex> vertices = Rebuilt();
    ASSERT_EQ(vertices.size(), 4u);
    EXPECT_EQ(vertices[0].color.r, 255);
    EXPECT_EQ(vertices[0].color.g, 0);
    EXPECT_EQ(image->get_preferredWidth(), 0.0f);
    // The threshold is raised so that an alpha test would apply, but with no sprite there is no
    // texel to test and the hit is accepted.
    image->set_eventAlphaThreshold(0.5f);
    EXPECT_TRUE(image->IsRaycastLocationValid(Vector2{0, 0}, nullptr));
}
}
