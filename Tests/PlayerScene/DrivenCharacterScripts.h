#pragma once

// The driven character's state-machine behaviour, of "DrivenCharacterFixture.dll".

#include <cstdint>

#include "Managed/EngineAPI/Component.h"
#include "Managed/EngineAPI/Components/Animator.h"
#include "Managed/EngineAPI/Components/AnimatorStateInfo.h"

namespace DrivenCharacter
{
// Counts its state's entries, and those that saw the state by its name "Wave".
struct WaveWatcher : OrvexEngine::StateMachineBehaviour
{
    XELCOR_MANAGED_CLASS();
    void OnStateEnter(OrvexEngine::Animator* animator, OrvexEngine::AnimatorStateInfo info, int32_t layer);
};

struct WaveEntries
{
    int32_t count = 0;
    int32_t byName = 0;
};
WaveEntries& Entries();
}  // namespace DrivenCharacter
