// The base graphic: what its properties queue, the quad it hands the canvas renderer, the
// raycast walk through the filters above it, its tint cross-fade, and the per-canvas registry.

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Managed/EngineAPI/Components/Canvas.h"
#include "Managed/EngineAPI/Components/CanvasRenderer.h"
#include "Managed/EngineAPI/Components/Material.h"
#include "Managed/EngineAPI/Components/Mesh.h"
#include "Managed/EngineAPI/Components/RectTransform.h"
#include "Managed/UIGraphicsLayout/Graphics/Graphic.h"
#include "Managed/UIGraphicsLayout/Graphics/GraphicRegistry.h"
#include "Managed/UIGraphicsLayout/Rebuild/CanvasUpdateRegistry.h"
#include "Managed/UIGraphicsLayout/Tests/GraphicsLayoutFixtures.h"
#include "Platform/Xelcor/Allocation.h"
#include "Runtime/SceneGraph/AddComponent.h"
#include "Runtime/SceneGraph/DestroyObject.h"
#include "Runtime/SceneGraph/Transform.h"
#include "Runtime/TextCanvasGUI/Canvas/Canvas.h"
#include "Runtime/TextCanvasGUI/Canvas/CanvasGroup.h"
#include "Runtime/TextCanvasGUI/Canvas/CanvasRenderer.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/UIDrawing/UIDrawingWorld.h"

namespace
{
using GraphicsLayoutFixtures::AnsweringFilter;
using GraphicsLayoutFixtures::CallLog;
using GraphicsLayoutFixtures::CountedGraphic;
using GraphicsLayoutFixtures::PlainGraphic;
using OrvexEngine::Color;
using OrvexEngine::Vector2;
using OrvexEngine::UI::CanvasUpdateRegistry;
using OrvexEngine::UI::Graphic;
using OrvexEngine::UI::GraphicRegistry;

// Tests build a canvas, call MakeGraphic() to get a graphic with nothing left to rebuild, change
// it, and then read its dirty flags, the registry's queue or the shared work mesh.
class GraphicTest : public UIDrawingTest
{
protected:
    // The call log and the vertex count are shared by all tests, so both are put back before each
    // one. A count left at 65000 would make the next counted graphic fail its rebuild.
    void SetUp() override
    {
        UIDrawingTest::SetUp();
        CallLog().clear();
        CountedGraphic::s_VertexCount = 4;
        CanvasUpdateRegistry::get_instance();
    }

    // A graphic of the given size at the middle of a fresh canvas, its first rebuild done.
    template <typename G = PlainGraphic>
    G* MakeGraphic(GameObject& canvas, const char* name = "graphic", float width = 100.0f, float height = 50.0f)
    {
        GameObject& object = MakeUIObject(name, &canvas);
        G* graphic = Add<G>(object);
        SetCentredSize(object, width, height);
        // This first rebuild empties the queue and clears the dirty flags, so whatever a test
        // finds there afterwards comes from its own calls.
        RunFrameRebuild();
        return graphic;
    }

    static int32_t GraphicQueueLength() { return CanvasUpdateRegistry::get_instance()->m_GraphicRebuildQueue->get_Count(); }

    // The managed renderer component holds the native one as its cached pointer; culling and the
    // material count are read and set on the native side.
    static ::UI::CanvasRenderer& NativeRendererOf(Graphic* graphic)
    {
        auto* renderer = graphic->get_gameObject()->GetComponent<OrvexEngine::CanvasRenderer>();
        return *static_cast<::UI::CanvasRenderer*>(renderer->GetCachedPtr());
    }

