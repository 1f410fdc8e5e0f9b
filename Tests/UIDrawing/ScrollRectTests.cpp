// The scroll rect over a real canvas: padding of small content, the elastic pull and the spring
// back, inertia, the clamped and unrestricted movements, the wheel, the normalised position and
// its dead band, the scrollbars it drives, hides and makes room for, and a viewport changed at
// run time.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "Managed/EngineAPI/Components/RectTransform.h"
#include "Managed/EngineAPI/Events/EventAction.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Managed/UIEventsControls/Controls/ScrollRect.h"
#include "Managed/UIEventsControls/Controls/Scrollbar.h"
#include "Managed/UIEventsControls/EventData/PointerEventData.h"
#include "Managed/UIGraphicsLayout/Layout/LayoutRebuilder.h"
#include "Platform/Xelcor/ClassLibrary/System/Array.h"
#include "Platform/Xelcor/ManagedException.h"
#include "Platform/Xelcor/SemanticChecks.h"
#include "Runtime/SceneGraph/Transform.h"
#include "Tests/UIDrawing/ScrollFixtures.h"

namespace
{
using OrvexEngine::Vector2;
using OrvexEngine::Vector3;
using OrvexEngine::EventSystems::PointerEventData;
using OrvexEngine::UI::ScrollRect;
using OrvexEngine::UI::Scrollbar;
using Movement = ScrollRect::MovementType;
using Visibility = ScrollRect::BarVisibility;
using ScrollFixtures::ViewReports;

constexpr float kViewSize = 400.0f;

// Calls the scroll rect's event methods and setters directly and runs the frames by hand. The
// content's y is 0 with its top at the view's top and grows as the content moves up. With 1200 of
// height in a view of 400 it reaches the bottom at 1200 - 400 = 800, the number that many
// expectations below rest on.
class ScrollRectTest : public ScrollTest
{
protected:
    // A 400 x 400 scroll rect at (0, 0) of the canvas, its own rect the view, with a content of
    // 400 x 1200 whose top left corner sits at the view's.
    void SetUp() override
    {
        ScrollTest::SetUp();
        m_ScrollObject = &MakeUIObject("scroll", m_Canvas);
        PlaceAt(*m_ScrollObject, 0.0f, 0.0f, kViewSize, kViewSize);
        m_Content = &MakeUIObject("content", m_ScrollObject);
        PinTopLeft(*m_Content, 400.0f, 1200.0f);
        m_Scroll = Add<ScrollRect>(*m_ScrollObject);
        m_Scroll->set_content(RectOf(*m_Content));
        m_Scroll->get_onValueChanged()->AddListener(
            OrvexEngine::Events::EventAction<Vector2>::Create<&ScrollFixtures::ValueRecorder::ViewMoved>(ScrollFixtures::NewRecorder()));
        // Lays everything out once, so that each test starts from settled rects.
        RunFrameRebuild();
    }

    // Anchors and pivot all sit at the upper left, so the anchored position is the offset of the
    // object's top left corner from its parent's. A negative y means that it hangs below.
    static void PinTopLeft(GameObject& object, float width, float height)
    {
        OrvexEngine::RectTransform* rect = RectOf(object);
        rect->set_anchorMin(Vector2{0.0f, 1.0f});
        rect->set_anchorMax(Vector2{0.0f, 1.0f});
        rect->set_pivot(Vector2{0.0f, 1.0f});
        rect->set_anchoredPosition(Vector2{0.0f, 0.0f});
        rect->set_sizeDelta(Vector2{width, height});
    }

    void SetContentSize(float width, float height)
    {
        RectOf(*m_Content)->set_sizeDelta(Vector2{width, height});
        // The rebuild is requested for the scroll object rather than the content, since its layout
        // decides which bars are needed and how large the viewport is.
        OrvexEngine::UI::LayoutRebuilder::MarkLayoutForRebuild(RectOf(*m_ScrollObject));
        RunFrameRebuild();
    }

