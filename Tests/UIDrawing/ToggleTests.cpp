// Button and toggles over a real canvas: clicks and submits, the submit fade-back, the check
// graphic's fade, and the group's exclusivity rules with the order of their change events.

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Managed/EngineAPI/Components/CanvasRenderer.h"
#include "Managed/EngineAPI/Events/EventAction.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Managed/UIEventsControls/Controls/Button.h"
#include "Managed/UIEventsControls/Controls/Toggle.h"
#include "Managed/UIEventsControls/Controls/ToggleGroup.h"
#include "Managed/UIEventsControls/EventData/PointerEventData.h"
#include "Managed/UIEventsControls/EventSystem/EventSystem.h"
#include "Managed/UIGraphicsLayout/Rebuild/CanvasUpdateRegistry.h"
#include "Managed/UIGraphicsLayout/Tests/GraphicsLayoutFixtures.h"
#include "Platform/Xelcor/ManagedException.h"
#include "Tests/UIDrawing/UIDrawingWorld.h"

namespace
{
using GraphicsLayoutFixtures::CallLog;
using GraphicsLayoutFixtures::ControlListener;
using GraphicsLayoutFixtures::PlainGraphic;
using OrvexEngine::EventSystems::BaseEventData;
using OrvexEngine::EventSystems::EventSystem;
using OrvexEngine::EventSystems::InputButton;
using OrvexEngine::EventSystems::PointerEventData;
using OrvexEngine::UI::Button;
using OrvexEngine::UI::Toggle;
using OrvexEngine::UI::ToggleGroup;
using Log = std::vector<std::string>;

// The red channel of the pressed tint, and also of the disabled one the first test checks.
constexpr float kPressedGrey = 200.0f / 255.0f;

// Controls report their events into one shared log, as strings like "a.changed true". A test first
// drops what its setup logged, then compares the log after each step, so both the events and their
// order are checked.
class ToggleTest : public UIDrawingTest
{
protected:
    void SetUp() override
    {
        UIDrawingTest::SetUp();
        CallLog().clear();
        OrvexEngine::UI::CanvasUpdateRegistry::get_instance();
        m_Canvas = &MakeCanvas("canvas");
        m_EventSystem = Add<EventSystem>(MakeUIObject("events", m_Canvas));
        m_Group = Add<ToggleGroup>(MakeUIObject("group", m_Canvas));
    }

    // A toggle whose check mark is a graphic of its own; its changes are logged under its name.
    Toggle* MakeToggle(const char* name, ToggleGroup* group, bool on)
    {
        // The value is set before the group is joined, so a toggle arrives already on or off. The
        // listener comes last, so the toggle's own setup is not logged, though joining can still
        // log changes of members made earlier.
        GameObject& object = MakeUIObject(name, m_Canvas);
        Add<PlainGraphic>(object);
        Toggle* toggle = Add<Toggle>(object);
        GameObject& check = MakeUIObject((std::string(name) + "Check").c_str(), &object);
        // The check sits on a child with a renderer of its own, so its fade can be read apart from
        // the tint of the toggle's background.
        toggle->checkGraphic = Add<PlainGraphic>(check);
        toggle->set_isOn(on);
        toggle->set_group(group);
        auto* listener = Add<ControlListener>(object);
        toggle->onValueChanged->AddListener(OrvexEngine::Events::EventAction<bool>::Create<&ControlListener::Changed>(listener));
        return toggle;
    }

    Button* MakeButton(const char* name)
    {
        GameObject& object = MakeUIObject(name, m_Canvas);
        // The button is never given a target explicitly. The graphic has to be on the object
        // before the button is added for the button to pick it up, and ShownRed reads it from
        // there.
        Add<PlainGraphic>(object);
        Button* button = Add<Button>(object);
        auto* listener = Add<ControlListener>(object);
        button->get_onClick()->AddListener(OrvexEngine::Events::EventAction<>::Create<&ControlListener::Clicked>(listener));
        return button;
    }

    static float CheckAlpha(Toggle* toggle) { return toggle->checkGraphic->get_canvasRenderer()->GetColor().a; }
    static float ShownRed(Button* button) { return button->get_targetGraphic()->get_canvasRenderer()->GetColor().r; }
    // Copies and then empties the log, so each comparison covers only the events since the
    // previous one.
    static Log TakeLog()
    {
        Log log = CallLog();
        CallLog().clear();
        return log;
    }

    PointerEventData* Click(InputButton which)
    {
        PointerEventData* data = PointerEventData::New(m_EventSystem);
        data->set_button(which);
        return data;
    }