    // The vertices of the last geometry handed to a canvas renderer: the shared work mesh's.
    static int32_t VerticesHandedOver()
    {
        // One mesh serves all graphics, so the count belongs to whichever graphic was rebuilt last
        // and must be read before another one is. A mesh without a vertex array counts as 0.
        auto* vertices = Graphic::get_workMesh()->get_vertices();
        return vertices == nullptr ? 0 : vertices->get_Length();
    }
};

TEST_F(GraphicTest, AddingAGraphicBringsItsRendererAndItsFirstRebuildHandsOverOneQuad)
{
    GameObject& canvas = MakeCanvas("canvas");
    PlainGraphic* graphic = MakeGraphic(canvas);
    ASSERT_NE(graphic->get_canvasRenderer(), nullptr);
    EXPECT_EQ(VerticesHandedOver(), 4);
    // The first rebuild covers the material as well as the geometry, which is why both flags are
    // down below.
    EXPECT_EQ(NativeRendererOf(graphic).GetMaterialCount(), 1);
    EXPECT_FALSE(graphic->m_VertsDirty);
    EXPECT_FALSE(graphic->m_MaterialDirty);
    EXPECT_EQ(graphic->get_canvas(), UITest::Managed<OrvexEngine::Canvas>(&NativeCanvasOf(canvas)));
}

TEST_F(GraphicTest, AColourQueuesOneRebuildPerFrameAndTheCurrentColourNone)
{
    GameObject& canvas = MakeCanvas("canvas");
    PlainGraphic* graphic = MakeGraphic(canvas);

    // White is what a new graphic already has, so setting it again must queue nothing.
    graphic->set_color(Color{1.0f, 1.0f, 1.0f, 1.0f});
    EXPECT_EQ(GraphicQueueLength(), 0);
    for (float red : {0.5f, 0.25f, 0.125f})
        graphic->set_color(Color{red, 0.0f, 0.0f, 1.0f});
    // Three different colours in one frame still leave one entry: a graphic already waiting is not
    // queued twice. Only the vertices are dirty, since the colour travels in them and not in the
    // material.
    EXPECT_EQ(GraphicQueueLength(), 1);
    EXPECT_TRUE(graphic->m_VertsDirty);
    EXPECT_FALSE(graphic->m_MaterialDirty);
}

TEST_F(GraphicTest, ANullMaterialFallsBackToTheDefaultAndQueuesAMaterialUpdate)
{
    GameObject& canvas = MakeCanvas("canvas");
    PlainGraphic* graphic = MakeGraphic(canvas);
    // A copy of the default material is a different object, so the comparisons below can tell
    // which of the two is in use.
    auto* own = xelcor::New<OrvexEngine::Material>(graphic->get_defaultMaterial());
    graphic->set_material(own);
    EXPECT_EQ(graphic->get_material(), own);
    // Clears what the first assignment queued, so that the flag and the single queue entry below
    // are due to the null alone.
    RunFrameRebuild();

    graphic->set_material(nullptr);
    EXPECT_EQ(graphic->get_material(), graphic->get_defaultMaterial());
    EXPECT_TRUE(graphic->m_MaterialDirty);
    EXPECT_EQ(GraphicQueueLength(), 1);
    OrvexEngine::Object::DestroyImmediate(own);
}

TEST_F(GraphicTest, ADisabledGraphicMarksNothing)
{
    GameObject& canvas = MakeCanvas("canvas");
    PlainGraphic* graphic = MakeGraphic(canvas);
    graphic->set_enabled(false);
    // Takes whatever disabling may have queued out of the way before the two calls under test.
    RunFrameRebuild();

    graphic->SetVerticesDirty();
    graphic->SetMaterialDirty();
    EXPECT_FALSE(graphic->m_VertsDirty);
    EXPECT_FALSE(graphic->m_MaterialDirty);
    EXPECT_EQ(GraphicQueueLength(), 0);
}

TEST_F(GraphicTest, AZeroWidthGivesADegenerateQuadAndANegativeWidthNoVertices)
{
    struct Case
    {
        float width;
        int32_t vertices;
    };
    GameObject& canvas = MakeCanvas("canvas");
    // Each case adds a new graphic to the same canvas and reads the shared mesh after its rebuild.
    // The expected counts go 4, 0, 4, so a count left over from the case before would be noticed.
    for (const Case& c : {Case{0.0f, 4}, Case{-1.0f, 0}, Case{10.0f, 4}})
    {
        PlainGraphic* graphic = MakeGraphic(canvas, "graphic", c.width, 10.0f);
        EXPECT_EQ(VerticesHandedOver(), c.vertices) << c.width;
    }
}

TEST_F(GraphicTest, TheQuadSpansThePixelAdjustedRect)
{
    GameObject& canvas = MakeCanvas("canvas");
    PlainGraphic* graphic = MakeGraphic(canvas, "graphic", 10.5f, 4.25f);
    const OrvexEngine::Rect plain = graphic->GetPixelAdjustedRect();
    EXPECT_FLOAT_EQ(plain.m_Width, 10.5f);

    // The flag goes on after the graphic's first rebuild. The adjusted rect follows at once, as it
    // is worked out on each call, but the quad keeps its old corners until the vertices are marked
    // dirty and rebuilt.
    NativeCanvasOf(canvas).SetPixelPerfectFlag(true);
    const OrvexEngine::Rect snapped = graphic->GetPixelAdjustedRect();
    const OrvexEngine::Rect expected =
        OrvexEngine::RectTransformUtility::PixelAdjustRect(graphic->get_rectTransform(), graphic->get_canvas());
    EXPECT_FLOAT_EQ(snapped.m_XMin, expected.m_XMin);
    EXPECT_FLOAT_EQ(snapped.m_Width, expected.m_Width);

    graphic->SetVerticesDirty();
    RunFrameRebuild();
    OrvexEngine::UIVertex corner{};
    // The shared helper still holds the quad of the last rebuild. Its vertex 2 is the corner with
    // the largest x and y, so it checks position and size together.
    Graphic::SharedVertexHelper()->PopulateUIVertex(&corner, 2);
    EXPECT_FLOAT_EQ(corner.position.x, snapped.m_XMin + snapped.m_Width);
    EXPECT_FLOAT_EQ(corner.position.y, snapped.m_YMin + snapped.m_Height);
}

TEST_F(GraphicTest, TheRaycastAsksTheFiltersUpwardsUntilOneRefuses)
{
    GameObject& canvas = MakeCanvas("canvas");
    GameObject& outer = MakeUIObject("outer", &canvas, {"CanvasGroup"});
    GameObject& inner = MakeUIObject("inner", &outer, {"CanvasGroup"});
    GameObject& object = MakeUIObject("graphic", &inner);
    PlainGraphic* graphic = Add<PlainGraphic>(object);
    // Only "inner" gets a filter that logs, so a single entry proves that it is asked once. The
    // canvas groups answer without logging.
    auto* innerFilter = Add<AnsweringFilter>(inner);
    auto groupOf = [](GameObject& g) -> ::UI::CanvasGroup& {
        return *static_cast<::UI::CanvasGroup*>(g.FindComponentDerivedFrom(::UI::CanvasGroup::kClassID));
    };

    EXPECT_TRUE(graphic->Raycast(Vector2{0, 0}, nullptr));
    EXPECT_EQ(CallLog(), std::vector<std::string>{"inner.asked"});

    // A refusing group above refuses the hit ...
    groupOf(outer).SetBlocksRaycasts(false);
    EXPECT_FALSE(graphic->Raycast(Vector2{0, 0}, nullptr));
    // ... unless a group below ignores its parents.
    groupOf(inner).SetIgnoreParentGroups(true);
    EXPECT_TRUE(graphic->Raycast(Vector2{0, 0}, nullptr));

    // A refusing filter ends the walk; so does a canvas that sorts itself, after its own object.
    innerFilter->accepts = false;
    EXPECT_FALSE(graphic->Raycast(Vector2{0, 0}, nullptr));
    innerFilter->accepts = true;
    // With its parents no longer ignored, the refusing outer group would refuse the hit again if
    // the walk reached it. The hit is accepted only because the walk stops at the nested canvas on
    // "inner".
    groupOf(inner).SetIgnoreParentGroups(false);
    auto& nested = *static_cast<::UI::Canvas*>(AddComponent(inner, ::UI::Canvas::kClassID, nullptr));
    nested.SetOverrideSorting(true);
    EXPECT_TRUE(graphic->Raycast(Vector2{0, 0}, nullptr));

    // The raycast just before was accepted with the same setup, so the refusal is due to the
    // disabled graphic alone.
    graphic->set_enabled(false);
    EXPECT_FALSE(graphic->Raycast(Vector2{0, 0}, nullptr));
}

// The walk learns the filters above a graphic once; whatever changes the components it would
// find must show in the next raycast.
TEST_F(GraphicTest, TheRaycastSeesFiltersAddedRemovedAndReparentedSinceItsLastWalk)
{
    GameObject& canvas = MakeCanvas("canvas");
    GameObject& left = MakeUIObject("left", &canvas);
    GameObject& right = MakeUIObject("right", &canvas);
    GameObject& object = MakeUIObject("graphic", &left);
    PlainGraphic* graphic = Add<PlainGraphic>(object);
    // This first walk finds no filter. If that empty result were kept after a filter is added, the
    // next raycast would wrongly accept.
    EXPECT_TRUE(graphic->Raycast(Vector2{0, 0}, nullptr));
    EXPECT_TRUE(CallLog().empty());

    auto* leftFilter = Add<AnsweringFilter>(left);
    leftFilter->accepts = false;
    EXPECT_FALSE(graphic->Raycast(Vector2{0, 0}, nullptr));
    EXPECT_EQ(CallLog(), std::vector<std::string>{"left.asked"});

    CallLog().clear();
    auto* rightFilter = Add<AnsweringFilter>(right);
    // The left filter still refuses, so an accepted hit with only "right.asked" in the log shows
    // that the old parent is no longer consulted.
    GetTransformOf(object)->SetParent(GetTransformOf(right));
    EXPECT_TRUE(graphic->Raycast(Vector2{0, 0}, nullptr));
    EXPECT_EQ(CallLog(), std::vector<std::string>{"right.asked"});

    CallLog().clear();
    // A destroyed filter must drop out of what the walk remembers: it may neither be asked nor
    // refuse.
    OrvexEngine::Object::DestroyImmediate(rightFilter);
    EXPECT_TRUE(graphic->Raycast(Vector2{0, 0}, nullptr));
    EXPECT_TRUE(CallLog().empty());
}

TEST_F(GraphicTest, AnAlphaFadeToTheRenderersCurrentColourStartsNoTween)
{
    GameObject& canvas = MakeCanvas("canvas");
    PlainGraphic* graphic = MakeGraphic(canvas);
    // The renderer's alpha is now 0.5 while the graphic's own colour keeps alpha 1. Asking for 0.5
    // starts nothing, so the comparison is made with the renderer.
    graphic->get_canvasRenderer()->SetColor(Color{0.0f, 0.0f, 0.0f, 0.5f});
    graphic->CrossFadeAlpha(0.5f, 1.0f, true);
    EXPECT_EQ(graphic->m_ColorTweenRunner->m_Tween, nullptr);

    // Another alpha fades the renderer's tint, never the graphic's colour.
    graphic->CrossFadeAlpha(1.0f, 0.2f, true);
    EXPECT_NE(graphic->m_ColorTweenRunner->m_Tween, nullptr);
    // Four frames of 0.1 seconds make 0.4, well past the fade's 0.2, so the tween has reached its
    // end value.
    for (int i = 0; i < 4; ++i)
        RunFrame(0.1);
    EXPECT_FLOAT_EQ(graphic->get_canvasRenderer()->GetColor().a, 1.0f);
    // The renderer's red was set to 0 above, so a 1 here shows that the graphic's own colour was
    // left alone.
    EXPECT_FLOAT_EQ(graphic->get_color().r, 1.0f);
}

TEST_F(GraphicTest, TheRegistryKeepsOneSetPerCanvasAndFollowsParentChanges)
{
    GameObject& first = MakeCanvas("first");
    GameObject& second = MakeCanvas("second");
    PlainGraphic* a = MakeGraphic(first, "a");
    PlainGraphic* b = MakeGraphic(first, "b");
    auto* firstCanvas = UITest::Managed<OrvexEngine::Canvas>(&NativeCanvasOf(first));
    auto* secondCanvas = UITest::Managed<OrvexEngine::Canvas>(&NativeCanvasOf(second));

    // The pointer is kept to check later that the canvas holds on to this same set, even once it
    // is empty.
    auto* set = GraphicRegistry::GetGraphicsForCanvas(firstCanvas);
    EXPECT_EQ(set->get_Count(), 2);
    // A canvas with no graphics yet answers with one shared empty list, not with null.
    EXPECT_EQ(GraphicRegistry::GetGraphicsForCanvas(secondCanvas), GraphicRegistry::s_EmptyList);

    // Reparenting alone must take the graphic out of the first canvas's set and into the second's;
    // nothing is disabled or rebuilt in between.
    GetTransformOf(*static_cast<GameObject*>(b->get_gameObject()->GetCachedPtr()))->SetParent(GetTransformOf(second));
    EXPECT_EQ(set->get_Count(), 1);
    ASSERT_EQ(GraphicRegistry::GetGraphicsForCanvas(secondCanvas)->get_Count(), 1);
    EXPECT_EQ(GraphicRegistry::GetGraphicsForCanvas(secondCanvas)->get_Item(0), b);

    a->set_enabled(false);
    b->set_enabled(false);
    EXPECT_EQ(GraphicRegistry::GetGraphicsForCanvas(firstCanvas), set);
    EXPECT_EQ(set->get_Count(), 0);
    EXPECT_EQ(GraphicRegistry::GetGraphicsForCanvas(secondCanvas)->get_Count(), 0);
    // The shared empty list is handed out for any canvas without a set, so a graphic added to it
    // would seem to belong to all of them.
    EXPECT_EQ(GraphicRegistry::s_EmptyList->get_Count(), 0);
}

TEST_F(GraphicTest, ACulledGraphicKeepsItsDirtyFlagsUntilItIsQueuedAgain)
{
    GameObject& canvas = MakeCanvas("canvas");
    PlainGraphic* graphic = MakeGraphic(canvas);
    NativeRendererOf(graphic).SetCull(true);
    graphic->set_color(Color{0.0f, 1.0f, 0.0f, 1.0f});
    // The rebuild takes the graphic off the queue but skips its geometry while it is culled, so
    // the flag stays up.
    RunFrameRebuild();
    EXPECT_TRUE(graphic->m_VertsDirty);

    NativeRendererOf(graphic).SetCull(false);
    // Lifting the cull here is followed by an explicit mark: the graphic left the queue in the
    // last rebuild, and only a queued graphic is rebuilt.
    graphic->SetVerticesDirty();
    RunFrameRebuild();
    EXPECT_FALSE(graphic->m_VertsDirty);
}

TEST_F(GraphicTest, TooManyVerticesRaiseOutOfTheRebuildAndTheRegistryLogsIt)
{
    GameObject& canvas = MakeCanvas("canvas");
    // 64999 is the largest count that a mesh still accepts here; one more raises.
    CountedGraphic::s_VertexCount = 64999;
    CountedGraphic* fits = MakeGraphic<CountedGraphic>(canvas, "fits");
    EXPECT_EQ(VerticesHandedOver(), 64999);

    CountedGraphic::s_VertexCount = 65000;
    // Capture starts after the rebuild that fits, so the single entry comes from the one that
    // raises. The exception does not reach the test, because the registry catches it and logs it.
    LogCapture logs;
    fits->SetVerticesDirty();
    RunFrameRebuild();
    EXPECT_EQ(logs.Count(), 1u);
    EXPECT_TRUE(logs.ContainsSubstring("ArgumentException"));
    EXPECT_TRUE(logs.ContainsSubstring("65000"));
}

TEST_F(GraphicTest, DirtyCallbacksAreCombinedAndRemovedByTargetAndMethod)
{
    GameObject& canvas = MakeCanvas("canvas");
    PlainGraphic* graphic = MakeGraphic(canvas);
    // The counter is static, so it starts from 0 here whatever ran before.
    GraphicsLayoutFixtures::Item::s_Counted = 0;
    auto* callback = Graphic::DirtyCallback::Create<&GraphicsLayoutFixtures::Item::Count>();
    graphic->RegisterDirtyVerticesCallback(callback);
    // Registering the same callback twice keeps both, so one dirty mark calls it twice.
    graphic->RegisterDirtyVerticesCallback(callback);
    graphic->SetVerticesDirty();
    EXPECT_EQ(GraphicsLayoutFixtures::Item::s_Counted, 2);
    // Each removal takes away one registration: the count goes from 2 to 3 with one left, then
    // stays at 3 with none.
    graphic->UnregisterDirtyVerticesCallback(callback);
    graphic->SetVerticesDirty();
    EXPECT_EQ(GraphicsLayoutFixtures::Item::s_Counted, 3);
    graphic->UnregisterDirtyVerticesCallback(callback);
    graphic->SetVerticesDirty();
    EXPECT_EQ(GraphicsLayoutFixtures::Item::s_Counted, 3);
}
}
