#pragma once

// The gunner's idle: it does not move, so each round of its idle waits one frame.

#include "Game/Gameplay/Creatures/CreatureAnimationBase.h"

namespace Game
{
struct GunnerAnimation : CreatureAnimationBase
{
    XELCOR_MANAGED_CLASS();
};
}
