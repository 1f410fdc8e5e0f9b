// The animation transition of a selectable: every state it shows resets the four state triggers
// of its animator, by name, and sets its own; without a usable animator or a name nothing is
// fired. The animator's trigger calls are recorded by stand-ins registered here.

#include <initializer_list>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Managed/EngineAPI/GameObject.h"
#include "Managed/UIEventsControls/Controls/Selectable.h"
#include "Managed/UIEventsControls/EventData/PointerEventData.h"
#include "Managed/UIEventsControls/Tests/UIEventTestSupport.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Platform/Xelcor/InternalCalls.h"
#include "Runtime/AnimationClips/Animator/Animator.h"
#include "Runtime/AnimationStateMachines/Controller/AnimatorController.h"
#include "Runtime/Mono/InternalCallReceiver.h"
#include "Runtime/Mono/ManagedWrappers.h"
#include "Runtime/Mono/ScriptingWrappers.h"
#include "Runtime/SceneGraph/AddComponent.h"
#include "Runtime/SceneGraph/DestroyObject.h"

namespace
{
using Calls = std::vector<std::string>;
using OrvexEngine::EventSystems::PointerEventData;
using OrvexEngine::UI::AnimationTriggers;
using OrvexEngine::UI::Selectable;

// The one list both recording functions write to. They are plain functions registered with the
// runtime and cannot reach the fixture, so the list is static. It outlives each test, which is why
// SetUp clears it.
Calls& TriggerCalls()
{
    static Calls calls;
    return calls;
}

// A null name is written out as "<null>", so an unexpected call shows up in a failed comparison
// instead of ending in a crash.
std::string TriggerNameOf(XelcorString* name) { return name != nullptr ? ScriptingStringToUTF8(name) : "<null>"; }

// The first parameter is the animator the call was made on. It is not recorded, so the list tells
// which triggers were fired and in what order, but not on which animator.
void RecordSetTrigger(XelcorObject*, XelcorString* name) { TriggerCalls().push_back("set " + TriggerNameOf(name)); }
void RecordResetTrigger(XelcorObject*, XelcorString* name) { TriggerCalls().push_back("reset " + TriggerNameOf(name)); }

// Answers from the native animator's own controller reference, so leaving the controller out in
// MakeAnimatedControl makes the managed side see null.
XelcorObject* ControllerOfAnimator(XelcorObject* self)
{
    RuntimeAnimatorController* controller = InternalCallReceiver<Animator>(self).GetControllerReference();
    return controller != nullptr ? GetOrCreateManagedWrapper(controller) : nullptr;
}

System::String* Text(const char16_t* text) { return System::String::New(std::u16string_view(text)); }

// The reset of the four state triggers, then the set of one, for each trigger in turn.
Calls Fired(std::initializer_list<const char*> triggers)
{
    // Fired({"Glow"}) is the five calls reset Calm, reset Squeeze, reset Glow, reset Grey, set
    // Glow. Two triggers give ten calls, because each state shown resets all four again.
    Calls calls;
    for (const char* trigger : triggers)
        calls.insert(calls.end(), {"reset Calm", "reset Squeeze", "reset Glow", "reset Grey", std::string("set ") + trigger});
    return calls;
}

class SelectableAnimationTest : public UIEventTest
{
protected:
    static void SetUpTestSuite()
    {
        UIEventTest::SetUpTestSuite();
        // Registration takes an untyped pointer, so the compiler cannot check the functions: their
        // parameters and results have to match the managed declarations by hand. The base class's
        // suite set-up runs before this.
        xelcor::AddInternalCall("OrvexEngine.Animator::SetTriggerString", reinterpret_cast<const void*>(&RecordSetTrigger));
        xelcor::AddInternalCall("OrvexEngine.Animator::ResetTriggerString", reinterpret_cast<const void*>(&RecordResetTrigger));
        xelcor::AddInternalCall("OrvexEngine.Animator::get_runtimeAnimatorController",
                                reinterpret_cast<const void*>(&ControllerOfAnimator));
    }

