#pragma once

// Gives the brain this action's chase speed and ends without asking for the next action.

#include "Game/Gameplay/Bosses/CompanionAction.h"

namespace Game
{
struct CompanionSpeedAction : CompanionAction
{
    XELCOR_MANAGED_CLASS();

    System::Collections::IEnumerator* Perform();

private:
    XELCOR_ITERATOR static xelcor::Iterator RunPerform(CompanionSpeedAction* self);
};
}
