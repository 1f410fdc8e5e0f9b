#pragma once

// The shield donor's idle: it stands, its root's walker stopped, each round waiting a frame.

#include "Game/Gameplay/Creatures/CreatureAnimationBase.h"

namespace Game
{
struct ShieldDonorAnimation : CreatureAnimationBase
{
    XELCOR_MANAGED_CLASS();

    void Start();
};
}
