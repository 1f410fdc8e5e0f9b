// Rectangular clipping: rectangle intersection, the clip rectangle of nested rect masks, when it
// is sent to the targets, and culling of the graphics that leave it.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Managed/EngineAPI/Components/CanvasRenderer.h"
#include "Managed/EngineAPI/Components/RectTransform.h"
#include "Managed/UIGraphicsLayout/Masking/Clipping.h"
#include "Managed/UIGraphicsLayout/Masking/RectMask2D.h"
#include "Managed/UIGraphicsLayout/Rebuild/CanvasUpdateRegistry.h"
#include "Managed/UIGraphicsLayout/Tests/GraphicsLayoutFixtures.h"
#include "Tests/UIDrawing/UIDrawingWorld.h"

namespace
{
using GraphicsLayoutFixtures::CallLog;
using GraphicsLayoutFixtures::CullStates;
using GraphicsLayoutFixtures::PlainMaskable;
using GraphicsLayoutFixtures::RecordingClippable;
using OrvexEngine::Rect;
using OrvexEngine::Vector2;
using OrvexEngine::UI::Clipping;
using OrvexEngine::UI::RectMask2D;
using Calls = std::vector<std::string>;

// Compares exactly, with no tolerance. That works here because the coordinates are small whole
// numbers, which floats and their halves hold without error.
bool SameRect(Rect a, Rect b)
{
    return a.m_XMin == b.m_XMin && a.m_YMin == b.m_YMin && a.m_Width == b.m_Width && a.m_Height == b.m_Height;
}

std::string Describe(Rect r)
{
    return "(" + std::to_string(r.m_XMin) + ", " + std::to_string(r.m_YMin) + ", " + std::to_string(r.m_Width) + ", " +
           std::to_string(r.m_Height) + ")";
}

TEST(ClippingTest, IntersectionsOfRects)
{
    struct Case
    {
        Rect a, b, expected;
    };
    // In the first case the larger minimum is 50 and the smaller maximum is 100, so each side
    // measures 50. In the second the overlap would be 10 - 20 = -10, and the result has to be the
    // zero rect, not one of negative size.
    const Case cases[] = {
        {{0, 0, 100, 100}, {50, 50, 100, 100}, {50, 50, 50, 50}},
        {{0, 0, 10, 10}, {20, 20, 10, 10}, {0, 0, 0, 0}},
        {{0, 0, 10, 10}, {10, 0, 10, 10}, {10, 0, 0, 10}},  // a shared edge: zero width, still a rect
        {{-5, -5, 10, 10}, {-20, -20, 100, 100}, {-5, -5, 10, 10}},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(SameRect(Clipping::IntersectRects(c.a, c.b), c.expected)) << Describe(Clipping::IntersectRects(c.a, c.b));
}

// Gives each test a canvas and empty logs. The call log and the cull states outlive a single test,
// so SetUp clears them before anything is made.
class RectMaskTest : public UIDrawingTest
{
protected:
    void SetUp() override
    {
        UIDrawingTest::SetUp();
        CallLog().clear();
        CullStates().clear();
        OrvexEngine::UI::CanvasUpdateRegistry::get_instance();
        m_Canvas = &MakeCanvas("canvas");
    }

    // Places the object so that its rect is (x, y, width, height) in the canvas's space: pivot at
    // the lower left, anchored at the middle of its parent, whose canvas rect is given.
    static void Place(GameObject& object, Rect parentInCanvas, Rect inCanvas)
    {
        OrvexEngine::RectTransform* rect = RectOf(object);
        rect->set_anchorMin(Vector2{0.5f, 0.5f});
        rect->set_anchorMax(Vector2{0.5f, 0.5f});
        rect->set_pivot(Vector2{0.0f, 0.0f});
        // Both anchors lie at one point, so sizeDelta is the full size and does not depend on the
        // parent's.
        rect->set_sizeDelta(Vector2{inCanvas.m_Width, inCanvas.m_Height});
        const float parentMiddleX = parentInCanvas.m_XMin + parentInCanvas.m_Width * 0.5f;
        const float parentMiddleY = parentInCanvas.m_YMin + parentInCanvas.m_Height * 0.5f;
        // The anchored position counts from the parent's middle, so that middle is subtracted from
        // the wanted corner. Under a parent of {50, 50, 100, 100} the middle is (100, 100), and a
        // child meant for (0, 0) gets (-100, -100).
        rect->set_anchoredPosition(Vector2{inCanvas.m_XMin - parentMiddleX, inCanvas.m_YMin - parentMiddleY});
    }

    // The canvas's own rect is centred on its origin.
    Rect CanvasRect() { return RectOf(*m_Canvas)->get_rect(); }

    // Returns the mask; a caller that wants to put children under it passes made to receive its
    // object as well.
    RectMask2D* MakeRectMask(const char* name, GameObject& parent, Rect parentInCanvas, Rect inCanvas, GameObject** made = nullptr)
    {
        GameObject& object = MakeUIObject(name, &parent);
        Place(object, parentInCanvas, inCanvas);
        if (made != nullptr)
            *made = &object;
        return Add<RectMask2D>(object);
    }

    PlainMaskable* MakeGraphic(const char* name, GameObject& parent, Rect parentInCanvas, Rect inCanvas, GameObject** made = nullptr)
    {
        // Placed after its renderer exists, so that the renderer reports the move the cull step
        // looks for (the canvas's first batch would report it too).
        GameObject& object = MakeUIObject(name, &parent);
        PlainMaskable* graphic = Add<PlainMaskable>(object);
        Place(object, parentInCanvas, inCanvas);
        if (made != nullptr)
            *made = &object;
        return graphic;
    }

    static bool Culled(PlainMaskable* graphic) { return graphic->get_canvasRenderer()->get_cull(); }

    GameObject* m_Canvas = nullptr;
};

TEST_F(RectMaskTest, ANestedMaskClipsToTheIntersectionOfItsChain)
{
    GameObject* outerObject = nullptr;
    MakeRectMask("outer", *m_Canvas, CanvasRect(), {50, 50, 100, 100}, &outerObject);
    RectMask2D* inner = MakeRectMask("inner", *outerObject, {50, 50, 100, 100}, {0, 0, 100, 100});
    // A mask's own canvas rect ignores the masks above it. The chain only counts in the clip
    // rectangle, which the rebuild below works out.
    EXPECT_TRUE(SameRect(inner->get_canvasRect(), Rect{0, 0, 100, 100})) << Describe(inner->get_canvasRect());

    RunFrameRebuild();
    EXPECT_TRUE(inner->m_LastValidClipRect);
    // The outer mask covers 50 to 150 on both axes and the inner one 0 to 100, so 50 to 100 is
    // left.
    EXPECT_TRUE(SameRect(inner->m_LastClipRectCanvasSpace, Rect{50, 50, 50, 50})) << Describe(inner->m_LastClipRectCanvasSpace);
}

TEST_F(RectMaskTest, MasksTouchingAlongAnEdgeCullTheirTargets)
{
    GameObject* outerObject = nullptr;
    MakeRectMask("outer", *m_Canvas, CanvasRect(), {0, 0, 50, 50}, &outerObject);
    GameObject* innerObject = nullptr;
    // The inner mask begins at x = 50, just where the outer one ends, so their intersection has
    // zero width. The graphic fills the inner mask completely, which means that only the empty
    // chain can cull it.
    RectMask2D* inner = MakeRectMask("inner", *outerObject, {0, 0, 50, 50}, {50, 0, 50, 50}, &innerObject);
    PlainMaskable* graphic = MakeGraphic("graphic", *innerObject, {50, 0, 50, 50}, {50, 0, 50, 50});

    RunFrameRebuild();
    EXPECT_FALSE(inner->m_LastValidClipRect);
    EXPECT_TRUE(Culled(graphic));
}

TEST_F(RectMaskTest, AGraphicLeavingTheMaskIsCulledAndDirtiedAndComesBackWhenMovedIn)
{
    GameObject* maskObject = nullptr;
    MakeRectMask("mask", *m_Canvas, CanvasRect(), {0, 0, 100, 100}, &maskObject);
    GameObject* graphicObject = nullptr;
    PlainMaskable* graphic = MakeGraphic("graphic", *maskObject, {0, 0, 100, 100}, {10, 10, 20, 20}, &graphicObject);
    // The listener appends each reported state to CullStates, so the list shows the changes in
    // order, and an extra report would make it too long.
    graphic->get_onCullStateChanged()->AddListener(
        OrvexEngine::Events::EventAction<bool>::Create<&GraphicsLayoutFixtures::RecordCullState>());
    RunFrameRebuild();
    EXPECT_FALSE(Culled(graphic));

    // At 300 the graphic lies beyond the mask's range of 0 to 100 on both axes.
    Place(*graphicObject, {0, 0, 100, 100}, {300, 300, 20, 20});
    RunFrameRebuild();
    EXPECT_TRUE(Culled(graphic));
    // The graphic starts out unculled, so the first rebuild had no change to report and true is
    // the only entry.
    EXPECT_EQ(CullStates(), std::vector<bool>{true});
    // Culled while dirty: the flags wait for its return.
    EXPECT_TRUE(graphic->m_VertsDirty);

    Place(*graphicObject, {0, 0, 100, 100}, {10, 10, 20, 20});
    RunFrameRebuild();
    EXPECT_FALSE(Culled(graphic));
    EXPECT_EQ(CullStates(), (std::vector<bool>{true, false}));
    // The rebuild that brings the graphic back also does the vertex work that was held over while
    // it was culled.
    EXPECT_FALSE(graphic->m_VertsDirty);
}

TEST_F(RectMaskTest, TheClipRectIsSentOncePerTargetPerChange)
{
    GameObject* maskObject = nullptr;
    RectMask2D* mask = MakeRectMask("mask", *m_Canvas, CanvasRect(), {0, 0, 100, 100}, &maskObject);
    GameObject& target = MakeUIObject("target", maskObject);
    auto* clippable = Add<RecordingClippable>(target);
    mask->AddClippable(clippable->AsClippable());

    // Drops whatever the setup has logged, so that the comparison covers the three rebuilds alone.
    CallLog().clear();
    RunFrameRebuild();
    RunFrameRebuild();
    RunFrameRebuild();
    // The rectangle goes out in the first rebuild only, as it stays the same afterwards, while the
    // cull step runs in each of the three.
    const Calls sent = {"target.SetClipRect(0,0,100,100,valid)", "target.Cull(valid)", "target.Cull(valid)",
                        "target.Cull(valid)"};
    EXPECT_EQ(CallLog(), sent);

    // A new rectangle goes out once more.
    Place(*maskObject, CanvasRect(), {0, 0, 60, 100});
    CallLog().clear();
    RunFrameRebuild();
    RunFrameRebuild();
    EXPECT_EQ(CallLog(), (Calls{"target.SetClipRect(0,0,60,100,valid)", "target.Cull(valid)", "target.Cull(valid)"}));

    // Removal switches the target's clipping off.
    CallLog().clear();
    mask->RemoveClippable(clippable->AsClippable());
    // No rebuild runs in between, so the removal itself has to send the invalid rectangle.
    EXPECT_EQ(CallLog(), Calls{"target.SetClipRect(0,0,0,0,invalid)"});
}

TEST_F(RectMaskTest, AGraphicThatIsNotMaskableIsNeverClippedAndADisabledMaskLetsGo)
{
    GameObject* maskObject = nullptr;
    RectMask2D* mask = MakeRectMask("mask", *m_Canvas, CanvasRect(), {0, 0, 100, 100}, &maskObject);
    // Both graphics lie at (300, 300), outside the mask, so maskable is the only thing that can
    // tell them apart.
    PlainMaskable* free = MakeGraphic("free", *maskObject, {0, 0, 100, 100}, {300, 300, 10, 10});
    PlainMaskable* held = MakeGraphic("held", *maskObject, {0, 0, 100, 100}, {300, 300, 10, 10});
    free->set_maskable(false);
    // Makes the graphic look up its mask again after the change; being unmaskable, it ends up with
    // none.
    free->RecalculateClipping();
    RunFrameRebuild();
    EXPECT_EQ(free->m_ParentMask, nullptr);
    EXPECT_FALSE(Culled(free));
    EXPECT_EQ(held->m_ParentMask, mask);
    EXPECT_TRUE(Culled(held));

    // Switched off, the mask no longer clips or culls what it held.
    mask->set_enabled(false);
    // These checks follow without a rebuild, so disabling the mask has to clear the parent, undo
    // the cull and empty the target list at once.
    EXPECT_EQ(held->m_ParentMask, nullptr);
    EXPECT_FALSE(Culled(held));
    EXPECT_EQ(mask->m_ClipTargets->get_Count(), 0);
}
}
