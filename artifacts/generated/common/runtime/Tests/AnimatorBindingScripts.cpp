/*
 * Supplies the recording scripts behind the animator binding tests: each message handler turns
 * what it was handed into one line of text and appends it to a shared list. The macro blocks bind
 * the C++ handlers to managed method names, and the registration function at the end publishes the
 * classes under the assembly name that the tests look up. The list, the dispose flag and the last
 * playable are function-local statics, so they outlive a single test. A fixture therefore has to
 * reset them before its animator runs its first frame.
 */
#include "artifacts/generated/common/runtime/Tests/AnimatorBindingScripts.h"

#include "Managed/EngineAPI/Components/RuntimeAnimatorController.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Platform/Xelcor/Runtime.h"

XELCOR_DEFINE_CLASS(AnimatorBindingScript::JumpWatcher, "EngineBindingsFixture.dll", "AnimatorBindingScript", "JumpWatcher",
                    OrvexEngine::StateMachineBehaviour)
{
    using Watcher = AnimatorBindingScript::JumpWatcher;
    c.Method<&Watcher::OnStateEnter>("OnStateEnter");
    c.Method<&Watcher::OnStateUpdate>("OnStateUpdate");
    c.Method<&Watcher::OnStateExit>("OnStateExit");
}

// The five-parameter enter is bound under the ordinary message name, so only its parameter list
// sets it apart from a handler the engine can call.
XELCOR_DEFINE_CLASS(AnimatorBindingScript::FiveArgumentWatcher, "EngineBindingsFixture.dll", "AnimatorBindingScript",
                    "FiveArgumentWatcher", OrvexEngine::StateMachineBehaviour)
{
    using Watcher = AnimatorBindingScript::FiveArgumentWatcher;
    c.Method<&Watcher::OnStateEnter>("OnStateEnter");
    c.Method<&Watcher::OnStateExit>("OnStateExit");
}

XELCOR_DEFINE_CLASS(AnimatorBindingScript::EventCatcher, "EngineBindingsFixture.dll", "AnimatorBindingScript",
                    "EventCatcher", OrvexEngine::MonoBehaviour)
{
    c.Method<&AnimatorBindingScript::EventCatcher::OnJumpMiddle>("OnJumpMiddle");
}

namespace AnimatorBindingScript
{
// Returned by reference so that a test switches it by assigning to the call. It starts false and
// keeps its value until something assigns it again.
bool& DisposesPlayables()
{
    static bool disposes = false;
    return disposes;
}

OrvexEngine::Experimental::Director::AnimatorControllerPlayable*& LastPlayable()
{
    static OrvexEngine::Experimental::Director::AnimatorControllerPlayable* playable = nullptr;
    return playable;
}

std::vector<std::string>& Calls()
{
    static std::vector<std::string> calls;
    return calls;
}

void JumpWatcher::OnStateEnter(OrvexEngine::Animator* animator, OrvexEngine::AnimatorStateInfo info, int32_t layer)
{
    const bool named = info.IsName(System::String::FromUtf8("Jump"));
    const bool controlled = animator != nullptr && animator->get_runtimeAnimatorController() != nullptr;
    // For a state named Jump that does not loop, on layer 0 of an animator with a controller, the
    // line reads "OnStateEnter Jump once layer 0 controlled". Tests compare the whole string, so
    // spacing and word order matter.
    Calls().push_back(std::string("OnStateEnter ") + (named ? "Jump" : "other") + (info.get_loop() ? " looping" : " once") +
                      " layer " + std::to_string(layer) + (controlled ? " controlled" : " uncontrolled"));
}

void JumpWatcher::OnStateUpdate(OrvexEngine::Animator*, OrvexEngine::AnimatorStateInfo, int32_t,
                                OrvexEngine::Experimental::Director::AnimatorControllerPlayable* playable)
{
    const bool valid = playable != nullptr && playable->IsValid();
    Calls().push_back(std::string("OnStateUpdate ") + (valid ? "with playable" : "without playable"));
    // Stored before the disposal below, and stored even when null, so a test can still inspect the
    // very object that was disposed.
    LastPlayable() = playable;
    if (valid && DisposesPlayables())
        playable->Dispose();
}

void FiveArgumentWatcher::OnStateEnter(OrvexEngine::Animator*, OrvexEngine::AnimatorStateInfo, int32_t,
                                       OrvexEngine::Experimental::Director::AnimatorControllerPlayable*, int32_t)
{
    Calls().push_back("OnStateEnter with five");
}

void FiveArgumentWatcher::OnStateExit(OrvexEngine::Animator*, OrvexEngine::AnimatorStateInfo, int32_t)
{
    Calls().push_back("OnStateExit");
}

void JumpWatcher::OnStateExit(OrvexEngine::Animator*, OrvexEngine::AnimatorStateInfo, int32_t)
{
    Calls().push_back("OnStateExit");
}

void EventCatcher::OnJumpMiddle(OrvexEngine::AnimationEvent* event)
{
    OrvexEngine::AnimatorStateInfo state = event->get_animatorStateInfo();
    const OrvexEngine::AnimatorClipInfo clip = event->get_animatorClipInfo();
    // std::to_string writes a float with six decimals, so a weight of 1 ends the line as "weight
    // 1.000000".
    Calls().push_back(std::string("OnJumpMiddle ") + (event->get_isFiredByAnimator() ? "by animator" : "by other") +
                      (state.IsName(System::String::FromUtf8("Jump")) ? " in Jump" : " elsewhere") + " clip " +
                      std::to_string(clip.m_ClipInstanceID) + " weight " + std::to_string(clip.m_Weight));
}

void RegisterAnimatorBindingScripts() { xelcor::RegisterAssembly("EngineBindingsFixture.dll", {&JumpWatcher::Class, &FiveArgumentWatcher::Class, &EventCatcher::Class}); }
}  // namespace AnimatorBindingScript
