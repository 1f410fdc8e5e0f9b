#pragma once

// The shield donor's damage receiver: the creature receiver whose start-up only finds the sound
// player; its other references are the prefab's.

#include "Game/Gameplay/Creatures/CreatureDamageReceiver.h"

namespace Game
{
struct QuietDamageReceiver : CreatureDamageReceiver
{
    XELCOR_MANAGED_CLASS();

    void Start();
};
}