    Vector2 ContentPosition() { return RectOf(*m_Content)->get_anchoredPosition(); }

    // A drag of the pointer from one point of the view to another, left held.
    PointerEventData* DragBy(Vector2 from, Vector2 to)
    {
        const Vector2 start = ScreenPointOf(*m_ScrollObject, from);
        PointerEventData* pointer = PointerAt(start.x, start.y);
        // Keeps the order in which an event system delivers a drag: the potential drag, its begin
        // at the start point, then the move. OnEndDrag is left to the caller, so frames can be run
        // while the pointer is still held.
        m_Scroll->OnInitializePotentialDrag(pointer);
        m_Scroll->OnBeginDrag(pointer);
        pointer->set_position(ScreenPointOf(*m_ScrollObject, to));
        m_Scroll->OnDrag(pointer);
        return pointer;
    }

    void Frames(int count, double seconds)
    {
        for (int i = 0; i < count; ++i)
            RunFrame(seconds);
    }

    Scrollbar* MakeBar(const char* name, float x, float y, float width, float height)
    {
        GameObject& object = MakeUIObject(name, m_ScrollObject);
        PlaceAt(object, x, y, width, height);
        return Add<Scrollbar>(object);
    }

    static OrvexEngine::RectTransform* BarRect(Scrollbar* bar)
    {
        // The bar hands out its transform under the base type; the cast gives the rect transform,
        // whose sizeDelta the tests read.
        return xelcor::CastClass<OrvexEngine::RectTransform>(reinterpret_cast<XelcorObject*>(bar->get_transform()));
    }

    static float WorldBottomOf(GameObject& object)
    {
        auto* corners = System::SZArray<Vector3>::New(4);
        RectOf(object)->GetWorldCorners(corners);
        // Corner 0 is the lower left one, so its y is the bottom edge of a rect that is not
        // rotated.
        return corners->Data()[0].y;
    }

