#pragma once

// The companion's volleys: it chases its brain's target and fires volleys of three to five of
// its own shots back to back, until its random timeout or the target's loss, which are only
// looked at between volleys.

#include <cstdint>

#include "Game/Gameplay/Bosses/CompanionAction.h"

namespace Game
{
struct CompanionVolleyAction : CompanionAction
{
    float minDuration;
    float maxDuration;
    OrvexEngine::Transform* muzzle;
    OrvexEngine::Transform* shotPrefab;
    int32_t volleySize;

    XELCOR_MANAGED_CLASS();

    System::Collections::IEnumerator* Perform();
    System::Collections::IEnumerator* Timeout();

private:
    XELCOR_ITERATOR static xelcor::Iterator RunPerform(CompanionVolleyAction* self);
};
}
