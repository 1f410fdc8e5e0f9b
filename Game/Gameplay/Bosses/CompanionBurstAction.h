#pragma once

// The companion's bursts: after a second it chases its brain's target and fires bursts of one or
// two of the brain's shots, until its random timeout or the target's loss, which are only looked
// at between bursts.

#include <cstdint>

#include "Game/Gameplay/Bosses/CompanionAction.h"

namespace Game
{
struct CompanionBurstAction : CompanionAction
{
    float minDuration;
    float maxDuration;
    OrvexEngine::Transform* muzzle;
    int32_t burstSize;

    XELCOR_MANAGED_CLASS();

    System::Collections::IEnumerator* Perform();
    System::Collections::IEnumerator* Timeout();

private:
    XELCOR_ITERATOR static xelcor::Iterator RunPerform(CompanionBurstAction* self);
};
}
