#pragma once

// A state-machine behaviour that records what the animator tells it, registered into
// "EngineBindingsFixture.dll".

#include <cstdint>
#include <string>
#include <vector>

#include "Managed/EngineAPI/Component.h"
#include "Managed/EngineAPI/Components/Animator.h"
#include "Managed/EngineAPI/Components/AnimatorStateInfo.h"
#include "Managed/EngineAPI/Platform/AnimatorControllerPlayable.h"

namespace AnimatorBindingScript
{
// Every call as "<method> <what it saw>".
std::vector<std::string>& Calls();

// Enters with the three-argument form and checks the state by name; updates and exits with the
// four-argument form.
struct JumpWatcher : OrvexEngine::StateMachineBehaviour
{
    XELCOR_MANAGED_CLASS();
    void OnStateEnter(OrvexEngine::Animator* animator, OrvexEngine::AnimatorStateInfo info, int32_t layer);
    void OnStateUpdate(OrvexEngine::Animator* animator, OrvexEngine::AnimatorStateInfo info, int32_t layer,
                       OrvexEngine::Experimental::Director::AnimatorControllerPlayable* playable);
    void OnStateExit(OrvexEngine::Animator* animator, OrvexEngine::AnimatorStateInfo info, int32_t layer);
};

void RegisterAnimatorBindingScripts();
}  // namespace AnimatorBindingScript
