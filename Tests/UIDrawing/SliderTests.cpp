// The slider over a real canvas: presses and drags along each direction (whole numbers rounded
// half to even), the handle's grab point, the anchors and fill amount its parts are driven to,
// navigation moves along and across its axis, and stored values constrained on enable.

#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "Managed/EngineAPI/Components/RectTransform.h"
#include "Managed/EngineAPI/Events/EventAction.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Managed/UIEventsControls/Controls/Slider.h"
#include "Managed/UIEventsControls/EventData/AxisEventData.h"
#include "Managed/UIEventsControls/EventData/PointerEventData.h"
#include "Managed/UIEventsControls/EventSystem/EventSystem.h"
#include "Managed/UIGraphicsLayout/Images/Image.h"
#include "Managed/UIGraphicsLayout/Rebuild/CanvasUpdateRegistry.h"
#include "Managed/UIGraphicsLayout/Tests/GraphicsLayoutFixtures.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Tests/UIDrawing/FloatEventLog.h"
#include "Tests/UIDrawing/UIDrawingWorld.h"

namespace SliderTestFixtures
{
// A slider whose assignments (value, notify) are recorded before the slider's own runs.
struct AssignRecordingSlider : OrvexEngine::UI::Slider
{
    XELCOR_MANAGED_CLASS();
    void _ctor() { Slider::_ctor(); }
    void Assign(float input, bool notify);
    static std::vector<std::pair<float, bool>>& Calls();
};

// The list is a function-local static, so it outlives a single test and is shared by every slider
// of this type. A test has to clear it before it counts calls.
std::vector<std::pair<float, bool>>& AssignRecordingSlider::Calls()
{
    static std::vector<std::pair<float, bool>> calls;
    return calls;
}

void AssignRecordingSlider::Assign(float input, bool notify)
{
    // The input is stored as the caller gave it, before the base method constrains it. That is why
    // a maximum lowered to 0.5 shows up here as 0.65 while the slider's value ends at 0.5.
    Calls().emplace_back(input, notify);
    Slider::Assign(input, notify);
}
}

XELCOR_DEFINE_CLASS(SliderTestFixtures::AssignRecordingSlider, GraphicsLayoutFixtures::kImage, "SliderTestFixtures",
                    "AssignRecordingSlider", OrvexEngine::UI::Slider)
{
    using S = SliderTestFixtures::AssignRecordingSlider;
    c.Flags(kTypeAttributePublic);
    c.Constructor<&S::_ctor>();
    // The cast gives the template one exact member pointer type, (float, bool), so the entry stays
    // tied to that signature and stops compiling if the method's parameters change.
    c.Virtual<static_cast<void (S::*)(float, bool)>(&S::Assign)>("Assign", kMethodFamily);
}

namespace
{
using GraphicsLayoutFixtures::PlainGraphic;
using OrvexEngine::RectTransform;
using OrvexEngine::Vector2;
using OrvexEngine::Vector3;
using OrvexEngine::EventSystems::AxisEventData;
using OrvexEngine::EventSystems::EventSystem;
using OrvexEngine::EventSystems::InputButton;
using OrvexEngine::EventSystems::MoveDirection;
using OrvexEngine::EventSystems::PointerEventData;
using OrvexEngine::UI::Image;
using OrvexEngine::UI::Selectable;
using OrvexEngine::UI::Slider;
using UIDrawingFixtures::FloatEventLog;
using Direction = OrvexEngine::UI::Slider::SliderDirection;
using Values = std::vector<float>;

// With a track of 200, a fraction converts easily to units: 0.25 is 50 units and 5 units are
// 0.025. The handle reaches 10 units to either side of its middle, so a press 5 units off still
// lands on it.
constexpr float kTrackLength = 200.0f;
constexpr float kTrackThickness = 20.0f;
constexpr float kHandleLength = 20.0f;

const char* NameOf(Direction direction)
{
    switch (direction)
    {
        case Direction::LeftToRight: return "LeftToRight";
        case Direction::RightToLeft: return "RightToLeft";
        case Direction::BottomToTop: return "BottomToTop";
        default: return "TopToBottom";
    }
}

// Relies on the order of the enum: the two horizontal directions must keep the values 0 and 1, and
// the vertical ones must follow them.
int AxisOf(Direction direction) { return int(direction) < 2 ? 0 : 1; }

// Turns a vector into a pair so that one EXPECT_EQ compares both coordinates exactly and prints
// them when they differ.
std::pair<float, float> XY(Vector2 v) { return {v.x, v.y}; }

class SliderTest : public UIDrawingTest
{
protected:
    void SetUp() override
    {
        UIDrawingTest::SetUp();
        // The event log is static and may still hold what an earlier test left, so it is emptied
        // before anything here can raise an event.
        FloatEventLog::Values().clear();
        OrvexEngine::UI::CanvasUpdateRegistry::get_instance();
        m_Canvas = &MakeCanvas("canvas");
        m_EventSystem = Add<EventSystem>(MakeUIObject("events", m_Canvas));
    }

