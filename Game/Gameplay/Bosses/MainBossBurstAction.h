#pragma once

// The main boss's bursts: while the ship is level with it (within 5 units up or down) it fires
// bursts of one to four shots from the muzzle, with a short random pause between cycles, chasing
// meanwhile, until the timeout clears `running`; a burst under way always finishes with its
// pause. A charging player may make it start its actions over (one action in four).

#include "Game/Gameplay/Bosses/MainBossAction.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/IteratorEnumerator.h"

namespace Game
{
struct PlayerAttackController;

struct MainBossBurstAction : MainBossAction
{
    float minDuration;
    float maxDuration;
    OrvexEngine::Transform* muzzle;
    int32_t shotsPerBurst;
    float verticalOffset;
    PlayerAttackController* attackController;

    XELCOR_MANAGED_CLASS();

    System::Collections::IEnumerator* Perform();
    System::Collections::IEnumerator* Timeout();

private:
    XELCOR_ITERATOR static xelcor::Iterator RunPerform(MainBossBurstAction* self);
    void FireShot();
};
}
