#include "Runtime/AnimationStateMachines/Tests/AnimationScriptFixtures.h"

#include "Platform/Xelcor/ClassBuilder.h"
#include "Runtime/Mono/ScriptingExceptions.h"

XELCOR_DEFINE_CLASS(OrvexEngine::AnimatorStateInfo, "AnimationFixture.dll", "OrvexEngine", "AnimatorStateInfo",
                    System::ValueType)
{
    c.Field<&OrvexEngine::AnimatorStateInfo::m_Name>("m_Name");
    c.Field<&OrvexEngine::AnimatorStateInfo::m_Path>("m_Path");
    c.Field<&OrvexEngine::AnimatorStateInfo::m_FullPath>("m_FullPath");
    c.Field<&OrvexEngine::AnimatorStateInfo::m_NormalizedTime>("m_NormalizedTime");
    c.Field<&OrvexEngine::AnimatorStateInfo::m_Length>("m_Length");
    c.Field<&OrvexEngine::AnimatorStateInfo::m_Speed>("m_Speed");
    c.Field<&OrvexEngine::AnimatorStateInfo::m_SpeedMultiplier>("m_SpeedMultiplier");
    c.Field<&OrvexEngine::AnimatorStateInfo::m_Tag>("m_Tag");
    c.Field<&OrvexEngine::AnimatorStateInfo::m_Loop>("m_Loop");
}
XELCOR_DEFINE_CLASS(OrvexEngine::AnimatorTransitionInfo, "AnimationFixture.dll", "OrvexEngine", "AnimatorTransitionInfo",
                    System::ValueType)
{
    c.Field<&OrvexEngine::AnimatorTransitionInfo::m_FullPath>("m_FullPath");
    c.Field<&OrvexEngine::AnimatorTransitionInfo::m_UserName>("m_UserName");
    c.Field<&OrvexEngine::AnimatorTransitionInfo::m_Name>("m_Name");
    c.Field<&OrvexEngine::AnimatorTransitionInfo::m_NormalizedTime>("m_NormalizedTime");
}
XELCOR_DEFINE_CLASS(OrvexEngine::AnimationEvent, "AnimationFixture.dll", "OrvexEngine", "AnimationEvent", System::Object) {}
XELCOR_DEFINE_CLASS(OrvexEngine::AnimationState, "AnimationFixture.dll", "OrvexEngine", "AnimationState", System::Object) {}
XELCOR_DEFINE_CLASS(OrvexEngine::AnimatorClipInfo, "AnimationFixture.dll", "OrvexEngine", "AnimatorClipInfo", System::ValueType)
{
    c.Field<&OrvexEngine::AnimatorClipInfo::m_ClipInstanceID>("m_ClipInstanceID");
    c.Field<&OrvexEngine::AnimatorClipInfo::m_Weight>("m_Weight");
}
XELCOR_DEFINE_CLASS(OrvexEngine::SkeletonBone, "AnimationFixture.dll", "OrvexEngine", "SkeletonBone", System::ValueType)
{
    c.Field<&OrvexEngine::SkeletonBone::m_Value>("m_Value");
}
XELCOR_DEFINE_CLASS(OrvexEngine::Experimental::Director::AnimatorControllerPlayable, "AnimationFixture.dll",
                    "OrvexEngine.Experimental.Director", "AnimatorControllerPlayable", System::Object) {}

XELCOR_DEFINE_CLASS(AnimationFixture::EnterThree, "AnimationFixture.dll", "AnimationFixture", "EnterThree",
                    OrvexEngine::StateMachineBehaviour)
{
    c.Method<&AnimationFixture::EnterThree::OnStateEnter>("OnStateEnter");
}
XELCOR_DEFINE_CLASS(AnimationFixture::EnterFour, "AnimationFixture.dll", "AnimationFixture", "EnterFour",
                    OrvexEngine::StateMachineBehaviour)
{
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

namespace AnimationFixture
{
void (*gOnSenderBreak)() = nullptr;

std::vector<std::string>& Calls()
{
    static std::vector<std::string> calls;
    return calls;
}

void EnterThree::OnStateEnter(OrvexEngine::Animator*, OrvexEngine::AnimatorStateInfo info, int32_t layer)
{
    Calls().push_back("EnterThree " + std::to_string(info.m_FullPath) + " " + std::to_string(layer));
}

void EnterFour::OnStateEnter(OrvexEngine::Animator*, OrvexEngine::AnimatorStateInfo info, int32_t layer,
                             OrvexEngine::Experimental::Director::AnimatorControllerPlayable* playable)
{
    Calls().push_back(std::string("EnterFour ") + (playable != nullptr ? "with playable" : "without playable"));
}

void EnterThrows::OnStateEnter(OrvexEngine::Animator*, OrvexEngine::AnimatorStateInfo, int32_t)
{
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
    Calls().push_back("OnStateMachineEnter " + std::to_string(pathHash));
}

void MachineEnter::OnStateMachineExit(OrvexEngine::Animator*, int32_t pathHash)
{
    Calls().push_back("OnStateMachineExit " + std::to_string(pathHash));
}

void RegisterAnimationFixtureAssembly()
{
    xelcor::RegisterAssembly(
        "AnimationFixture.dll",
        {&OrvexEngine::AnimatorStateInfo::Class, &OrvexEngine::AnimatorTransitionInfo::Class,
         &OrvexEngine::AnimationEvent::Class, &OrvexEngine::AnimationState::Class, &OrvexEngine::AnimatorClipInfo::Class,
         &OrvexEngine::SkeletonBone::Class,
         &OrvexEngine::Experimental::Director::AnimatorControllerPlayable::Class, &EnterThree::Class, &EnterFour::Class,
         &EnterThrows::Class, &EnterBreaks::Class, &MachineEnter::Class});
}
}  // namespace AnimationFixture