    GameObject* m_Canvas = nullptr;
    EventSystem* m_EventSystem = nullptr;
    ToggleGroup* m_Group = nullptr;
};

TEST_F(ToggleTest, AButtonClicksOnTheLeftButtonOnlyAndNotWhenUnusable)
{
    Button* button = MakeButton("ok");
    button->OnPointerClick(Click(InputButton::Right));
    button->OnPointerClick(Click(InputButton::Middle));
    EXPECT_EQ(TakeLog(), Log{});
    button->OnPointerClick(Click(InputButton::Left));
    EXPECT_EQ(TakeLog(), Log{"ok.clicked"});

    button->set_interactable(false);
    button->OnPointerClick(Click(InputButton::Left));
    // An unusable button ignores the submit, even one without event data.
    button->OnSubmit(nullptr);
    EXPECT_EQ(TakeLog(), Log{});
    // Lets the change to the disabled tint finish before the colour is read.
    RunFrame(0.2);
    EXPECT_FLOAT_EQ(ShownRed(button), kPressedGrey) << "the disabled tint, not a submit's press";
}

TEST_F(ToggleTest, EventsSetToNullByAScriptLeaveTheControlsWorking)
{
    Button* button = MakeButton("ok");
    button->set_onClick(nullptr);
    button->OnPointerClick(Click(InputButton::Left));
    button->OnSubmit(BaseEventData::New(m_EventSystem));
    Toggle* toggle = MakeToggle("t", m_Group, false);
    toggle->onValueChanged = nullptr;
    toggle->OnPointerClick(Click(InputButton::Left));
    // The toggle still changes its value when there is no event to raise. The log stays empty
    // because its listener was attached to the event object that has been dropped.
    EXPECT_TRUE(toggle->get_isOn());
    EXPECT_EQ(TakeLog(), Log{});
}

TEST_F(ToggleTest, EachSubmitRestoresTheLookAfterItsOwnFadeTime)
{
    Button* button = MakeButton("ok");
    // This is a copy; the new fade time takes effect only when it is handed back through
    // set_colors.
    auto colors = button->get_colors();
    colors.m_FadeDuration = 0.25f;
    button->set_colors(colors);
    RunFrame(0.1);

    // Each fade-back counts unscaled frame time from its own submit (its first step counts the
    // frame before it) and restores the look on the step after its time has passed.
    button->OnSubmit(BaseEventData::New(m_EventSystem));
    // With 0.25 s to wait, the first submit has counted 0.1 at once, 0.2 after this frame and 0.3
    // after the next, so it restores the look on the frame after that. The second submit runs one
    // frame behind.
    RunFrame(0.1);
    button->OnSubmit(BaseEventData::New(m_EventSystem));
    // Both clicks are raised during the submits themselves, not when the fade-back ends.
    EXPECT_EQ(TakeLog(), (Log{"ok.clicked", "ok.clicked"}));
    RunFrame(0.1);
    const float stillPressed = ShownRed(button);
    EXPECT_LE(stillPressed, kPressedGrey + 0.02f);
    // 0.3 s after the first submit its fade-back turns the look back towards normal, although
    // the second submit's time has not passed yet.
    RunFrame(0.1);
    EXPECT_GT(ShownRed(button), stillPressed + 0.02f);
    // One frame into the tint's return it is still part of the way; the frames below leave it time
    // to reach full white.
    EXPECT_LT(ShownRed(button), 1.0f);
    for (int i = 0; i < 4; ++i)
        RunFrame(0.1);
    EXPECT_FLOAT_EQ(ShownRed(button), 1.0f);
    EXPECT_EQ(TakeLog(), Log{});
}

TEST_F(ToggleTest, TheOnlyOnMemberOfAGroupThatMustKeepOneStaysOnAndSaysSo)
{
    Toggle* a = MakeToggle("a", m_Group, true);
    TakeLog();
    a->set_isOn(false);
    EXPECT_TRUE(a->get_isOn());
    // The group does not let its last member go off, so the toggle ends up on again and still
    // raises its event, with true rather than the false that was asked for.
    EXPECT_EQ(TakeLog(), Log{"a.changed true"});

    m_Group->set_allowAllOff(true);
    a->set_isOn(false);
    EXPECT_FALSE(a->get_isOn());
    EXPECT_EQ(TakeLog(), Log{"a.changed false"});
    a->set_isOn(false);
    EXPECT_EQ(TakeLog(), Log{}) << "an unchanged value fires nothing";
}

TEST_F(ToggleTest, TurningOneOnTurnsTheOthersOffFirstAndTurnAllOffKeepsTheRule)
{
    Toggle* a = MakeToggle("a", m_Group, true);
    Toggle* b = MakeToggle("b", m_Group, false);
    Toggle* c = MakeToggle("c", m_Group, false);
    TakeLog();
    c->set_isOn(true);
    // The member being switched off reports before the one switched on, and b, already off,
    // reports nothing.
    EXPECT_EQ(TakeLog(), (Log{"a.changed false", "c.changed true"}));
    EXPECT_FALSE(a->get_isOn());
    EXPECT_FALSE(b->get_isOn());

    m_Group->TurnAllOff();
    EXPECT_FALSE(c->get_isOn());
    // TurnAllOff succeeds although the group does not allow all off, and the setting reads the
    // same afterwards.
    EXPECT_FALSE(m_Group->get_allowAllOff());
    EXPECT_FALSE(m_Group->AnyOn());
    EXPECT_EQ(TakeLog(), Log{"c.changed false"});
}

TEST_F(ToggleTest, GroupMembershipFollowsEnableAndTheGroupProperty)
{
    Toggle* a = MakeToggle("a", m_Group, true);
    ToggleGroup* other = Add<ToggleGroup>(MakeUIObject("other", m_Canvas));
    Toggle* b = MakeToggle("b", other, true);
    Toggle* c = MakeToggle("c", other, false);
    TakeLog();

    // Joining a group while on turns the new group's others off.
    a->set_group(other);
    EXPECT_EQ(TakeLog(), Log{"b.changed false"});
    EXPECT_EQ(m_Group->m_Toggles->get_Count(), 0);
    // The group held b and c, and a makes three. Being off does not take b out of the group.
    EXPECT_EQ(other->m_Toggles->get_Count(), 3);

    // Enabling an on member beside another on member leaves both on.
    c->set_enabled(false);
    EXPECT_EQ(other->m_Toggles->get_Count(), 2);
    // Writing the field skips the setter, so no event is raised and the group does not turn the
    // others off. That is how two members can be on together once c is enabled.
    c->m_IsOn = true;
    c->set_enabled(true);
    EXPECT_TRUE(a->get_isOn());
    EXPECT_TRUE(c->get_isOn());
    EXPECT_EQ(TakeLog(), Log{});

    // Null only unregisters.
    b->set_group(nullptr);
    // Enabling c had brought the count back to three, so two are left without b.
    EXPECT_EQ(other->m_Toggles->get_Count(), 2);
    EXPECT_EQ(b->get_group(), nullptr);
}

TEST_F(ToggleTest, TurningOthersOffForANonMemberRaisesBeforeChangingAnyone)
{
    Toggle* a = MakeToggle("a", m_Group, true);
    Toggle* stray = MakeToggle("stray", nullptr, false);
    // Stays empty if nothing is thrown, which the comparison below then reports as a failure.
    std::string raised;
    try
    {
        m_Group->TurnOthersOff(stray);
    }
    catch (const xelcor::ManagedException& exception)
    {
        raised = exception.Exception()->klass->name;
    }
    EXPECT_EQ(raised, "ArgumentException");
    // Membership is checked before any toggle is touched, so the failed call leaves the group as
    // it was.
    EXPECT_TRUE(a->get_isOn());
}

TEST_F(ToggleTest, TheCheckJumpsWithoutTransitionAndFadesInATenthOfASecondWithFade)
{
    Toggle* toggle = MakeToggle("t", nullptr, false);
    // A fade takes its first step at once, by the last frame's time: keep that frame short.
    RunFrame(0.02);
    EXPECT_FLOAT_EQ(CheckAlpha(toggle), 0.0f);
    toggle->OnPointerClick(Click(InputButton::Left));
    EXPECT_TRUE(toggle->get_isOn());
    // The fade takes 0.1 s. The click's first step counts the last frame's 0.02 s and this frame
    // brings it to 0.07, so the check is partly visible; the next two frames take it past the end.
    RunFrame(0.05);
    EXPECT_GT(CheckAlpha(toggle), 0.0f);
    EXPECT_LT(CheckAlpha(toggle), 1.0f);
    RunFrame(0.05);
    RunFrame(0.05);
    EXPECT_FLOAT_EQ(CheckAlpha(toggle), 1.0f);

    toggle->checkTransition = Toggle::CheckTransition::None;
    toggle->OnSubmit(nullptr);
    EXPECT_FALSE(toggle->get_isOn());
    // Without a transition the alpha is already 0 here, with no frame run in between.
    EXPECT_FLOAT_EQ(CheckAlpha(toggle), 0.0f);
    toggle->OnPointerClick(Click(InputButton::Right));
    EXPECT_FALSE(toggle->get_isOn());
}
}
