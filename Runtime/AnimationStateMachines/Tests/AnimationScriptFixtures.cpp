/*
 * Defines script behaviour classes for the animation tests and registers them as one assembly.
 * Each callback appends a line of text to a log shared by the whole process, so a test can check
 * which callbacks ran, in what order and with which arguments. RegisterAnimationFixtureAssembly
 * makes the class records known to the script runtime. Nothing here clears the log, so entries
 * pile up until a test does so.
 */
#include "Runtime/AnimationStateMachines/Tests/AnimationScriptFixtures.h"

#include "Platform/Xelcor/ClassBuilder.h"
#include "Runtime/Mono/ScriptingExceptions.h"


XELCOR_DEFINE_CLASS(AnimationFixture::EnterThree, "AnimationFixture.dll", "AnimationFixture", "EnterThree",
                    OrvexEngine::StateMachineBehaviour)
{
    c.Method<&AnimationFixture::EnterThree::OnStateEnter>("OnStateEnter");
}
XELCOR_DEFINE_CLASS(AnimationFixture::EnterFour, "AnimationFixture.dll", "AnimationFixture", "EnterFour",
                    OrvexEngine::StateMachineBehaviour)
{
    // Registered under the same name as the method of EnterThree; only the extra playable
    // parameter tells the two forms apart.
    c.Method<&AnimationFixture::EnterFour::OnStateEnter>("OnStateEnter");
}
XELCOR_DEFINE_CLASS(AnimationFixture::EnterThrows, "AnimationFixture.dll", "AnimationFixture", "EnterThrows",
                    OrvexEngine::StateMachineBehaviour)
{
    c.Method<&AnimationFixture::EnterThrows::OnStateEnter>("OnStateEnter");
}
XELCOR_DEFINE_CLASS(AnimationFixture::EnterBreaks, "AnimationFixture.dll", "AnimationFixture", "EnterBreaks",
                    OrvexEngine::StateMachineBehaviour)
{
    c.Method<&AnimationFixture::EnterBreaks::OnStateEnter>("OnStateEnter");
}
XELCOR_DEFINE_CLASS(AnimationFixture::MachineEnter, "AnimationFixture.dll", "AnimationFixture", "MachineEnter",
                    OrvexEngine::StateMachineBehaviour)
{
    c.Method<&AnimationFixture::MachineEnter::OnStateMachineEnter>("OnStateMachineEnter");
    c.Method<&AnimationFixture::MachineEnter::OnStateMachineExit>("OnStateMachineExit");
}
// Registers no method of its own, which gives tests a behaviour without any state callback.
XELCOR_DEFINE_CLASS(AnimationFixture::OverridesNothing, "AnimationFixture.dll", "AnimationFixture", "OverridesNothing",
                    OrvexEngine::StateMachineBehaviour) {}

namespace AnimationFixture
{
// Optional hook that EnterBreaks runs in the middle of its callback. It stays set until
// reassigned, so a test should put it back to null.
void (*gOnSenderBreak)() = nullptr;

// Returns the log by reference, so callers can clear it as well as read it. It is built on first
// use, which avoids depending on static initialization order.
std::vector<std::string>& Calls()
{
    static std::vector<std::string> calls;
    return calls;
}

void EnterThree::OnStateEnter(OrvexEngine::Animator*, OrvexEngine::AnimatorStateInfo info, int32_t layer)
{
    // Path 42 on layer 1 is logged as "EnterThree 42 1".
    Calls().push_back("EnterThree " + std::to_string(info.m_FullPath) + " " + std::to_string(layer));
}

void EnterFour::OnStateEnter(OrvexEngine::Animator*, OrvexEngine::AnimatorStateInfo info, int32_t layer,
                             OrvexEngine::Experimental::Director::AnimatorControllerPlayable* playable)
{
    Calls().push_back(std::string("EnterFour ") + (playable != nullptr ? "with playable" : "without playable"));
}

void EnterThrows::OnStateEnter(OrvexEngine::Animator*, OrvexEngine::AnimatorStateInfo, int32_t)
{
    // Logged before raising, so the entry proves the callback ran even though it does not finish
    // normally.
    Calls().push_back("EnterThrows");
    RaiseInvalidOperationException("%s", "state entry failed");
}

void EnterBreaks::OnStateEnter(OrvexEngine::Animator*, OrvexEngine::AnimatorStateInfo, int32_t)
{
    Calls().push_back("EnterBreaks");
    if (gOnSenderBreak != nullptr)
        gOnSenderBreak();
}

void MachineEnter::OnStateMachineEnter(OrvexEngine::Animator*, int32_t pathHash)
{
    // The hash is signed, so one with its top bit set is logged as a negative number.
    Calls().push_back("OnStateMachineEnter " + std::to_string(pathHash));
}

void MachineEnter::OnStateMachineExit(OrvexEngine::Animator*, int32_t pathHash)
{
    Calls().push_back("OnStateMachineExit " + std::to_string(pathHash));
}

void RegisterAnimationFixtureAssembly()
{
    // Lists every class defined above, including OverridesNothing, which has no methods.
    xelcor::RegisterAssembly(
        "AnimationFixture.dll",
        {&EnterThree::Class, &EnterFour::Class,
         &EnterThrows::Class, &EnterBreaks::Class, &MachineEnter::Class, &OverridesNothing::Class});
}
}  // namespace AnimationFixture
