// The mesh effects over real graphics: the shadow's copies and their colour, the outline's four
// blocks, the second UV set from positions, the distance clamp, the effects' enabling, and the
// legacy mesh path's helper returned to the pools when an effect raises.

#include <vector>

#include <gtest/gtest.h>

#include "Managed/EngineAPI/Components/Mesh.h"
#include "Managed/UIGraphicsLayout/Effects/Outline.h"
#include "Managed/UIGraphicsLayout/Effects/PositionAsUV1.h"
#include "Managed/UIGraphicsLayout/Effects/Shadow.h"
#include "Managed/UIGraphicsLayout/Geometry/VertexHelper.h"
#include "Managed/UIGraphicsLayout/Images/Image.h"
#include "Managed/UIGraphicsLayout/Pools/ListPool.h"
#include "Managed/UIGraphicsLayout/Rebuild/CanvasUpdateRegistry.h"
#include "Platform/Xelcor/Allocation.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/ManagedException.h"
#include "Platform/Xelcor/SemanticChecks.h"
#include "Runtime/SceneGraph/DestroyObject.h"
#include "Tests/UIDrawing/RebuiltVertices.h"
#include "Tests/UIDrawing/UIDrawingWorld.h"

namespace MeshEffectFixtures
{
// An effect whose vertex-helper form raises, for the legacy path's clean-up.
struct RaisingMeshEffect : OrvexEngine::UI::BaseMeshEffect
{
    XELCOR_MANAGED_CLASS();
    void _ctor() {}
    // This overload raises before it touches the helper, so whatever the caller took from the
    // pools is still the caller's to give back. Declaring it here also hides the base's mesh form
    // of the same name, which is why the legacy test calls that form as
    // BaseMeshEffect::ModifyMesh.
    void ModifyMesh(OrvexEngine::UI::VertexHelper*)
    {
        xelcor::RaiseCorlibException("System", "InvalidOperationException", "the effect failed");
    }
};
}

XELCOR_DEFINE_CLASS(MeshEffectFixtures::RaisingMeshEffect, GraphicsLayoutFixtures::kImage, "MeshEffectFixtures",
                    "RaisingMeshEffect", OrvexEngine::UI::BaseMeshEffect)
{
    using R = MeshEffectFixtures::RaisingMeshEffect;
    c.Flags(kTypeAttributePublic);
    c.Constructor<&R::_ctor>();
    // The cast picks the vertex-helper overload by its signature. Bound as a virtual, it is what
    // the base's mesh form reaches when the legacy test expects the exception.
    c.Virtual<static_cast<void (R::*)(OrvexEngine::UI::VertexHelper*)>(&R::ModifyMesh)>("ModifyMesh");
}

namespace
{
using OrvexEngine::Color;
using OrvexEngine::UIVertex;
using OrvexEngine::Vector2;
using OrvexEngine::UI::Graphic;
using OrvexEngine::UI::Image;
using OrvexEngine::UI::Outline;
using OrvexEngine::UI::PositionAsUV1;
using OrvexEngine::UI::Shadow;

class MeshEffectTest : public UIDrawingTest
{
protected:
    void SetUp() override
    {
        UIDrawingTest::SetUp();
        // Called for its effect alone, before the canvas and any graphic on it are made.
        OrvexEngine::UI::CanvasUpdateRegistry::get_instance();
        m_Canvas = &MakeCanvas("canvas");
    }

    // A white image of 20 x 10 centred on its pivot: x -10..10, y -5..5.
    Image* MakeImage()
    {
        GameObject& object = MakeUIObject("image", m_Canvas);
        auto* image = Add<Image>(object);
        SetCentredSize(object, 20.0f, 10.0f);
        return image;
    }

    template <typename Effect>
    static Effect* AddEffect(Graphic* graphic)
    {
        // Goes from the managed graphic to its native object, since Add works on the native one.
        // The cast is unchecked, so the graphic must still have a live GameObject.
        return Add<Effect>(*static_cast<GameObject*>(graphic->get_gameObject()->GetCachedPtr()));
    }

    static std::vector<UIVertex> Rebuilt() { return RebuiltVertices(); }

