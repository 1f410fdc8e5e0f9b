#pragma once

// State-machine behaviours that record their calls; registered into "AnimationFixture.dll".

#include <string>
#include <vector>

#include "Managed/EngineAPI/Component.h"
#include "Managed/EngineAPI/Components/AnimationEvent.h"
#include "Managed/EngineAPI/Components/Animator.h"
#include "Managed/EngineAPI/Components/AnimatorStateInfo.h"
#include "Managed/EngineAPI/Platform/AnimatorControllerPlayable.h"
#include "Platform/Xelcor/Runtime.h"

namespace AnimationFixture
{
// Every call as "<behaviour>.<method> <argument summary>".
std::vector<std::string>& Calls();
// Called by the behaviour that ends the dispatch (it destroys what its sender needs).
extern void (*gOnSenderBreak)();

struct EnterThree : OrvexEngine::StateMachineBehaviour
{
    XELCOR_MANAGED_CLASS();
    void OnStateEnter(OrvexEngine::Animator* animator, OrvexEngine::AnimatorStateInfo info, int32_t layer);
};

struct EnterFour : OrvexEngine::StateMachineBehaviour
{
    XELCOR_MANAGED_CLASS();
    void OnStateEnter(OrvexEngine::Animator* animator, OrvexEngine::AnimatorStateInfo info, int32_t layer,
                      OrvexEngine::Experimental::Director::AnimatorControllerPlayable* playable);
};

struct EnterThrows : OrvexEngine::StateMachineBehaviour
{
    XELCOR_MANAGED_CLASS();
    void OnStateEnter(OrvexEngine::Animator* animator, OrvexEngine::AnimatorStateInfo info, int32_t layer);
};

struct EnterBreaks : OrvexEngine::StateMachineBehaviour
{
    XELCOR_MANAGED_CLASS();
    void OnStateEnter(OrvexEngine::Animator* animator, OrvexEngine::AnimatorStateInfo info, int32_t layer);
};

struct MachineEnter : OrvexEngine::StateMachineBehaviour
{
    XELCOR_MANAGED_CLASS();
    void OnStateMachineEnter(OrvexEngine::Animator* animator, int32_t pathHash);
    void OnStateMachineExit(OrvexEngine::Animator* animator, int32_t pathHash);
};

// Overrides no message: the base's empty bodies answer.
struct OverridesNothing : OrvexEngine::StateMachineBehaviour
{
    XELCOR_MANAGED_CLASS();
};

// Registers the fixture classes as "AnimationFixture.dll".
void RegisterAnimationFixtureAssembly();
}  // namespace AnimationFixture