    // Makes the object's rectangle equal its parent's: the anchors sit on the parent's corners,
    // and a zero size delta adds nothing to the span between them. The areas therefore follow the
    // track whether it lies or stands.
    static void Stretch(GameObject& object)
    {
        RectTransform* rect = RectOf(object);
        rect->set_anchorMin(Vector2{0.0f, 0.0f});
        rect->set_anchorMax(Vector2{1.0f, 1.0f});
        rect->set_anchoredPosition(Vector2{0.0f, 0.0f});
        rect->set_sizeDelta(Vector2{0.0f, 0.0f});
    }

    // A slider whose track (200 long, 20 thick, centred at (x, y) of the canvas) holds a fill area
    // and a handle area that both cover it; the fill is an image, the handle 20 long on the axis.
    template <class T = Slider>
    T* MakeSlider(Direction direction, float x = 0.0f, float y = 0.0f, bool active = true)
    {
        GameObject& root = MakeUIObject("slider", m_Canvas);
        // Deactivated before the component is added, so the slider is not enabled while the test
        // is still writing its fields. The test's own SetActive(true) is then what enables it for
        // the first time.
        if (!active)
            root.SetActive(false);
        const bool horizontal = AxisOf(direction) == 0;
        SetCentredSize(root, horizontal ? kTrackLength : kTrackThickness, horizontal ? kTrackThickness : kTrackLength);
        RectOf(root)->set_anchoredPosition(Vector2{x, y});
        GameObject& fillArea = MakeUIObject("fill area", &root);
        Stretch(fillArea);
        GameObject& fill = MakeUIObject("fill", &fillArea);
        Add<Image>(fill);
        Stretch(fill);
        GameObject& handleArea = MakeUIObject("handle area", &root);
        Stretch(handleArea);
        GameObject& handle = MakeUIObject("handle", &handleArea);
        Add<PlainGraphic>(handle);
        RectOf(handle)->set_pivot(Vector2{0.5f, 0.5f});
        RectOf(handle)->set_anchoredPosition(Vector2{0.0f, 0.0f});
        // Along the axis both handle anchors meet at one point, so the size delta is the whole
        // length there. Across the axis the anchors span the area, so zero means full thickness.
        RectOf(handle)->set_sizeDelta(horizontal ? Vector2{kHandleLength, 0.0f} : Vector2{0.0f, kHandleLength});

        // On an active object this enables the slider at once, while its fill and handle
        // references are still unset.
        auto* slider = Add<T>(root);
        slider->m_Direction = direction;
        slider->m_FillRect = RectOf(fill);
        slider->m_HandleRect = RectOf(handle);
        if (active)
        {
            // The references were assigned after enabling, so the parts are looked up and placed
            // by hand, in that order, because placing works on what was looked up. An inactive
            // slider gets this when the test activates it.
            slider->CacheParts();
            slider->PlaceParts();
        }
        // Added last, so the log holds nothing from the building of the slider.
        slider->get_onValueChanged()->AddListener(FloatEventLog::Listener());
        return slider;
    }

    // The screen point at the fraction of the slider's handle area along its axis, across its
    // middle. Without an event camera a screen point is the world point under it.
    static Vector2 ScreenPointAlong(Slider* slider, float fraction)
    {
        // The handle area is a cached field, so the slider must have been through CacheParts
        // before a point can be asked for.
        RectTransform* area = slider->m_HandleArea;
        const OrvexEngine::Rect r = area->get_rect();
        const bool horizontal = AxisOf(slider->m_Direction) == 0;
        // The fraction counts from the left or bottom edge whatever the slider's direction, so a
        // reversed slider reads 0.3 as 0.7. It is not limited to 0..1: 1.5 gives a point 100 units
        // beyond the far end.
        const Vector3 local{r.m_XMin + r.m_Width * (horizontal ? fraction : 0.5f), r.m_YMin + r.m_Height * (horizontal ? 0.5f : fraction),
                            0.0f};
        const Vector3 world = area->TransformPoint(local);
        return Vector2{world.x, world.y};
    }

