// Selectable over a real canvas: the look each state shows on the target graphic's renderer,
// the press, hover and selection rules, canvas groups, and the navigation search.

#include <cmath>

#include <gtest/gtest.h>

#include "Managed/EngineAPI/Components/CanvasRenderer.h"
#include "Managed/EngineAPI/Components/RectTransform.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Managed/EngineAPI/Components/Sprite.h"
#include "Managed/UIEventsControls/Controls/Selectable.h"
#include "Managed/UIEventsControls/EventData/AxisEventData.h"
#include "Managed/UIEventsControls/EventData/PointerEventData.h"
#include "Managed/UIEventsControls/EventSystem/EventSystem.h"
#include "Managed/UIGraphicsLayout/Images/Image.h"
#include "Managed/UIGraphicsLayout/Rebuild/CanvasUpdateRegistry.h"
#include "Managed/UIGraphicsLayout/Tests/GraphicsLayoutFixtures.h"
#include "Runtime/MeshesRenderers/Sprite.h"
#include "Runtime/SceneGraph/DestroyObject.h"
#include "Runtime/TextCanvasGUI/Canvas/CanvasGroup.h"
#include "Tests/UIDrawing/UIDrawingWorld.h"

namespace
{
using GraphicsLayoutFixtures::PlainGraphic;
using OrvexEngine::Color;
using OrvexEngine::Vector2;
using OrvexEngine::Vector3;
using OrvexEngine::EventSystems::AxisEventData;
using OrvexEngine::EventSystems::EventSystem;
using OrvexEngine::EventSystems::InputButton;
using OrvexEngine::EventSystems::MoveDirection;
using OrvexEngine::EventSystems::PointerEventData;
using OrvexEngine::UI::ColorBlock;
using OrvexEngine::UI::Navigation;
using OrvexEngine::UI::Selectable;
using State = OrvexEngine::UI::Selectable::SelectionState;

constexpr float kNormal = 1.0f;
constexpr float kHighlighted = 245.0f / 255.0f;
constexpr float kPressed = 200.0f / 255.0f;
constexpr float kDisabledAlpha = 128.0f / 255.0f;

// Fixture that gives each test one canvas and one event system. Controls are added per test, and
// their order of creation matters because the navigation search breaks ties by it.
class SelectableTest : public UIDrawingTest
{
protected:
    void SetUp() override
    {
        UIDrawingTest::SetUp();
        // The returned registry is dropped; the call counts only for having the registry up before
        // the canvas and the first graphic are made.
        OrvexEngine::UI::CanvasUpdateRegistry::get_instance();
        m_Canvas = &MakeCanvas("canvas");
        GameObject& systemObject = MakeUIObject("events", m_Canvas);
        m_EventSystem = Add<EventSystem>(systemObject);
    }

    // A selectable over a graphic of 40 x 40 centred at (x, y) of the canvas.
    Selectable* MakeControl(const char* name, float x = 0.0f, float y = 0.0f, GameObject* parent = nullptr)
    {
        GameObject& object = MakeUIObject(name, parent != nullptr ? parent : m_Canvas);
        // The graphic goes on before the Selectable, which finds its target graphic on its own
        // object; no test sets the target by hand. The Selectable comes last, so it is enabled
        // with its size and position already in place.
        Add<PlainGraphic>(object);
        SetCentredSize(object, 40.0f, 40.0f);
        RectOf(object)->set_anchoredPosition(Vector2{x, y});
        return Add<Selectable>(object);
    }

    // Gives the native object behind the managed wrapper, which is what DestroyObjectImmediate
    // takes.
    static ::GameObject* GetGameObjectOf(Selectable* control)
    {
        return static_cast<::GameObject*>(control->get_gameObject()->GetCachedPtr());
    }

    // Reads the colour the renderer holds at this moment, so a fade in progress shows its
    // intermediate value. The control must have a target graphic, as there is no null check.
    static Color Shown(Selectable* control) { return control->get_targetGraphic()->get_canvasRenderer()->GetColor(); }

    PointerEventData* Pointer(InputButton button = InputButton::Left)
    {
        // Each call makes fresh event data with only the button set; a test that needs the pressed
        // object sets it itself.
        PointerEventData* data = PointerEventData::New(m_EventSystem);
        data->set_button(button);
        return data;
    }

    void Settle()
    {
        // Three frames of 0.1 s make 0.3 s, long enough for the fades in these tests to arrive at
        // their final colour.
        for (int i = 0; i < 3; ++i)
            RunFrame(0.1);
    }