    GameObject* m_ScrollObject = nullptr;
    GameObject* m_Content = nullptr;
    ScrollRect* m_Scroll = nullptr;
};

TEST_F(ScrollRectTest, ContentSmallerThanTheViewIsPaddedDownwardAndHasNothingToScroll)
{
    OrvexEngine::RectTransform* content = RectOf(*m_Content);
    content->set_anchorMin(Vector2{0.5f, 1.0f});
    content->set_anchorMax(Vector2{0.5f, 1.0f});
    content->set_pivot(Vector2{0.5f, 1.0f});
    content->set_sizeDelta(Vector2{400.0f, 200.0f});
    Frames(3, 0.1);
    // The content is 200 high and pivoted at its top, so the padding adds the missing 200 below
    // it. Its lower edge then meets the view's, no hidden height is left to divide by, and the
    // reading is a plain 0.
    EXPECT_EQ(m_Scroll->get_verticalNormalizedPosition(), 0.0f);
    const Vector2 offset = m_Scroll->OffsetToFit(Vector2{0.0f, 0.0f});
    EXPECT_EQ(offset.x, 0.0f);
    EXPECT_EQ(offset.y, 0.0f);
    EXPECT_EQ(ContentPosition().y, 0.0f) << "no spring pulls padded content anywhere";

    // Pivoted at the bottom and lowered 10 below the view's lower edge, its padding grows upward
    // from there: the view's lower edge lies above the padded content's, and the reading is 1.
    content->set_pivot(Vector2{0.5f, 0.0f});
    content->set_anchorMin(Vector2{0.5f, 0.0f});
    content->set_anchorMax(Vector2{0.5f, 0.0f});
    content->set_anchoredPosition(Vector2{0.0f, -10.0f});
    // Measured from the view's lower edge, the content spans -10 to 190 and with its padding -10
    // to 390.
    EXPECT_EQ(m_Scroll->get_verticalNormalizedPosition(), 1.0f);
}

TEST_F(ScrollRectTest, ADragPastTheEdgePullsElasticallyAndTheReleaseSpringsBack)
{
    // With inertia off, only the spring can move the content after the release.
    m_Scroll->set_inertia(false);
    // The pointer goes down by 100 and takes the content's top below the view's, hence the
    // negative position. In numbers, 100 * 0.55 / 400 is 0.1375, and 1 - 1 / 1.1375 is about
    // 0.1209, which leaves 48.35 of the 400.
    PointerEventData* pointer = DragBy(Vector2{200.0f, 200.0f}, Vector2{200.0f, 100.0f});
    // 400 * (1 - 1 / (100 * 0.55 / 400 + 1)) below the top, not 100.
    EXPECT_NEAR(ContentPosition().y, -48.3516f, 0.001f);
    Frames(2, 0.05);
    EXPECT_NEAR(ContentPosition().y, -48.3516f, 0.001f) << "no spring while dragging";

    m_Scroll->OnEndDrag(pointer);
    // A critically damped spring of smoothing time 0.1 s: after 0.1 s (1 + 2) e^-2 of the stretch.
    Frames(5, 0.02);
    // The smoothing time gives a rate of 2 / 0.1 = 20 per second, so five frames of 0.02 s make
    // the exponent 20 * 0.1 = 2. About 0.406 of the stretch remains, some 19.6 units, and the
    // tolerance leaves room for the spring being worked out in steps.
    EXPECT_NEAR(ContentPosition().y, -48.3516f * 3.0f * std::exp(-2.0f), 0.05f);
    Frames(50, 0.02);
    EXPECT_NEAR(ContentPosition().y, 0.0f, 0.01f);

    // Clamped: the same drag stops at the edge.
    m_Scroll->set_movementType(Movement::Clamped);
    pointer = DragBy(Vector2{200.0f, 200.0f}, Vector2{200.0f, 100.0f});
    EXPECT_NEAR(ContentPosition().y, 0.0f, 0.01f);
    m_Scroll->OnEndDrag(pointer);
}

TEST_F(ScrollRectTest, InertiaKeepsTheDecelerationRatePerSecondAndStopsBelowOneUnitPerSecond)
{
    m_Scroll->set_velocity(Vector2{0.0f, 500.0f});
    // Ten frames of 0.1 s are one second, so the velocity falls once by the factor 0.135, from 500
    // to 67.5. The content travels less than 500 units in that time, which keeps it within the 800
    // it can scroll and the spring out of play.
    Frames(10, 0.1);
    EXPECT_NEAR(m_Scroll->get_velocity().y, 500.0f * 0.135f, 0.01f);
    const float moved = ContentPosition().y;
    EXPECT_GT(moved, 150.0f);

    m_Scroll->set_velocity(Vector2{0.0f, 0.9f});
    RunFrame(0.1);
    EXPECT_EQ(m_Scroll->get_velocity().y, 0.0f);
    // Compared exactly: 0.9 is under the limit, so the velocity has to become zero before it moves
    // the content at all.
    EXPECT_EQ(ContentPosition().y, moved);

    m_Scroll->set_inertia(false);
    m_Scroll->set_velocity(Vector2{0.0f, 500.0f});
    RunFrame(0.1);
    EXPECT_EQ(m_Scroll->get_velocity().y, 0.0f) << "without inertia a release stops at once";
}

TEST_F(ScrollRectTest, AFrameWithoutTimeWhileDraggingMeasuresNoSpeed)
{
    PointerEventData* pointer = DragBy(Vector2{200.0f, 200.0f}, Vector2{200.0f, 250.0f});
    // A speed is distance over time, and with a frame of 0 s that division would give infinity.
    // Such a value would carry over into the position after the release, so the frame has to leave
    // the velocity at zero.
    RunFrame(0.0);
    EXPECT_EQ(m_Scroll->get_velocity().y, 0.0f);
    pointer->set_position(ScreenPointOf(*m_ScrollObject, Vector2{200.0f, 300.0f}));
    m_Scroll->OnDrag(pointer);
    // The first frame that takes time after the pointer moved, so from here a real speed can be
    // measured.
    RunFrame(0.1);
    EXPECT_TRUE(std::isfinite(m_Scroll->get_velocity().y));
    EXPECT_GT(m_Scroll->get_velocity().y, 0.0f);
    m_Scroll->OnEndDrag(pointer);
    RunFrame(0.1);
    EXPECT_TRUE(std::isfinite(ContentPosition().y));
    // The drag itself accounts for 300 - 200 = 100 units, so anything above that comes from the
    // velocity after the release.
    EXPECT_GT(ContentPosition().y, 100.0f) << "the fling carries on";
}

TEST_F(ScrollRectTest, AClampedFlingStopsExactlyAtTheEdgeWhereAnElasticOneOvershoots)
{
    struct Case
    {
        Movement movement;
        bool overshoots;
    };
    for (const Case& c : {Case{Movement::Elastic, true}, Case{Movement::Clamped, false}})
    {
        RectOf(*m_Content)->set_anchoredPosition(Vector2{0.0f, 0.0f});
        m_Scroll->set_movementType(c.movement);
        // At this speed a frame of 0.1 s covers well over the 800 units to the edge even after its
        // deceleration, so the edge is crossed within a single step.
        m_Scroll->set_velocity(Vector2{0.0f, 20000.0f});
        RunFrame(0.1);
        if (c.overshoots)
            EXPECT_GT(ContentPosition().y, 800.0f);
        else
            EXPECT_NEAR(ContentPosition().y, 800.0f, 1e-3f);
        // Two more seconds let the elastic case spring back; the clamped one has to stay where it
        // stopped.
        Frames(40, 0.05);
        EXPECT_NEAR(ContentPosition().y, 800.0f, 0.05f) << "movement " << int(c.movement);
        // Ends what is left of the motion before the next case puts the content back to the top.
        m_Scroll->StopMotion();
    }
}

TEST_F(ScrollRectTest, UnrestrictedReportsNormalisedPositionsOutsideZeroToOne)
{
    m_Scroll->set_movementType(Movement::Unrestricted);
    // Moves the content behind the scroll rect's back, so the frames have to notice the change and
    // report it.
    RectOf(*m_Content)->set_anchoredPosition(Vector2{0.0f, 1000.0f});
    Frames(3, 0.1);
    EXPECT_EQ(ContentPosition().y, 1000.0f);
    ASSERT_FALSE(ViewReports().empty());
    // The normalised y is 1 at the top and 0 at the bottom, so 1000 of 800 units gives 1 - 1.25 =
    // -0.25.
    EXPECT_NEAR(ViewReports().back().y, -0.25f, 1e-6f);
    EXPECT_EQ(ViewReports().size(), 1u) << "reported once, when it changed";
}

TEST_F(ScrollRectTest, AWheelTurnedAlongTheAxisThatCannotMoveScrollsTheOther)
{
    struct Case
    {
        bool horizontal, vertical;
        Vector2 wheel;
        float sensitivity;
        Vector2 expected;
    };
    // The wheel's y counts with its sign turned, as the last case shows: -2 moves the content to
    // 2. When only one axis can move, the larger component drives it. So (3, 1) at a sensitivity
    // of 10 scrolls by 3 * 10 = 30 vertically, (1, -3) keeps its own y and gives 3, and (0, 2) on
    // the horizontal axis gives -2.
    const Case cases[] = {
        {false, true, Vector2{3.0f, 0.0f}, 1.0f, Vector2{0.0f, 3.0f}},
        {false, true, Vector2{3.0f, 1.0f}, 10.0f, Vector2{0.0f, 30.0f}},
        {false, true, Vector2{1.0f, -3.0f}, 1.0f, Vector2{0.0f, 3.0f}},
        {true, false, Vector2{0.0f, 2.0f}, 1.0f, Vector2{-2.0f, 0.0f}},
        {true, true, Vector2{3.0f, -2.0f}, 1.0f, Vector2{3.0f, 2.0f}},
    };
    for (const Case& c : cases)
    {
        RectOf(*m_Content)->set_anchoredPosition(Vector2{0.0f, 0.0f});
        m_Scroll->set_horizontal(c.horizontal);
        m_Scroll->set_vertical(c.vertical);
        m_Scroll->set_scrollSensitivity(c.sensitivity);
        PointerEventData* wheel = PointerAt(10.0f, 10.0f);
        wheel->set_scrollDelta(c.wheel);
        // No frame runs between this call and the checks, so the spring cannot pull the content
        // back first.
        m_Scroll->OnScroll(wheel);
        EXPECT_FLOAT_EQ(ContentPosition().x, c.expected.x) << "wheel " << c.wheel.x << ", " << c.wheel.y;
        EXPECT_FLOAT_EQ(ContentPosition().y, c.expected.y) << "wheel " << c.wheel.x << ", " << c.wheel.y;
    }
}

TEST_F(ScrollRectTest, NormalisedChangesOfAHundredthOfAUnitOrLessMoveNothing)
{
    struct Case
    {
        float contentWidth;
        float expectedX;
    };
    // At a width of 402 the view hides 2 units, and 0.005 of them is a shift of 0.01, which the
    // dead band swallows. At 404 it hides 4, the shift is 0.02, and the content moves.
    for (const Case& c : {Case{402.0f, 0.0f}, Case{404.0f, -0.02f}})
    {
        RectOf(*m_Content)->set_anchoredPosition(Vector2{0.0f, 0.0f});
        RectOf(*m_Content)->set_sizeDelta(Vector2{c.contentWidth, 1200.0f});
        EXPECT_EQ(m_Scroll->get_horizontalNormalizedPosition(), 0.0f);
        m_Scroll->set_horizontalNormalizedPosition(0.005f);
        EXPECT_NEAR(ContentPosition().x, c.expectedX, 1e-4f) << "content width " << c.contentWidth;
    }

    // Unclamped: 1 puts the content's right edge at the view's, 2 one hidden width beyond.
    m_Scroll->set_horizontalNormalizedPosition(2.0f);
    // The last case left 4 units hidden across, so 2 moves the content left by 2 * 4 = 8 and the 1
    // below by 4. The vertical 0 below stands for the bottom, at 800.
    EXPECT_NEAR(ContentPosition().x, -8.0f, 1e-4f);
    m_Scroll->set_normalizedPosition(Vector2{1.0f, 0.0f});
    EXPECT_NEAR(ContentPosition().x, -4.0f, 1e-4f);
    EXPECT_NEAR(ContentPosition().y, 800.0f, 1e-3f);
}

TEST_F(ScrollRectTest, TheBarsFollowTheViewAndMoveIt)
{
    Scrollbar* bar = MakeBar("vertical", 400.0f, 0.0f, 20.0f, 400.0f);
    // In this direction the value 1 is the upper end, which matches a normalised position of 1 at
    // the top.
    bar->set_direction(Scrollbar::ScrollbarDirection::BottomToTop);
    m_Scroll->set_verticalScrollbar(bar);
    RunFrameRebuild();
    // The handle's size is the visible share of the content, one third here.
    EXPECT_NEAR(bar->get_size(), 400.0f / 1200.0f, 1e-6f);
    EXPECT_FLOAT_EQ(bar->get_value(), 1.0f) << "the content's top at the view's";

    // The change runs from the bar to the view this time: the value 0 has to bring the content to
    // its bottom.
    bar->set_value(0.0f);
    EXPECT_NEAR(ContentPosition().y, 800.0f, 1e-3f);

    // An elastic overshoot shrinks the handle.
    m_Scroll->set_inertia(false);
    // The content is already at its bottom, so dragging it up by a further 100 stretches it past
    // the edge. With inertia off, the handle's size reflects that stretch alone.
    PointerEventData* pointer = DragBy(Vector2{200.0f, 100.0f}, Vector2{200.0f, 200.0f});
    RunFrame(0.05);
    EXPECT_LT(bar->get_size(), 400.0f / 1200.0f - 0.01f);
    m_Scroll->OnEndDrag(pointer);

    // Replaced, the old bar no longer moves the view.
    m_Scroll->set_verticalScrollbar(nullptr);
    // Two seconds give the spring time to finish. Without them the content could still be moving,
    // and a change of position would say nothing about the bar.
    Frames(40, 0.05);
    const float resting = ContentPosition().y;
    bar->set_value(1.0f);
    EXPECT_EQ(ContentPosition().y, resting);
}

TEST_F(ScrollRectTest, AutoHideDeactivatesABarWhileTheContentFitsAndReactivatesIt)
{
    Scrollbar* bar = MakeBar("horizontal", 0.0f, -20.0f, 400.0f, 20.0f);
    m_Scroll->set_horizontalScrollbar(bar);
    m_Scroll->set_horizontalBarVisibility(Visibility::AutoHide);
    struct Case
    {
        float contentWidth;
        bool shown;
    };
    // The width 400.005 exceeds the view by less than a hundredth of a unit and must not bring up
    // the bar. The order matters too: 500 has to reactivate a bar that was hidden, and 380 has to
    // hide it again.
    for (const Case& c : {Case{400.0f, false}, Case{400.005f, false}, Case{500.0f, true}, Case{380.0f, false}})
    {
        SetContentSize(c.contentWidth, 1200.0f);
        Frames(2, 0.1);
        EXPECT_EQ(bar->get_gameObject()->get_activeSelf(), c.shown) << "content width " << c.contentWidth;
    }
}

TEST_F(ScrollRectTest, AutoHideAndExpandViewGivesTheRoomOfABarNotNeededBackToTheView)
{
    GameObject& viewport = MakeUIObject("viewport", m_ScrollObject);
    Stretch(viewport);
    // The content moves under the viewport with its local values kept, so it stays pinned to the
    // top left, now of the viewport.
    GetTransformOf(*m_Content)->SetParent(GetTransformOf(viewport), kTransformKeepLocalValues);
    Scrollbar* vertical = MakeBar("vertical", 380.0f, 0.0f, 20.0f, 400.0f);
    Scrollbar* horizontal = MakeBar("horizontal", 0.0f, 0.0f, 400.0f, 20.0f);
    m_Scroll->set_viewport(RectOf(viewport));
    m_Scroll->set_verticalScrollbar(vertical);
    m_Scroll->set_horizontalScrollbar(horizontal);
    m_Scroll->set_verticalBarVisibility(Visibility::AutoHideAndExpandView);
    m_Scroll->set_horizontalBarVisibility(Visibility::AutoHideAndExpandView);
    m_Scroll->set_verticalScrollbarSpacing(5.0f);
    m_Scroll->set_horizontalScrollbarSpacing(5.0f);

    struct Case
    {
        float contentWidth, contentHeight;
        Vector2 viewSizeDelta;
        float horizontalBarWidthDelta, verticalBarHeightDelta;
    };
    // A bar that is shown takes its thickness and the spacing, 20 + 5 = 25, which appears as a
    // sizeDelta of -25 on whatever is stretched along that axis. The bars were placed 400 long, so
    // an expected 0 means that the scroll rect has anchored them to stretch. In the last case 390
    // fits into 400 but not into the 375 that the vertical bar leaves.
    const Case cases[] = {
        {300.0f, 1200.0f, Vector2{-25.0f, 0.0f}, -25.0f, 0.0f},
        {300.0f, 300.0f, Vector2{0.0f, 0.0f}, 0.0f, 0.0f},
        {500.0f, 1200.0f, Vector2{-25.0f, -25.0f}, -25.0f, -25.0f},
        // Only as wide as the view: the vertical bar's room makes the horizontal one needed.
        {390.0f, 1200.0f, Vector2{-25.0f, -25.0f}, -25.0f, -25.0f},
    };
    for (const Case& c : cases)
    {
        SetContentSize(c.contentWidth, c.contentHeight);
        SCOPED_TRACE(testing::Message() << "content " << c.contentWidth << " x " << c.contentHeight);
        const Vector2 view = RectOf(viewport)->get_sizeDelta();
        EXPECT_EQ(view.x, c.viewSizeDelta.x);
        EXPECT_EQ(view.y, c.viewSizeDelta.y);
        EXPECT_EQ(BarRect(horizontal)->get_sizeDelta().x, c.horizontalBarWidthDelta);
        EXPECT_EQ(BarRect(vertical)->get_sizeDelta().y, c.verticalBarHeightDelta);
    }
}

TEST_F(ScrollRectTest, AViewportSetAtRunTimeIsTheRectTheContentScrollsAgainst)
{
    // The own rect served as the view so far; the new, smaller viewport replaces it.
    Frames(2, 0.1);
    GameObject& viewport = MakeUIObject("viewport", m_ScrollObject);
    // The viewport covers 100 to 300 on both axes, so its top is 100 below the old view's. The
    // content stays a child of the scroll object, and its position therefore still counts from the
    // old top.
    PlaceAt(viewport, 100.0f, 100.0f, 200.0f, 200.0f);
    m_Scroll->set_viewport(RectOf(viewport));
    EXPECT_EQ(m_Scroll->get_viewRect(), RectOf(viewport));

    m_Scroll->set_verticalNormalizedPosition(0.0f);
    // Compared in world space because the two rects have different pivots and anchors; the
    // normalised 0 means that their lower edges meet.
    EXPECT_NEAR(WorldBottomOf(*m_Content), WorldBottomOf(viewport), 1e-3f);

    // A spring pulls the content's top back to the new view's top (100 below the old one's).
    RectOf(*m_Content)->set_anchoredPosition(Vector2{0.0f, -150.0f});
    // At -150 the content's top hangs 50 below the viewport's, and three seconds are enough for
    // the spring to close that gap.
    Frames(60, 0.05);
    EXPECT_NEAR(ContentPosition().y, -100.0f, 0.05f) << "the content's top at the viewport's";
}

TEST_F(ScrollRectTest, WithoutContentNothingMovesAndTheNormalisedSetterRaises)
{
    m_Scroll->set_content(nullptr);
    // The whole course of a drag, the wheel and the frames have to pass without content. The old
    // content object still exists, so its unchanged position shows that nothing reached it.
    PointerEventData* pointer = DragBy(Vector2{200.0f, 200.0f}, Vector2{200.0f, 100.0f});
    pointer->set_scrollDelta(Vector2{0.0f, 5.0f});
    m_Scroll->OnScroll(pointer);
    m_Scroll->OnEndDrag(pointer);
    Frames(2, 0.1);
    EXPECT_EQ(ContentPosition().y, 0.0f);
    EXPECT_EQ(m_Scroll->get_verticalNormalizedPosition(), 0.0f);

    std::string raised;
    try
    {
        m_Scroll->set_verticalNormalizedPosition(0.5f);
    }
    catch (const xelcor::ManagedException& exception)
    {
        // Only the class name is kept. If nothing is raised the string stays empty and the
        // comparison below fails.
        raised = exception.Exception()->klass->name;
    }
    EXPECT_EQ(raised, "NullReferenceException");
}
}
