#pragma once

// The main boss's timed chase: for three to five seconds it chases its target, halting within 15
// units of it, and arms the dodge sensor, which from then on makes it dodge the player's shots.

#include "Game/Gameplay/Bosses/MainBossAction.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/IteratorEnumerator.h"

namespace Game
{
struct MainBossDodgeSensor;

struct MainBossChaseAction : MainBossAction
{
    MainBossDodgeSensor* dodgeSensor;

    XELCOR_MANAGED_CLASS();

    System::Collections::IEnumerator* Perform();
    void Cancel() { StopAllCoroutines(); }
    System::Collections::IEnumerator* Timeout();

private:
    XELCOR_ITERATOR static xelcor::Iterator RunPerform(MainBossChaseAction* self);
    XELCOR_ITERATOR static xelcor::Iterator RunTimeout(MainBossChaseAction* self);
};
}
