// The scrollbar over a real canvas: its steps and their reports, the handle's anchors in each
// direction, drags with the grab point, the page repeat of a press beside the handle, moves along
// and across its axis, and the direction change that transposes or mirrors its own rect.

#include <gtest/gtest.h>

#include "Managed/EngineAPI/Components/RectTransform.h"
#include "Managed/EngineAPI/Events/EventAction.h"
#include "Managed/UIEventsControls/Controls/Scrollbar.h"
#include "Managed/UIEventsControls/EventData/AxisEventData.h"
#include "Managed/UIEventsControls/EventData/PointerEventData.h"
#include "Managed/UIEventsControls/EventSystem/EventSystem.h"
#include "Tests/UIDrawing/ScrollFixtures.h"

namespace
{
using OrvexEngine::Vector2;
using OrvexEngine::EventSystems::AxisEventData;
using OrvexEngine::EventSystems::MoveDirection;
using OrvexEngine::EventSystems::PointerEventData;
using OrvexEngine::UI::Scrollbar;
using Direction = Scrollbar::ScrollbarDirection;
using ScrollFixtures::BarReports;

class ScrollbarTest : public ScrollTest
{
protected:
    // A bar of 200 x 20 at (100, 100) whose sliding area fills it; the handle fills the span its
    // anchors give.
    void SetUp() override
    {
        ScrollTest::SetUp();
        m_BarObject = &MakeUIObject("bar", m_Canvas);
        PlaceAt(*m_BarObject, 100.0f, 100.0f, 200.0f, 20.0f);
        m_Area = &MakeUIObject("area", m_BarObject);
        Stretch(*m_Area);
        m_Handle = &MakeUIObject("handle", m_Area);
        Stretch(*m_Handle);
        m_Bar = Add<Scrollbar>(*m_BarObject);
        m_Bar->set_handleRect(RectOf(*m_Handle));
        m_Bar->get_onValueChanged()->AddListener(
            OrvexEngine::Events::EventAction<float>::Create<&ScrollFixtures::ValueRecorder::BarMoved>(ScrollFixtures::NewRecorder()));
    }

    // A pointer at the point of the sliding area, in its own space (x from -100 to 100).
    PointerEventData* PointerOnArea(float x) { return PointerAtPoint(*m_Area, Vector2{x, 0.0f}); }
    PointerEventData* PointerAtPoint(GameObject& object, Vector2 local)
    {
        const Vector2 screen = ScreenPointOf(object, local);
        return PointerAt(screen.x, screen.y);
    }

    std::vector<float> TakeReports()
    {
        std::vector<float> reports = BarReports();
        BarReports().clear();
        return reports;
    }

    void NextFrame()
    {
        RunFrame(0.02);
        EndFrame();
    }