    GameObject* m_Canvas = nullptr;
};

TEST_F(MeshEffectTest, AShadowDrawsEachTriangleTwiceShadowFirstInTheEffectColour)
{
    Image* image = MakeImage();
    // Kept as the reference for the comparison below, so it has to be taken before the effect is
    // added.
    std::vector<UIVertex> plain = Rebuilt();
    ASSERT_EQ(plain.size(), 4u);
    AddEffect<Shadow>(image);
    const std::vector<UIVertex> shadowed = Rebuilt();
    // The quad's 4 shared vertices become 6 unshared ones, 3 for each of its two triangles, and
    // the shadow doubles them to 12.
    ASSERT_EQ(shadowed.size(), 12u);
    EXPECT_EQ(GraphicsLayoutFixtures::IndicesOf(Graphic::SharedVertexHelper()).size(), 12u);
    // The quad's triangle stream: (0, 1, 2), (2, 3, 0).
    const int streamOrder[] = {0, 1, 2, 2, 3, 0};
    for (int i = 0; i < 6; ++i)
    {
        // The plain mesh shares corners between its triangles while the shadowed one does not, so
        // the source is looked up through the stream order: shadowed vertex 3 is compared with
        // plain vertex 2.
        const UIVertex& source = plain[size_t(streamOrder[i])];
        const UIVertex& shadow = shadowed[size_t(i)];
        const UIVertex& top = shadowed[size_t(6 + i)];
        // The default distance is (1, -1): the corner at (-10, 5) has its shadow at (-9, 4).
        EXPECT_EQ(shadow.position.x, source.position.x + 1.0f) << i;
        EXPECT_EQ(shadow.position.y, source.position.y - 1.0f) << i;
        EXPECT_EQ(shadow.color.r, 0);
        EXPECT_EQ(shadow.color.a, 127) << "alpha 0.5 is the byte 127, times the vertex's 255 / 255";
        EXPECT_EQ(top.position.x, source.position.x) << i;
        EXPECT_EQ(top.position.y, source.position.y) << i;
        EXPECT_EQ(top.color.r, 255);
        EXPECT_EQ(top.color.a, 255);
    }
}

TEST_F(MeshEffectTest, TheShadowAlphaFollowsTheGraphicsAlphaOnlyWhenAsked)
{
    Image* image = MakeImage();
    // The graphic's alpha arrives in the vertex as the byte 128. Scaling the shadow's 127 by it
    // gives 127 x 128 / 255 = 63.7, which is stored as 63.
    image->set_color(Color{1.0f, 1.0f, 1.0f, 128.0f / 255.0f});
    Shadow* shadow = AddEffect<Shadow>(image);
    EXPECT_EQ(Rebuilt()[0].color.a, 63) << "127 x 128 / 255, truncated";
    shadow->set_useGraphicAlpha(false);
    EXPECT_EQ(Rebuilt()[0].color.a, 127);
    // The graphic's alpha is still switched off here, so the clamped alpha stays 255. Scaled by
    // the vertex's 128 it would come out as 128.
    shadow->set_effectColor(Color{1.0f, 0.0f, 0.0f, 2.0f});
    const UIVertex first = Rebuilt()[0];
    EXPECT_EQ(first.color.r, 255);
    EXPECT_EQ(first.color.a, 255) << "the channel is clamped to 1 before it is converted";
}

TEST_F(MeshEffectTest, TheEffectDistanceIsClampedTo600AndAnEqualOneDirtiesNothing)
{
    Image* image = MakeImage();
    Shadow* shadow = AddEffect<Shadow>(image);
    struct Case
    {
        Vector2 set, stored;
    };
    // Each component is clamped by itself and keeps its sign: in the second case x goes from
    // -600.5 to -600 while y stays 3. The last case lies within the limit and leaves (2, 599)
    // stored for the equality check below.
    for (const Case& c : {Case{{1000.0f, -1000.0f}, {600.0f, -600.0f}}, Case{{-600.5f, 3.0f}, {-600.0f, 3.0f}},
                          Case{{2.0f, 599.0f}, {2.0f, 599.0f}}})
    {
        shadow->set_effectDistance(c.set);
        EXPECT_EQ(shadow->get_effectDistance().x, c.stored.x);
        EXPECT_EQ(shadow->get_effectDistance().y, c.stored.y);
    }
    // Rebuilds first, so that dirt left by the setters above is used up before counting starts.
    // The counter is static and shared, so it is zeroed as well.
    RunFrameRebuild();
    GraphicsLayoutFixtures::Item::s_Counted = 0;
    image->RegisterDirtyVerticesCallback(Graphic::DirtyCallback::Create<&GraphicsLayoutFixtures::Item::Count>());
    shadow->set_effectDistance(Vector2{2.0f, 599.000001f});
    EXPECT_EQ(GraphicsLayoutFixtures::Item::s_Counted, 0) << "within the vector equality";
    // The count of 1 also proves that the callback is connected, without which the 0 above would
    // mean nothing.
    shadow->set_effectColor(shadow->get_effectColor());
    EXPECT_EQ(GraphicsLayoutFixtures::Item::s_Counted, 1) << "the colour has no equality test";
}

TEST_F(MeshEffectTest, AnOutlineOverOneQuadGivesFourDiagonalShadowBlocksThenTheSource)
{
    Image* image = MakeImage();
    Outline* outline = AddEffect<Outline>(image);
    // The two components differ, so an outline that swapped x and y would fail the offsets below.
    outline->set_effectDistance(Vector2{2.0f, 3.0f});
    const std::vector<UIVertex> vertices = Rebuilt();
    // Four shadow blocks of 6 vertices and the source's own 6 make 30.
    ASSERT_EQ(vertices.size(), 30u);
    const std::vector<int32_t> indices = GraphicsLayoutFixtures::IndicesOf(Graphic::SharedVertexHelper());
    ASSERT_EQ(indices.size(), 30u);
    // The stream shares no vertices, so every index is simply its own position.
    for (int32_t i = 0; i < 30; ++i)
        EXPECT_EQ(indices[size_t(i)], i);
    // The order of the blocks is part of what is tested: x keeps its sign for two blocks while y
    // flips. In block 2 the corner (-10, -5) moves to (-12, -2).
    const float offsets[4][2] = {{2.0f, 3.0f}, {2.0f, -3.0f}, {-2.0f, 3.0f}, {-2.0f, -3.0f}};
    for (int block = 0; block < 4; ++block)
        for (int i = 0; i < 6; ++i)
        {
            // The source is the last block, vertices 24 to 29, and so is drawn over its shadows.
            const UIVertex& source = vertices[size_t(24 + i)];
            const UIVertex& shadow = vertices[size_t(block * 6 + i)];
            EXPECT_EQ(shadow.position.x, source.position.x + offsets[block][0]) << block << " " << i;
            EXPECT_EQ(shadow.position.y, source.position.y + offsets[block][1]) << block << " " << i;
            EXPECT_EQ(shadow.color.a, 127);
        }
    EXPECT_EQ(vertices[24].color.a, 255);
}

TEST_F(MeshEffectTest, PositionAsUV1CopiesPositionsIntoUV1AndRunsEvenWhenDisabled)
{
    Image* image = MakeImage();
    const std::vector<UIVertex> plain = Rebuilt();
    PositionAsUV1* effect = AddEffect<PositionAsUV1>(image);
    effect->set_enabled(false);
    // Asks for the rebuild explicitly, so the result does not depend on whether disabling this
    // effect dirties the graphic.
    image->SetVerticesDirty();
    const std::vector<UIVertex> vertices = Rebuilt();
    // The count stays at 4, since this effect rewrites vertices in place and adds none.
    ASSERT_EQ(vertices.size(), plain.size());
    for (size_t i = 0; i < vertices.size(); ++i)
    {
        EXPECT_EQ(vertices[i].position.x, plain[i].position.x);
        EXPECT_EQ(vertices[i].position.y, plain[i].position.y);
        EXPECT_EQ(vertices[i].color.r, plain[i].color.r);
        EXPECT_EQ(vertices[i].uv0.x, plain[i].uv0.x);
        EXPECT_EQ(vertices[i].uv0.y, plain[i].uv0.y);
        EXPECT_EQ(vertices[i].uv1.x, plain[i].position.x);
        EXPECT_EQ(vertices[i].uv1.y, plain[i].position.y);
    }
}

TEST_F(MeshEffectTest, ADisabledShadowLeavesTheGeometryAndEnablingRedirtiesTheGraphic)
{
    Image* image = MakeImage();
    Shadow* shadow = AddEffect<Shadow>(image);
    ASSERT_EQ(Rebuilt().size(), 12u);
    // No SetVerticesDirty here, unlike in the test above: the toggle itself has to cause the
    // rebuild, or the old 12 vertices would remain.
    shadow->set_enabled(false);
    EXPECT_EQ(Rebuilt().size(), 4u) << "disabling asks for new vertices";
    shadow->set_enabled(true);
    EXPECT_EQ(Rebuilt().size(), 12u);
}

TEST_F(MeshEffectTest, TheLegacyMeshPathShadowsThroughTheMeshAndReturnsItsHelperWhenAnEffectRaises)
{
    GameObject& object = MakeUIObject("legacy", m_Canvas);
    auto* graphic = Add<GraphicsLayoutFixtures::PlainGraphic>(object);
    SetCentredSize(object, 20.0f, 10.0f);
    AddEffect<Shadow>(graphic);
    RunFrameRebuild();
    // The shadow's 12 vertices are read from the shared work mesh, which shows that the effect was
    // applied through a mesh.
    EXPECT_EQ(Graphic::get_workMesh()->get_vertices()->get_Length(), 12);

    auto* raising = AddEffect<MeshEffectFixtures::RaisingMeshEffect>(graphic);
    auto* mesh = xelcor::New<OrvexEngine::Mesh>();
    // A baseline rather than zero, because other users of the pool may hold lists at this point.
    // It is read after the mesh and the effect are made, so only the call below can change it.
    const int32_t activeLists = OrvexEngine::UI::ListPool<OrvexEngine::Vector3>::PoolOf()->get_countActive();
    bool raised = false;
    try
    {
        // The qualified name reaches the hidden mesh form, which takes a helper, calls the raising
        // overload and must return the helper's lists while the exception passes through.
        raising->BaseMeshEffect::ModifyMesh(mesh);
    }
    catch (const xelcor::ManagedException&)
    {
        raised = true;
    }
    // Shows that the exception left the call. Had it been swallowed, the pool check below would
    // not cover the raising path.
    EXPECT_TRUE(raised);
    EXPECT_EQ(OrvexEngine::UI::ListPool<OrvexEngine::Vector3>::PoolOf()->get_countActive(), activeLists);
    OrvexEngine::Object::DestroyImmediate(mesh);
}
}
