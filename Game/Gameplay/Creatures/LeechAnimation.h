#pragma once

// The leech's idle: it does not move, so each round of its idle waits one frame.

#include "Game/Gameplay/Creatures/CreatureAnimationBase.h"

namespace Game
{
struct LeechAnimation : CreatureAnimationBase
{
    XELCOR_MANAGED_CLASS();
};
}