    void SetUp() override
    {
        UIEventTest::SetUp();
        MakeEventSystem();
        m_Controller = static_cast<AnimatorController*>(
            Object::Produce(AnimatorController::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        TriggerCalls().clear();
    }

    void TearDown() override
    {
        UIEventTest::TearDown();
        // The fixture made the controller itself and so destroys it too, once the base class's
        // tear-down is done.
        DestroyObjectImmediate(m_Controller, true);
    }

    // An animated control on an object with an animator playing the test's controller; the
    // triggers are named apart from the defaults so that only the control's names can match.
    Selectable* MakeAnimatedControl(bool withAnimator = true, bool withController = true)
    {
        GameObject& object = MakeTarget("control");
        if (withAnimator)
        {
            std::string error;
            // m_Animator is only written when an animator is asked for. Without one it keeps its
            // earlier value and must not be used.
            m_Animator = static_cast<Animator*>(AddComponent(object, Animator::kClassID, &error));
            if (withController)
                m_Animator->SetControllerReference(PPtr<RuntimeAnimatorController>(m_Controller));
        }
        Selectable* control = Add<Selectable>(object);
        AnimationTriggers* triggers = AnimationTriggers::New();
        triggers->set_normalTrigger(Text(u"Calm"));
        triggers->set_highlightedTrigger(Text(u"Glow"));
        triggers->set_pressedTrigger(Text(u"Squeeze"));
        triggers->set_disabledTrigger(Text(u"Grey"));
        control->set_animationTriggers(triggers);
        control->set_transition(Selectable::Transition::Animation);
        // Adding the control and changing its settings can fire triggers as well. The list is
        // emptied last, so a test sees only what it causes itself.
        TriggerCalls().clear();
        return control;
    }

    PointerEventData* Pointer() { return PointerEventData::New(m_EventSystem); }

    // Copies the list before clearing it, so each comparison covers the calls since the previous
    // one.
    static Calls TakeCalls()
    {
        Calls calls = TriggerCalls();
        TriggerCalls().clear();
        return calls;
    }

    AnimatorController* m_Controller = nullptr;
    Animator* m_Animator = nullptr;
};

TEST_F(SelectableAnimationTest, EachStateResetsTheFourTriggersByNameAndSetsItsOwn)
{
    Selectable* control = MakeAnimatedControl();

    control->OnPointerEnter(Pointer());
    EXPECT_EQ(TakeCalls(), Fired({"Glow"}));
    // The press selects the control first, which shows it highlighted.
    control->OnPointerDown(Pointer());
    EXPECT_EQ(TakeCalls(), Fired({"Glow", "Squeeze"}));
    // The pointer has left, but the press selected the control, so it goes back to highlighted and
    // not to normal. Only clearing the selection below brings the normal trigger.
    control->OnPointerExit(Pointer());
    EXPECT_EQ(TakeCalls(), Fired({"Glow"}));
    m_EventSystem->SetSelectedGameObject(nullptr);
    EXPECT_EQ(TakeCalls(), Fired({"Calm"}));
    control->set_interactable(false);
    EXPECT_EQ(TakeCalls(), Fired({"Grey"}));
}

TEST_F(SelectableAnimationTest, EnablingFiresTheShownStateAndDisablingTheNormalTrigger)
{
    Selectable* control = MakeAnimatedControl();
    // Disabling fires the normal trigger whatever was shown before, as the second half shows for a
    // control that is not interactable: it goes from Grey to Calm.
    control->set_enabled(false);
    EXPECT_EQ(TakeCalls(), Fired({"Calm"}));
    control->set_enabled(true);
    EXPECT_EQ(TakeCalls(), Fired({"Calm"}));
    control->set_interactable(false);
    EXPECT_EQ(TakeCalls(), Fired({"Grey"}));
    control->set_enabled(false);
    EXPECT_EQ(TakeCalls(), Fired({"Calm"}));
    // Enabling works out the state anew. The control is still not interactable, so Grey is fired
    // and not the Calm left by disabling.
    control->set_enabled(true);
    EXPECT_EQ(TakeCalls(), Fired({"Grey"}));
}

TEST_F(SelectableAnimationTest, AnOutOfRangeStateFiresNothing)
{
    Selectable* control = MakeAnimatedControl();
    // The value lies outside the enumeration. Not even the four resets may be sent, so the list
    // has to be empty and not just lack a set.
    Selectable::TransitionToStateVirtual(control, static_cast<Selectable::SelectionState>(7), false);
    EXPECT_EQ(TakeCalls(), Calls{});
}

TEST_F(SelectableAnimationTest, WithoutAUsableAnimatorOrNameNothingIsFired)
{
    // Each case takes one thing away from a setup that would fire "Glow" when the pointer enters.
    struct Case
    {
        const char* name;
        bool withAnimator;
        bool withController;
        bool animatorEnabled;
        const char16_t* highlightedTrigger;
    };
    const Case cases[] = {
        {"no animator", false, false, true, u"Glow"},
        {"no controller", true, false, true, u"Glow"},
        {"disabled animator", true, true, false, u"Glow"},
        {"empty trigger name", true, true, true, u""},
    };
    for (const Case& entry : cases)
    {
        SCOPED_TRACE(entry.name);
        Selectable* control = MakeAnimatedControl(entry.withAnimator, entry.withController);
        // The animator is switched off after the control has been built, and only when this case
        // has one, since m_Animator may otherwise be left from elsewhere.
        if (entry.withAnimator)
            m_Animator->SetEnabled(entry.animatorEnabled);
        control->get_animationTriggers()->set_highlightedTrigger(Text(entry.highlightedTrigger));
        control->OnPointerEnter(Pointer());
        // An empty name holds back the resets too, although the other three names are still filled
        // in.
        EXPECT_EQ(TakeCalls(), Calls{});
        // Removes this case's object before the next one is built. m_Animator is invalid from here
        // until MakeAnimatedControl sets it again.
        DestroyObjectImmediate(static_cast<::GameObject*>(control->get_gameObject()->GetCachedPtr()), true);
    }
}

TEST_F(SelectableAnimationTest, OtherTransitionsAndAMissingTriggerBlockFireNothing)
{
    Selectable* control = MakeAnimatedControl();
    control->set_transition(Selectable::Transition::ColorTint);
    control->OnPointerEnter(Pointer());
    // Disabling fires the normal trigger under the animation transition; with the color transition
    // it has to stay silent as well.
    control->set_enabled(false);
    EXPECT_EQ(TakeCalls(), Calls{});

    control->set_enabled(true);
    control->set_transition(Selectable::Transition::Animation);
    // Enabling the control and switching back to the animation transition may fire triggers, which
    // are not part of this check.
    TriggerCalls().clear();
    // Written straight to the field, so that the control has no trigger block when the next states
    // are shown.
    control->m_AnimationTriggers = nullptr;
    control->OnPointerDown(Pointer());
    control->set_enabled(false);
    EXPECT_EQ(TakeCalls(), Calls{});
}
}  // namespace