    // Makes a new event per call. A press and a later drag therefore share nothing but what the
    // slider itself remembers, such as its grab offset.
    PointerEventData* PointerAt(Vector2 position, InputButton button = InputButton::Left)
    {
        PointerEventData* data = PointerEventData::New(m_EventSystem);
        data->set_button(button);
        data->set_position(position);
        return data;
    }

    AxisEventData* Move(MoveDirection direction)
    {
        AxisEventData* data = AxisEventData::New(m_EventSystem);
        data->set_moveDir(direction);
        return data;
    }

    GameObject* m_Canvas = nullptr;
    EventSystem* m_EventSystem = nullptr;
};

TEST_F(SliderTest, APressOnTheTrackJumpsToItsFractionInTheSlidersDirection)
{
    struct Case
    {
        Direction direction;
        bool wholeNumbers;
        float maxValue;
        float fraction;
        float expected;
    };
    // The expected value is the fraction times the maximum, taken from the other end in the
    // reversed directions: 0.3 from the right is 1 - 0.3 = 0.7. All points lie well clear of the
    // handle, which rests at the start with the value 0 and covers 10 units of the track, so no
    // press counts as a grab.
    const Case kCases[] = {
        {Direction::LeftToRight, true, 10.0f, 0.25f, 2.0f},   // 2.5 rounds half to even
        {Direction::LeftToRight, true, 10.0f, 0.75f, 8.0f},   // 7.5 rounds half to even
        {Direction::LeftToRight, false, 1.0f, 0.3f, 0.3f},
        {Direction::RightToLeft, false, 1.0f, 0.3f, 0.7f},
        {Direction::BottomToTop, true, 10.0f, 0.25f, 2.0f},
        {Direction::TopToBottom, false, 1.0f, 0.2f, 0.8f},
    };
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(std::string(NameOf(c.direction)) + " at " + std::to_string(c.fraction));
        Slider* slider = MakeSlider(c.direction);
        // The value is still 0 here, which fits both ranges and is already whole, so neither
        // setter raises an event and the single one expected below belongs to the press.
        slider->set_maxValue(c.maxValue);
        slider->set_wholeNumbers(c.wholeNumbers);
        slider->OnPointerDown(PointerAt(ScreenPointAlong(slider, c.fraction)));
        EXPECT_NEAR(slider->get_value(), c.expected, 1e-5f);
        const Values told = FloatEventLog::Take();
        ASSERT_EQ(told.size(), 1u);
        EXPECT_NEAR(told[0], c.expected, 1e-5f);
        EXPECT_EQ(m_EventSystem->get_currentSelectedGameObject(), slider->get_gameObject()) << "the press selects the slider";
        // The slider's object stays on the canvas, and the next case builds another in the same
        // place, so this one is taken out of use first.
        slider->set_enabled(false);
    }
}