    GameObject* m_BarObject = nullptr;
    GameObject* m_Area = nullptr;
    GameObject* m_Handle = nullptr;
    Scrollbar* m_Bar = nullptr;
};

TEST_F(ScrollbarTest, AValueBetweenStepsIsStoredAsGivenAndReportsItsStepEveryTime)
{
    m_Bar->set_numberOfSteps(5);
    TakeReports();
    m_Bar->set_value(0.3f);
    m_Bar->set_value(0.3f);
    EXPECT_FLOAT_EQ(m_Bar->m_Value, 0.3f);
    EXPECT_FLOAT_EQ(m_Bar->get_value(), 0.25f);
    EXPECT_EQ(TakeReports(), (std::vector<float>{0.25f, 0.25f})) << "the stored 0.3 differs from the reported 0.25";

    m_Bar->set_value(0.25f);
    m_Bar->set_value(0.25f);
    EXPECT_EQ(TakeReports(), (std::vector<float>{0.25f}));
    EXPECT_FLOAT_EQ(m_Bar->get_keyStep(), 0.25f);

    // New steps re-report a stored value that falls between them; out of range clamps.
    m_Bar->set_numberOfSteps(0);
    m_Bar->set_value(0.3f);
    TakeReports();
    m_Bar->set_numberOfSteps(3);
    EXPECT_EQ(TakeReports(), (std::vector<float>{0.5f}));
    m_Bar->set_value(1.5f);
    EXPECT_FLOAT_EQ(m_Bar->get_value(), 1.0f);
    m_Bar->set_size(-2.0f);
    EXPECT_FLOAT_EQ(m_Bar->get_size(), 0.0f);

    // A stored value out of range is brought into range silently when the bar is enabled.
    m_Bar->set_enabled(false);
    m_Bar->m_Value = -3.0f;
    TakeReports();
    m_Bar->set_enabled(true);
    EXPECT_FLOAT_EQ(m_Bar->m_Value, 0.0f);
    EXPECT_EQ(TakeReports(), std::vector<float>{});
}

TEST_F(ScrollbarTest, TheHandleSpansItsSizeAtTheValueOnTheAxisAndTheWholeCrossAxis)
{
    struct Case
    {
        Direction direction;
        float value, size;
        float axisMin, axisMax;
    };
    const Case cases[] = {
        {Direction::LeftToRight, 1.0f, 0.2f, 0.8f, 1.0f}, {Direction::RightToLeft, 1.0f, 0.2f, 0.0f, 0.2f},
        {Direction::BottomToTop, 1.0f, 0.2f, 0.8f, 1.0f}, {Direction::TopToBottom, 1.0f, 0.2f, 0.0f, 0.2f},
        {Direction::LeftToRight, 0.5f, 0.5f, 0.25f, 0.75f}, {Direction::TopToBottom, 0.0f, 0.25f, 0.75f, 1.0f},
    };
    OrvexEngine::RectTransform* handle = RectOf(*m_Handle);
    for (const Case& c : cases)
    {
        m_Bar->set_direction(c.direction);
        m_Bar->set_size(c.size);
        m_Bar->set_value(c.value);
        const bool vertical = c.direction == Direction::BottomToTop || c.direction == Direction::TopToBottom;
        const Vector2 min = handle->get_anchorMin();
        const Vector2 max = handle->get_anchorMax();
        SCOPED_TRACE(testing::Message() << "direction " << int(c.direction) << " value " << c.value << " size " << c.size);
        EXPECT_NEAR(vertical ? min.y : min.x, c.axisMin, 1e-6f);
        EXPECT_NEAR(vertical ? max.y : max.x, c.axisMax, 1e-6f);
        EXPECT_EQ(vertical ? min.x : min.y, 0.0f);
        EXPECT_EQ(vertical ? max.x : max.y, 1.0f);
    }
}

TEST_F(ScrollbarTest, ADragPlacesTheHandleWhereItWasGrabbedAndABarWithNoRoomIgnoresIt)
{
    // The handle is 40 wide (size 0.2 of 200), so 160 units of travel; grabbed 10 right of its
    // centre and dragged to -10, its centre goes to -20 and its left edge 60 from the area's.
    struct Case
    {
        Direction direction;
        float expected;
    };
    for (const Case& c : {Case{Direction::LeftToRight, 0.375f}, Case{Direction::RightToLeft, 0.625f}})
    {
        m_Bar->set_direction(c.direction);
        m_Bar->set_value(0.0f);
        PointerEventData* pointer = PointerAtPoint(*m_Handle, Vector2{10.0f, 0.0f});
        m_Bar->OnInitializePotentialDrag(pointer);
        EXPECT_FALSE(pointer->get_useDragThreshold());
        m_Bar->OnBeginDrag(pointer);
        EXPECT_NEAR(m_Bar->m_GrabOffset.x, 10.0f, 1e-4f);
        pointer->set_position(PointerOnArea(-10.0f)->get_position());
        m_Bar->OnDrag(pointer);
        EXPECT_NEAR(m_Bar->get_value(), c.expected, 1e-5f) << "direction " << int(c.direction);
    }

    m_Bar->set_size(1.0f);
    TakeReports();
    PointerEventData* pointer = PointerOnArea(50.0f);
    m_Bar->OnBeginDrag(pointer);
    m_Bar->OnDrag(pointer);
    EXPECT_EQ(TakeReports(), std::vector<float>{});

    // Only the left button drags.
    m_Bar->set_size(0.2f);
    pointer->set_button(OrvexEngine::EventSystems::InputButton::Right);
    m_Bar->OnDrag(pointer);
    EXPECT_EQ(TakeReports(), std::vector<float>{});
}

TEST_F(ScrollbarTest, APressBesideTheHandlePagesEveryFrameUntilTheHandleReachesThePointer)
{
    // The pointer sits at 0.95 of the area: the handle (0.2 of it) covers it from value 1.
    m_Bar->OnPointerDown(PointerOnArea(90.0f));
    EXPECT_EQ(BarReports().size(), 1u) << "the first page comes with the press";
    for (int frame = 0; frame < 6; ++frame)
        NextFrame();
    const std::vector<float> reports = TakeReports();
    ASSERT_EQ(reports.size(), 5u);
    for (size_t i = 0; i < reports.size(); ++i)
        EXPECT_NEAR(reports[i], 0.2f * float(i + 1), 1e-5f);
    m_Bar->OnPointerUp(PointerOnArea(90.0f));
    NextFrame();

    // Left of the handle it pages down; the release ends the paging.
    m_Bar->OnPointerDown(PointerOnArea(-90.0f));
    NextFrame();
    m_Bar->OnPointerUp(PointerOnArea(-90.0f));
    NextFrame();
    NextFrame();
    const std::vector<float> down = TakeReports();
    ASSERT_EQ(down.size(), 2u);
    EXPECT_NEAR(down[1], 0.6f, 1e-5f);
}

TEST_F(ScrollbarTest, ABeginningDragOrADisabledBarEndsThePaging)
{
    m_Bar->OnPointerDown(PointerOnArea(90.0f));
    m_Bar->OnBeginDrag(PointerOnArea(90.0f));
    NextFrame();
    NextFrame();
    EXPECT_EQ(TakeReports().size(), 1u);

    // A bar disabled while pressed never gets the release; it must not go on paging.
    m_Bar->set_value(0.0f);
    TakeReports();
    m_Bar->OnPointerDown(PointerOnArea(90.0f));
    m_Bar->set_enabled(false);
    NextFrame();
    NextFrame();
    EXPECT_EQ(TakeReports().size(), 1u);
}

TEST_F(ScrollbarTest, MovesAlongTheAxisStepTheValueAndAcrossItNavigate)
{
    struct Case
    {
        Direction direction;
        MoveDirection move;
        float expected;
    };
    const Case cases[] = {
        {Direction::LeftToRight, MoveDirection::Left, 0.4f},  {Direction::LeftToRight, MoveDirection::Right, 0.6f},
        {Direction::RightToLeft, MoveDirection::Left, 0.6f},  {Direction::RightToLeft, MoveDirection::Right, 0.4f},
        {Direction::BottomToTop, MoveDirection::Up, 0.6f},    {Direction::BottomToTop, MoveDirection::Down, 0.4f},
        {Direction::TopToBottom, MoveDirection::Up, 0.4f},    {Direction::TopToBottom, MoveDirection::Down, 0.6f},
        {Direction::BottomToTop, MoveDirection::Left, 0.5f},  {Direction::LeftToRight, MoveDirection::Up, 0.5f},
    };
    AxisEventData* move = AxisEventData::New(m_EventSystem);
    for (const Case& c : cases)
    {
        m_Bar->set_direction(c.direction);
        m_Bar->set_value(0.5f);
        move->set_moveDir(c.move);
        m_Bar->OnMove(move);
        EXPECT_NEAR(m_Bar->get_value(), c.expected, 1e-6f) << "direction " << int(c.direction) << " move " << int(c.move);
    }

    // Across the axis the selection moves to the neighbour.
    GameObject& neighbour = MakeUIObject("neighbour", m_Canvas);
    PlaceAt(neighbour, 20.0f, 100.0f, 20.0f, 20.0f);
    auto* left = Add<OrvexEngine::UI::Selectable>(neighbour);
    m_Bar->set_direction(Direction::BottomToTop);
    m_EventSystem->SetSelectedGameObject(m_Bar->get_gameObject());
    move->set_moveDir(MoveDirection::Left);
    m_Bar->OnMove(move);
    EXPECT_EQ(m_EventSystem->get_currentSelectedGameObject(), left->get_gameObject());
    EXPECT_FLOAT_EQ(m_Bar->get_value(), 0.5f);
}

TEST_F(ScrollbarTest, SettingTheDirectionWithItsLayoutTransposesOrMirrorsTheBarsRect)
{
    OrvexEngine::RectTransform* rect = RectOf(*m_BarObject);
    m_Bar->SetDirection(Direction::BottomToTop, true);
    EXPECT_EQ(rect->get_sizeDelta().x, 20.0f);
    EXPECT_EQ(rect->get_sizeDelta().y, 200.0f);

    rect->set_pivot(Vector2{0.25f, 0.0f});
    m_Bar->SetDirection(Direction::TopToBottom, true);
    EXPECT_FLOAT_EQ(rect->get_pivot().y, 1.0f) << "mirrored on the vertical axis";
    EXPECT_FLOAT_EQ(rect->get_pivot().x, 0.25f);

    m_Bar->SetDirection(Direction::LeftToRight, false);
    EXPECT_EQ(rect->get_sizeDelta().x, 20.0f) << "without its layout only the direction changes";
    EXPECT_EQ(m_Bar->get_direction(), Direction::LeftToRight);
}
}
