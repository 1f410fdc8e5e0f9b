#pragma once

// The beam boss's pauses: each waits `delay` and asks for the next action. The three classes
// behave alike; the boss's action list names them for their places in its choice.

#include "Game/Gameplay/Bosses/BeamBossAction.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/IteratorEnumerator.h"

namespace Game
{
struct BeamPauseAction : BeamBossAction
{
    XELCOR_MANAGED_CLASS();

    System::Collections::IEnumerator* Perform();

private:
    XELCOR_ITERATOR static xelcor::Iterator RunPerform(BeamPauseAction* self);
};

struct BeamIdleAction : BeamPauseAction
{
    XELCOR_MANAGED_CLASS();
};

struct BeamRestAction : BeamPauseAction
{
    XELCOR_MANAGED_CLASS();
};
}