    GameObject* m_Canvas = nullptr;
    EventSystem* m_EventSystem = nullptr;
};

TEST_F(SelectableTest, EnablingShowsTheStateAtOnceAndDisablingClearsItWhite)
{
    Selectable* control = MakeControl("control");
    // No frame has run since the control was made, so the colour must have been set at once and
    // not by a fade.
    EXPECT_FLOAT_EQ(Shown(control).r, kNormal);
    EXPECT_EQ(control->m_TargetGraphic, control->get_targetGraphic());
    ASSERT_NE(control->get_targetGraphic(), nullptr);

    control->set_enabled(false);
    // Selecting while disabled leaves it to the enabling to work out the state. A selected control
    // without a pointer on it shows the highlighted look.
    control->set_isSelected(true);
    control->set_enabled(true);
    EXPECT_EQ(control->get_selectionState(), State::Highlighted);
    EXPECT_FLOAT_EQ(Shown(control).r, kHighlighted);

    control->set_enabled(false);
    EXPECT_FALSE(control->get_isSelected());
    EXPECT_FLOAT_EQ(Shown(control).r, 1.0f);
    // The field is written directly, past its setter, while the control is off; enabling must then
    // pick the disabled look from the field alone.
    control->m_Interactable = false;
    control->set_enabled(true);
    EXPECT_FLOAT_EQ(Shown(control).r, kPressed);
    EXPECT_FLOAT_EQ(Shown(control).a, kDisabledAlpha);
}

TEST_F(SelectableTest, PressHoverAndDragOutFollowTheLeftButtonAndFade)
{
    Selectable* control = MakeControl("control");
    PointerEventData* pointer = Pointer();
    // A fade takes its first step at once, by the last frame's time: keep that frame short.
    RunFrame(0.02);
    control->OnPointerEnter(pointer);
    RunFrame(0.05);
    // The tint falls from 1.0 towards 0.961, so a value still above the target after 0.05 s proves
    // that the change is gradual.
    EXPECT_GT(Shown(control).r, kHighlighted);  // still fading
    Settle();
    EXPECT_FLOAT_EQ(Shown(control).r, kHighlighted);

    // Right and middle presses change nothing; enter and exit react to any button.
    for (InputButton other : {InputButton::Right, InputButton::Middle})
    {
        control->OnPointerDown(Pointer(other));
        EXPECT_FALSE(control->get_pointerDown());
    }
    control->OnPointerExit(Pointer(InputButton::Right));
    EXPECT_FALSE(control->get_pointerInside());
    control->OnPointerEnter(Pointer(InputButton::Middle));
    EXPECT_TRUE(control->get_pointerInside());

    // A press selects the control, unless its navigation is off: off here, so that the looks
    // below come from the pointer alone.
    pointer->set_pointerPress(control->get_gameObject());
    control->OnPointerDown(pointer);
    EXPECT_EQ(control->get_selectionState(), State::Pressed);
    EXPECT_EQ(m_EventSystem->get_currentSelectedGameObject(), control->get_gameObject());
    // The press is released and the selection dropped before navigation is turned off. A selection
    // left over would fail the check that the next press does not select, and would keep the
    // control highlighted on its own.
    control->OnPointerUp(pointer);
    m_EventSystem->SetSelectedGameObject(nullptr);
    Navigation none = Navigation::get_defaultNavigation();
    none.m_Mode = Navigation::Mode::None;
    control->set_navigation(none);
    control->OnPointerDown(pointer);
    EXPECT_FALSE(control->get_isSelected());
    Settle();
    EXPECT_FLOAT_EQ(Shown(control).r, kPressed);

    // Leaving with the button held does not end the press: the state falls back to highlighted,
    // returns to pressed on re-entry, and is highlighted after the release because the pointer is
    // still inside.
    control->OnPointerExit(pointer);
    EXPECT_EQ(control->get_selectionState(), State::Highlighted);
    control->OnPointerEnter(pointer);
    EXPECT_EQ(control->get_selectionState(), State::Pressed);
    control->OnPointerUp(pointer);
    EXPECT_EQ(control->get_selectionState(), State::Highlighted);
}

TEST_F(SelectableTest, ColourBlocksApplyOnlyWhenChangedAndScaleAllFourChannels)
{
    Selectable* control = MakeControl("control");
    // Red is painted straight onto the renderer as a probe. Had the nearly equal block been
    // applied, the normal tint would have brought green from 0 up to 1.
    control->get_targetGraphic()->get_canvasRenderer()->SetColor(Color{1.0f, 0.0f, 0.0f, 1.0f});

    ColorBlock nearlyEqual = control->get_colors();
    // A float near 1 can hold a difference of 0.000001, so the blocks really differ and it is the
    // comparison's tolerance that treats them as equal.
    nearlyEqual.m_NormalColor.r -= 0.000001f;
    control->set_colors(nearlyEqual);
    Settle();
    EXPECT_FLOAT_EQ(Shown(control).g, 0.0f);

    ColorBlock doubled = control->get_colors();
    // The normal tint is 1 in each channel, so a multiplier of 2 gives 2 throughout, alpha
    // included; nothing clamps the result to 1.
    doubled.m_ColorMultiplier = 2.0f;
    control->set_colors(doubled);
    Settle();
    const Color shown = Shown(control);
    EXPECT_FLOAT_EQ(shown.r, 2.0f);
    EXPECT_FLOAT_EQ(shown.g, 2.0f);
    EXPECT_FLOAT_EQ(shown.b, 2.0f);
    EXPECT_FLOAT_EQ(shown.a, 2.0f);

    // A state outside the four tints black.
    control->TransitionToState(static_cast<State>(7), true);
    // Black times the multiplier stays 0, while its alpha of 1 becomes 2. The transition is
    // instant, so no frame is needed.
    EXPECT_EQ(Shown(control).r, 0.0f);
    EXPECT_EQ(Shown(control).a, 2.0f);
}

TEST_F(SelectableTest, SpriteSwapShowsTheStateSpriteAndAStateOutsideTheFourClearsIt)
{
    // Built by hand because sprite swapping needs an Image as the target, where MakeControl would
    // add a plain graphic.
    GameObject& object = MakeUIObject("swapper", m_Canvas);
    auto* image = Add<OrvexEngine::UI::Image>(object);
    auto* control = Add<Selectable>(object);
    ASSERT_EQ(control->get_image(), image);
    // The test makes the native sprite and destroys it itself at the end, after the control has
    // let go of the swap.
    auto* native = static_cast<::Sprite*>(::Object::Produce(::Sprite::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    auto* pressed = UITest::Managed<OrvexEngine::Sprite>(native);
    OrvexEngine::UI::SpriteState sprites{};
    sprites.m_PressedSprite = pressed;
    control->set_spriteState(sprites);
    control->set_transition(Selectable::Transition::SpriteSwap);

    // The swap has no fade: even with the instant flag false, the sprite is there without running
    // a frame.
    control->TransitionToState(State::Pressed, false);
    EXPECT_EQ(image->get_overrideSprite(), pressed);
    control->TransitionToState(static_cast<State>(-1), false);
    EXPECT_EQ(image->get_overrideSprite(), nullptr);
    control->TransitionToState(State::Pressed, false);
    control->set_enabled(false);
    EXPECT_EQ(image->get_overrideSprite(), nullptr) << "disabling clears the swap";
    DestroyObjectImmediate(native, true);
}

TEST_F(SelectableTest, BecomingInteractableAgainWhileSelectedClearsTheSelection)
{
    Selectable* control = MakeControl("control");
    m_EventSystem->SetSelectedGameObject(control->get_gameObject());
    EXPECT_TRUE(control->get_isSelected());
    control->set_interactable(false);
    // Losing interactability leaves the selection in the event system; it is only the way back to
    // interactable that clears it.
    EXPECT_EQ(m_EventSystem->get_currentSelectedGameObject(), control->get_gameObject());
    Settle();
    EXPECT_FLOAT_EQ(Shown(control).a, kDisabledAlpha);
    control->set_interactable(true);
    EXPECT_EQ(m_EventSystem->get_currentSelectedGameObject(), nullptr);
    EXPECT_FALSE(control->get_isSelected());
}

TEST_F(SelectableTest, CanvasGroupsDisableUpToTheFirstGroupThatIgnoresItsParents)
{
    GameObject& outer = MakeUIObject("outer", m_Canvas, {"CanvasGroup"});
    GameObject& inner = MakeUIObject("inner", &outer, {"CanvasGroup"});
    auto groupOf = [](GameObject& g) -> ::UI::CanvasGroup& {
        // The lookup is dereferenced unchecked, so the lambda fits only objects created with a
        // CanvasGroup, as both of these are.
        return *static_cast<::UI::CanvasGroup*>(g.FindComponentDerivedFrom(::UI::CanvasGroup::kClassID));
    };
    Selectable* control = MakeControl("control", 0, 0, &inner);
    Selectable* other = MakeControl("other", 100, 0);

    groupOf(outer).SetInteractable(false);
    // Setting the flag on the group is followed by a notification, through which the controls
    // below it learn of the change.
    groupOf(outer).NotifyChanged();
    EXPECT_FALSE(control->IsInteractable());
    Settle();
    EXPECT_FLOAT_EQ(Shown(control).a, kDisabledAlpha);
    EXPECT_EQ(other->FindLeftNeighbour(), nullptr) << "a disabled control is no neighbour";
    // The control blocked by its group stays in the list of enabled selectables, since its
    // component is still on; the neighbour search has to skip it by its interactability.
    EXPECT_EQ(Selectable::get_enabledSelectables()->get_Count(), 2);

    // A nearer group that ignores its parents shields the control from the outer one...
    groupOf(inner).SetIgnoreParentGroups(true);
    control->OnCanvasGroupChanged();
    EXPECT_TRUE(control->IsInteractable());
    // ...but not from a non-interactable group on its own level.
    groupOf(inner).SetInteractable(false);
    groupOf(inner).NotifyChanged();
    EXPECT_FALSE(control->IsInteractable());
}

TEST_F(SelectableTest, TheAutomaticSearchTakesTheBestScoreAndTheEarlierOfEqualOnes)
{
    Selectable* origin = MakeControl("origin", 0, 0);
    Selectable* right = MakeControl("right", 100, 0);
    Selectable* rightFarther = MakeControl("rightFarther", 200, 0);
    Selectable* above = MakeControl("above", 0, 100);
    Selectable* below = MakeControl("below", 0, -100);
    // Both candidates lie straight to the right, at 100 and 200, so the nearer one scores better.
    EXPECT_EQ(origin->FindRightNeighbour(), right);
    EXPECT_EQ(origin->FindLeftNeighbour(), nullptr);
    EXPECT_EQ(origin->FindUpNeighbour(), above);
    EXPECT_EQ(origin->FindDownNeighbour(), below);
    EXPECT_EQ(right->FindLeftNeighbour(), origin);

    // Two candidates of equal score: the one enabled first.
    Selectable* twinA = MakeControl("twinA", -100, 100);
    Selectable* twinB = MakeControl("twinB", 100, 100);
    EXPECT_EQ(above->FindLeftNeighbour(), twinA);
    EXPECT_EQ(above->FindRightNeighbour(), twinB);
    above->set_enabled(false);
    // With "above" gone, the twins at (-100, 100) and (100, 100) mirror each other about the
    // origin and score the same, so the one made first wins.
    EXPECT_EQ(origin->FindUpNeighbour(), twinA);

    // Exactly sideways of the edge point (dot product 0) is never a neighbour.
    MakeControl("sideways", 300, 20);
    // With the twins off, "sideways" is the last candidate not below the origin's centre line. The
    // origin's upper edge point is (0, 20), so the vector to (300, 20) is (300, 0), and its dot
    // product with up is 0.
    twinA->set_enabled(false);
    twinB->set_enabled(false);
    EXPECT_EQ(origin->FindUpNeighbour(), nullptr);

    // Mode None is never chosen and takes no selection on press.
    Navigation none = Navigation::get_defaultNavigation();
    none.m_Mode = Navigation::Mode::None;
    right->set_navigation(none);
    EXPECT_EQ(origin->FindRightNeighbour(), rightFarther);
    right->OnPointerDown(Pointer());
    // The press itself is still recorded; mode None only keeps it from selecting.
    EXPECT_TRUE(right->get_pointerDown());
    EXPECT_EQ(m_EventSystem->get_currentSelectedGameObject(), nullptr);
}

TEST_F(SelectableTest, MovesFollowExplicitNeighboursAndAnExplicitNullDoesNothing)
{
    Selectable* origin = MakeControl("origin", 0, 0);
    Selectable* far = MakeControl("far", 300, 0);
    MakeControl("near", 100, 0);
    // After the mode, the first neighbour is the one for up and the last the one for right, as the
    // moves below show. "near" lies between origin and far, so an automatic search would take it;
    // arriving at far proves that the explicit link is used.
    Navigation explicitOnly{Navigation::Mode::Explicit, nullptr, nullptr, nullptr, far};
    origin->set_navigation(explicitOnly);
    m_EventSystem->SetSelectedGameObject(origin->get_gameObject());

    AxisEventData* move = AxisEventData::New(m_EventSystem);
    move->set_moveDir(MoveDirection::Left);
    origin->OnMove(move);
    EXPECT_EQ(m_EventSystem->get_currentSelectedGameObject(), origin->get_gameObject());
    move->set_moveDir(MoveDirection::Right);
    origin->OnMove(move);
    EXPECT_EQ(m_EventSystem->get_currentSelectedGameObject(), far->get_gameObject());
    EXPECT_TRUE(far->get_isSelected());
    EXPECT_FALSE(origin->get_isSelected());

    // A destroyed explicit neighbour counts as none.
    Selectable* gone = MakeControl("gone", 0, 100);
    // The earlier move left the selection on far, so it is put back on origin; otherwise the last
    // check could not hold.
    m_EventSystem->SetSelectedGameObject(origin->get_gameObject());
    origin->set_navigation(Navigation{Navigation::Mode::Explicit, gone, nullptr, nullptr, nullptr});
    // Only the native object is destroyed, after the link was set, so the navigation still holds a
    // non-null pointer to the managed control. The move must recognise it as destroyed and leave
    // the selection alone.
    DestroyObjectImmediate(GetGameObjectOf(gone), true);
    move->set_moveDir(MoveDirection::Up);
    origin->OnMove(move);
    EXPECT_EQ(m_EventSystem->get_currentSelectedGameObject(), origin->get_gameObject());
}
}
