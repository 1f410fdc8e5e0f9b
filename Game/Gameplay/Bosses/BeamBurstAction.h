#pragma once

// The beam boss's bursts: cycles of two to four bursts of two to four quick shots from the
// muzzle, chasing meanwhile, until the timeout clears `running`; a cycle under way always
// finishes.

#include "Game/Gameplay/Bosses/BeamBossAction.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/IteratorEnumerator.h"

namespace Game
{
struct BeamBurstAction : BeamBossAction
{
    float minDuration;
    float maxDuration;
    OrvexEngine::Transform* muzzle;
    int32_t burstCount;
    int32_t shotsPerBurst;

    XELCOR_MANAGED_CLASS();

    System::Collections::IEnumerator* Perform();
    System::Collections::IEnumerator* Timeout();

private:
    XELCOR_ITERATOR static xelcor::Iterator RunPerform(BeamBurstAction* self);
    void FireShot();
};
}