TEST_F(SliderTest, DragsFollowThePointerFromWhereTheHandleWasGrabbed)
{
    Slider* slider = MakeSlider(Direction::LeftToRight);
    slider->set_wholeNumbers(true);
    slider->set_maxValue(10.0f);
    // No press came before this drag, so the grab offset is still zero and the value is read right
    // under the pointer: 7.5 rounds to 8, and the next drag's 2.5 rounds to 2.
    slider->OnDrag(PointerAt(ScreenPointAlong(slider, 0.75f)));
    EXPECT_EQ(slider->get_value(), 8.0f);
    slider->OnDrag(PointerAt(ScreenPointAlong(slider, 0.25f)));
    EXPECT_EQ(slider->get_value(), 2.0f);
    EXPECT_EQ(FloatEventLog::Take(), (Values{8.0f, 2.0f}));

    // Grabbed 5 units right of the handle's middle (at 0.5): the press leaves the value, and the
    // drag keeps the handle 5 units left of the pointer.
    slider->set_wholeNumbers(false);
    slider->set_maxValue(1.0f);
    slider->set_value(0.5f);
    // Lowering the maximum to 1 constrained the value from 2 to 1, and setting 0.5 moved it once
    // more. Those events are dropped so that the count below covers the press and the drag alone.
    FloatEventLog::Take();
    const float grabOffset = 5.0f / kTrackLength;
    slider->OnPointerDown(PointerAt(ScreenPointAlong(slider, 0.5f + grabOffset)));
    // A jump to the pointer would have given 0.525; a press on the handle records the offset
    // instead.
    EXPECT_FLOAT_EQ(slider->get_value(), 0.5f);
    EXPECT_NEAR(slider->m_GrabOffset.x, 5.0f, 1e-4f);
    // The pointer is at 0.775 of the track, 155 units along. Taking off the 5 units of the grab
    // leaves 150, which is 0.75.
    slider->OnDrag(PointerAt(ScreenPointAlong(slider, 0.75f + grabOffset)));
    EXPECT_NEAR(slider->get_value(), 0.75f, 1e-5f);
    // The one event is the drag's, so the press on the handle told nothing.
    EXPECT_EQ(FloatEventLog::Take().size(), 1u);

    // Beyond the track's ends the value stops at the range's ends.
    slider->OnDrag(PointerAt(ScreenPointAlong(slider, 1.5f)));
    EXPECT_EQ(slider->get_value(), 1.0f);
}

TEST_F(SliderTest, OnlyTheLeftButtonOfAUsableSliderMovesIt)
{
    Slider* slider = MakeSlider(Direction::LeftToRight);
    const Vector2 point = ScreenPointAlong(slider, 0.6f);
    // The two conditions are tried apart: first the wrong buttons on a usable slider, then the
    // left button on one that is not interactable. If either got through, the value would become
    // 0.6.
    slider->OnPointerDown(PointerAt(point, InputButton::Right));
    slider->OnDrag(PointerAt(point, InputButton::Middle));
    slider->set_interactable(false);
    slider->OnPointerDown(PointerAt(point));
    slider->OnDrag(PointerAt(point));
    EXPECT_EQ(slider->get_value(), 0.0f);
    EXPECT_EQ(FloatEventLog::Take(), Values{});

    PointerEventData* potential = PointerAt(point);
    // Checked beforehand to show that a new event starts with the threshold on, so the later false
    // comes from the slider's handler.
    EXPECT_TRUE(potential->get_useDragThreshold());
    slider->OnInitializePotentialDrag(potential);
    EXPECT_FALSE(potential->get_useDragThreshold()) << "a slider's drag starts at once";
}

TEST_F(SliderTest, TheFillAndTheHandleAnchorsShowTheValueAlongTheAxis)
{
    struct Case
    {
        Direction direction;
        Vector2 fillMin, fillMax, handleMin, handleMax;
    };
    // The fill runs from the slider's start to the value, and the handle's two anchors meet at the
    // value; across the axis both span 0 to 1. Reversed directions measure from the far end: 0.3
    // from the right is at 0.7, so the fill covers 0.7 to 1.
    const Case kCases[] = {
        {Direction::LeftToRight, {0.0f, 0.0f}, {0.3f, 1.0f}, {0.3f, 0.0f}, {0.3f, 1.0f}},
        {Direction::RightToLeft, {0.7f, 0.0f}, {1.0f, 1.0f}, {0.7f, 0.0f}, {0.7f, 1.0f}},
        {Direction::BottomToTop, {0.0f, 0.0f}, {1.0f, 0.3f}, {0.0f, 0.3f}, {1.0f, 0.3f}},
        {Direction::TopToBottom, {0.0f, 0.7f}, {1.0f, 1.0f}, {0.0f, 0.7f}, {1.0f, 0.7f}},
    };
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(NameOf(c.direction));
        Slider* slider = MakeSlider(c.direction);
        slider->set_value(0.3f);
        RectTransform* fill = slider->get_fillRect();
        RectTransform* handle = slider->get_handleRect();
        for (auto [shown, expected] : {std::pair{fill->get_anchorMin(), c.fillMin}, std::pair{fill->get_anchorMax(), c.fillMax},
                                       std::pair{handle->get_anchorMin(), c.handleMin}, std::pair{handle->get_anchorMax(), c.handleMax}})
        {
            EXPECT_NEAR(shown.x, expected.x, 1e-6f);
            EXPECT_NEAR(shown.y, expected.y, 1e-6f);
        }
        slider->set_enabled(false);
    }
}

