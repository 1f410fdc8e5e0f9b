#pragma once

// The fuse creature's idle: the root's walker at its idle speed.

#include "Game/Gameplay/Creatures/CreatureAnimationBase.h"

namespace Game
{
struct FuseCreatureAnimation : CreatureAnimationBase
{
    float idleSpeed;

    XELCOR_MANAGED_CLASS();

    System::Collections::IEnumerator* Animate();
};
}
