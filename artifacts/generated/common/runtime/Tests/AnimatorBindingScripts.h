#pragma once

// A state-machine behaviour that records what the animator tells it, registered into
// "EngineBindingsFixture.dll".

#include <cstdint>
#include <string>
#include <vector>

#include "Managed/EngineAPI/Component.h"
#include "Managed/EngineAPI/Components/Animator.h"
#include "Managed/EngineAPI/Components/AnimationEvent.h"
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

// When set, the watcher disposes every playable it is handed.
bool& DisposesPlayables();
// The playable of the watcher's latest update.
OrvexEngine::Experimental::Director::AnimatorControllerPlayable*& LastPlayable();

// Its enter takes a fifth parameter, which fits neither form of the message; its exit is right.
struct FiveArgumentWatcher : OrvexEngine::StateMachineBehaviour
{
    XELCOR_MANAGED_CLASS();
    void OnStateEnter(OrvexEngine::Animator* animator, OrvexEngine::AnimatorStateInfo info, int32_t layer,
                      OrvexEngine::Experimental::Director::AnimatorControllerPlayable* playable, int32_t extra);
    void OnStateExit(OrvexEngine::Animator* animator, OrvexEngine::AnimatorStateInfo info, int32_t layer);
};

// A script on the animated object whose method takes the whole event.
struct EventCatcher : OrvexEngine::MonoBehaviour
{
    XELCOR_MANAGED_CLASS();
    void OnJumpMiddle(OrvexEngine::AnimationEvent* event);
};

void RegisterAnimatorBindingScripts();
}  // namespace AnimatorBindingScript