TEST_F(SliderTest, AFilledFillImageKeepsItsAnchorsAndFollowsWithItsFillAmount)
{
    Slider* slider = MakeSlider(Direction::RightToLeft);
    // The field holds the image found by CacheParts under another pointer type, hence the cast.
    // The null check has to stop the test, since the lines below use the pointer.
    auto* image = reinterpret_cast<Image*>(slider->m_FillImage);
    ASSERT_NE(image, nullptr);
    // The type changes after the parts were cached, yet the next value already goes to the fill
    // amount, so the slider looks at the type when it places its parts.
    image->set_type(Image::Type::Filled);
    slider->set_value(0.3f);
    EXPECT_FLOAT_EQ(image->get_fillAmount(), 0.3f);
    slider->set_value(0.6f);
    EXPECT_FLOAT_EQ(image->get_fillAmount(), 0.6f);
    // A plain fill at 0.6 in this direction would begin at 0.4. The full span shows that the
    // anchors of a filled image do not carry the value.
    EXPECT_EQ(XY(slider->get_fillRect()->get_anchorMin()), std::pair(0.0f, 0.0f));
    EXPECT_EQ(XY(slider->get_fillRect()->get_anchorMax()), std::pair(1.0f, 1.0f));
    // Measured from the right end: 1 - 0.6 = 0.4.
    EXPECT_FLOAT_EQ(slider->get_handleRect()->get_anchorMin().x, 0.4f) << "the handle still moves";
}

TEST_F(SliderTest, AnEmptyRangeHasNormalizedValueZeroAndTheHandleAtTheStart)
{
    Slider* slider = MakeSlider(Direction::LeftToRight);
    slider->set_value(0.5f);
    // For a moment the minimum 2 is above the maximum 1, until the next line closes the range at
    // 2. The value goes from 0.5 to 2 in the process, and this is told once.
    slider->set_minValue(2.0f);
    slider->set_maxValue(2.0f);
    EXPECT_EQ(slider->get_value(), 2.0f);
    // With minimum and maximum equal, value minus minimum over the range's length would be 0 / 0,
    // so zero has to be a case of its own; otherwise a NaN would reach the anchors.
    EXPECT_EQ(slider->get_normalizedValue(), 0.0f);
    EXPECT_EQ(slider->get_handleRect()->get_anchorMin().x, 0.0f);
    EXPECT_EQ(slider->get_fillRect()->get_anchorMax().x, 0.0f);
    EXPECT_EQ(FloatEventLog::Take(), (Values{0.5f, 2.0f}));
    slider->OnPointerDown(PointerAt(ScreenPointAlong(slider, 0.8f)));
    EXPECT_EQ(slider->get_value(), 2.0f);
    EXPECT_EQ(FloatEventLog::Take(), Values{}) << "nothing changes, nothing is told";
}

TEST_F(SliderTest, ChangingTheRangeReconstrainsTheValueAndTellsIt)
{
    Slider* slider = MakeSlider(Direction::LeftToRight);
    slider->set_value(0.8f);
    slider->set_maxValue(0.5f);
    EXPECT_EQ(slider->get_value(), 0.5f);
    // Neither this nor the next line changes anything, and widening the range to 4 leaves 0.5
    // valid, so the log gets no entry from these three calls.
    slider->set_maxValue(0.5f);
    slider->set_value(0.5f);
    slider->set_maxValue(4.0f);
    slider->set_wholeNumbers(true);
    EXPECT_EQ(slider->get_value(), 0.0f) << "0.5 rounds half to even";
    EXPECT_EQ(FloatEventLog::Take(), (Values{0.8f, 0.5f, 0.0f}));
    // The step is 1 for whole numbers and otherwise a tenth of the range, here 4 / 10 = 0.4.
    EXPECT_EQ(slider->get_keyStep(), 1.0f);
    slider->set_wholeNumbers(false);
    EXPECT_FLOAT_EQ(slider->get_keyStep(), 0.4f);
}

