#pragma once

// The beam boss's rotating spread: every 0.25 s one shot from each muzzle, then the action turns
// by 10 degrees about its forward axis, until the timeout clears `running`.

#include "Game/Gameplay/Bosses/BeamBossAction.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/Generic/List.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/IteratorEnumerator.h"

namespace Game
{
struct BeamSpreadAction : BeamBossAction
{
    System::Collections::Generic::List<OrvexEngine::Transform*>* muzzles;
    float minDuration;
    float maxDuration;

    XELCOR_MANAGED_CLASS();

    void _ctor();
    System::Collections::IEnumerator* Perform();
    System::Collections::IEnumerator* Timeout();

private:
    XELCOR_ITERATOR static xelcor::Iterator RunPerform(BeamSpreadAction* self);
    void FireVolley();
};
}
