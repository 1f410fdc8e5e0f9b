#pragma once

// Managed classes of the names and layouts the animation runtime marshals to, and state-machine
// behaviours that record their calls; registered into "AnimationFixture.dll".

#include <string>
#include <vector>

#include "Managed/EngineAPI/Component.h"
#include "Managed/EngineAPI/Components/Animator.h"
#include "Platform/Xelcor/Runtime.h"

namespace OrvexEngine
{
struct AnimatorStateInfo
{
    int32_t m_Name;
    int32_t m_Path;
    int32_t m_FullPath;
    float m_NormalizedTime;
    float m_Length;
    float m_Speed;
    float m_SpeedMultiplier;
    int32_t m_Tag;
    int32_t m_Loop;
    XELCOR_MANAGED_CLASS();
};

struct AnimatorTransitionInfo
{
    int32_t m_FullPath;
    int32_t m_UserName;
    int32_t m_Name;
    float m_NormalizedTime;
    XELCOR_MANAGED_CLASS();
};

struct AnimationEvent : System::Object
{
    XELCOR_MANAGED_CLASS();
};

struct AnimationState : System::Object
{
    XELCOR_MANAGED_CLASS();
};

struct AnimatorClipInfo
{
    int32_t m_ClipInstanceID;
    float m_Weight;
    XELCOR_MANAGED_CLASS();
};

struct SkeletonBone
{
    int32_t m_Value;
    XELCOR_MANAGED_CLASS();
};

namespace Experimental
{
namespace Director
{
struct AnimatorControllerPlayable : System::Object
{
    XELCOR_MANAGED_CLASS();
};
}  // namespace Director
}  // namespace Experimental
}  // namespace OrvexEngine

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

// Registers the fixture classes as "AnimationFixture.dll".
void RegisterAnimationFixtureAssembly();
}  // namespace AnimationFixture