TEST_F(SliderTest, AStoredValueOutsideTheRangeIsConstrainedOnEnableWithoutAnEvent)
{
    Slider* slider = MakeSlider(Direction::LeftToRight, 0.0f, 0.0f, false);
    // As a scene load writes the fields.
    slider->m_MaxValue = 5.0f;
    // Written straight to the field, past the setter, so 7 stays there until the slider is
    // enabled.
    slider->m_Value = 7.0f;
    GameObject& root = *static_cast<GameObject*>(slider->get_gameObject()->GetCachedPtr());
    root.SetActive(true);
    EXPECT_EQ(slider->m_Value, 5.0f);
    // The stored 7 became 5, and 5 in the range 0 to 5 is the far end of the track.
    EXPECT_EQ(slider->get_handleRect()->get_anchorMin().x, 1.0f);
    EXPECT_EQ(FloatEventLog::Take(), Values{});

    // Switched off and on again because the constraint runs on enabling. This round checks
    // rounding instead of the range: 2.5 is inside it and becomes 2.
    root.SetActive(false);
    slider->m_WholeNumbers = true;
    slider->m_Value = 2.5f;
    root.SetActive(true);
    EXPECT_EQ(slider->m_Value, 2.0f);
    EXPECT_EQ(FloatEventLog::Take(), Values{});
}

TEST_F(SliderTest, MovesAlongTheAxisStepTheValueAndMovesAcrossItNavigate)
{
    Slider* horizontal = MakeSlider(Direction::LeftToRight, 0.0f, 0.0f);
    Slider* vertical = MakeSlider(Direction::BottomToTop, 0.0f, -300.0f);
    GameObject& neighbourObject = MakeUIObject("left of both", m_Canvas);
    Add<PlainGraphic>(neighbourObject);
    SetCentredSize(neighbourObject, 40.0f, 40.0f);
    // The neighbour stands left of both sliders, and its height of -150 is halfway between theirs
    // at 0 and -300. A search to the left can find it from either one, so a horizontal slider that
    // keeps the selection does so by its own rule and not for want of a target.
    RectOf(neighbourObject)->set_anchoredPosition(Vector2{-400.0f, -150.0f});
    Selectable* neighbour = Add<Selectable>(neighbourObject);
    horizontal->set_value(0.5f);
    vertical->set_value(0.5f);
    FloatEventLog::Take();

    // Along a horizontal slider's axis there is no neighbour in automatic navigation.
    m_EventSystem->SetSelectedGameObject(horizontal->get_gameObject());
    // One step is a tenth of the range 0 to 1, so 0.5 becomes 0.4, and the two moves to the right
    // below bring it to 0.6.
    horizontal->OnMove(Move(MoveDirection::Left));
    EXPECT_FLOAT_EQ(horizontal->get_value(), 0.4f);
    EXPECT_EQ(m_EventSystem->get_currentSelectedGameObject(), horizontal->get_gameObject());
    horizontal->OnMove(Move(MoveDirection::Right));
    horizontal->OnMove(Move(MoveDirection::Right));
    EXPECT_FLOAT_EQ(horizontal->get_value(), 0.6f);

    // Across a vertical slider's axis the selectable's search runs.
    m_EventSystem->SetSelectedGameObject(vertical->get_gameObject());
    vertical->OnMove(Move(MoveDirection::Left));
    EXPECT_FLOAT_EQ(vertical->get_value(), 0.5f);
    EXPECT_EQ(m_EventSystem->get_currentSelectedGameObject(), neighbour->get_gameObject());
    // The selection has already gone to the neighbour, but the move is handed to the slider
    // directly, so it still steps.
    vertical->OnMove(Move(MoveDirection::Down));
    EXPECT_FLOAT_EQ(vertical->get_value(), 0.4f);

    // Reversed, the steps turn round; unusable, the slider only navigates.
    horizontal->SetDirection(Direction::RightToLeft, false);
    // Left now points towards the maximum, so the same key raises 0.6 to 0.7.
    horizontal->OnMove(Move(MoveDirection::Left));
    EXPECT_FLOAT_EQ(horizontal->get_value(), 0.7f);
    horizontal->set_interactable(false);
    horizontal->OnMove(Move(MoveDirection::Left));
    EXPECT_FLOAT_EQ(horizontal->get_value(), 0.7f);
    const Values told = FloatEventLog::Take();
    // Three steps of the horizontal slider, one of the vertical and one after the reversal.
    // Navigating, changing the direction and the move on the unusable slider add nothing.
    ASSERT_EQ(told.size(), 5u);
    EXPECT_FLOAT_EQ(told.back(), 0.7f);
}

