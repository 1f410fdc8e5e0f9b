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

namespace AnimatorBindingScript
{
std::vector<std::string>& Calls()
{
    static std::vector<std::string> calls;
    return calls;
}

void JumpWatcher::OnStateEnter(OrvexEngine::Animator* animator, OrvexEngine::AnimatorStateInfo info, int32_t layer)
{
    const bool named = info.IsName(System::String::FromUtf8("Jump"));
    const bool controlled = animator != nullptr && animator->get_runtimeAnimatorController() != nullptr;
    Calls().push_back(std::string("OnStateEnter ") + (named ? "Jump" : "other") + (info.get_loop() ? " looping" : " once") +
                      " layer " + std::to_string(layer) + (controlled ? " controlled" : " uncontrolled"));
}

void JumpWatcher::OnStateUpdate(OrvexEngine::Animator*, OrvexEngine::AnimatorStateInfo, int32_t,
                                OrvexEngine::Experimental::Director::AnimatorControllerPlayable* playable)
{
    Calls().push_back(std::string("OnStateUpdate ") + (playable != nullptr ? "with playable" : "without playable"));
}

void JumpWatcher::OnStateExit(OrvexEngine::Animator*, OrvexEngine::AnimatorStateInfo, int32_t)
{
    Calls().push_back("OnStateExit");
}

void RegisterAnimatorBindingScripts() { xelcor::RegisterAssembly("EngineBindingsFixture.dll", {&JumpWatcher::Class}); }
}  // namespace AnimatorBindingScript