TEST_F(SliderTest, ChangingTheDirectionWithLayoutFlipsTheControlsRect)
{
    Slider* slider = MakeSlider(Direction::LeftToRight);
    RectTransform* own = RectOf(*static_cast<GameObject*>(slider->get_gameObject()->GetCachedPtr()));
    slider->SetDirection(Direction::RightToLeft, false);
    EXPECT_EQ(XY(own->get_sizeDelta()), std::pair(kTrackLength, kTrackThickness)) << "no flip asked";

    slider->SetDirection(Direction::BottomToTop, true);
    EXPECT_EQ(slider->get_direction(), Direction::BottomToTop);
    // Changing the axis swaps width and height: 200 by 20 becomes 20 by 200, and the handle's (20,
    // 0) becomes (0, 20).
    EXPECT_EQ(XY(own->get_sizeDelta()), std::pair(kTrackThickness, kTrackLength));
    EXPECT_EQ(XY(slider->get_handleRect()->get_sizeDelta()), std::pair(0.0f, kHandleLength)) << "children flip too";

    // Mirrored on the vertical axis: the handle's pivot turns over.
    slider->get_handleRect()->set_pivot(Vector2{0.5f, 0.25f});
    // The pivot was set off centre first because 0.5 mirrors onto itself. On the same axis the
    // sizes stay, and 0.25 becomes 1 - 0.25 = 0.75.
    slider->SetDirection(Direction::TopToBottom, true);
    EXPECT_FLOAT_EQ(slider->get_handleRect()->get_pivot().y, 0.75f);
    EXPECT_EQ(XY(own->get_sizeDelta()), std::pair(kTrackThickness, kTrackLength));
}

TEST_F(SliderTest, AnAnimatedValueIsConstrainedPlacedAndToldOnce)
{
    Slider* slider = MakeSlider(Direction::LeftToRight);
    // An animation writes the field without the setter, so the callback has to do what the setter
    // would have done: constrain, place and tell.
    slider->m_Value = 0.6f;
    slider->OnDidApplyAnimationProperties();
    EXPECT_FLOAT_EQ(slider->get_handleRect()->get_anchorMin().x, 0.6f);
    // Called again with the value unchanged, this must add no event; the next call constrains 3 to
    // 1 and tells 1.
    slider->OnDidApplyAnimationProperties();
    slider->m_Value = 3.0f;
    slider->OnDidApplyAnimationProperties();
    EXPECT_EQ(slider->m_Value, 1.0f);
    EXPECT_EQ(FloatEventLog::Take(), (Values{0.6f, 1.0f}));
}

TEST_F(SliderTest, EveryValueTheSliderTakesGoesThroughTheOverridableAssign)
{
    using SliderTestFixtures::AssignRecordingSlider;
    using Calls = std::vector<std::pair<float, bool>>;
    AssignRecordingSlider::Calls().clear();
    auto* slider = MakeSlider<AssignRecordingSlider>(Direction::LeftToRight);
    // A single call also shows that CacheParts and PlaceParts, which MakeSlider runs itself, do
    // not assign a value.
    EXPECT_EQ(AssignRecordingSlider::Calls(), (Calls{{0.0f, false}})) << "enabling re-assigns the stored value quietly";
    AssignRecordingSlider::Calls().clear();

    slider->set_value(0.5f);
    slider->set_normalizedValue(0.25f);
    // No press came first, so there is no grab offset and the drag gives 0.75. The move then takes
    // off a tenth of the range, leaving 0.65.
    slider->OnDrag(PointerAt(ScreenPointAlong(slider, 0.75f)));
    slider->OnMove(Move(MoveDirection::Left));
    slider->set_maxValue(0.5f);
    const Calls calls = AssignRecordingSlider::Calls();
    ASSERT_EQ(calls.size(), 5u);
    EXPECT_EQ(calls[0], std::pair(0.5f, true));
    EXPECT_EQ(calls[1], std::pair(0.25f, true));
    EXPECT_NEAR(calls[2].first, 0.75f, 1e-5f);
    EXPECT_NEAR(calls[3].first, 0.65f, 1e-5f);
    // The recorded input is the old value, not yet constrained. The base method brings it down to
    // the new maximum, as the last check shows.
    EXPECT_NEAR(calls[4].first, 0.65f, 1e-5f) << "the range change re-assigns the stored value";
    EXPECT_EQ(slider->get_value(), 0.5f);
}
}
