#pragma once

// Shield-break reaction B: a blast from the effects pool where the reaction stands (on the ship
// or a child of it), which hurts the creatures it reaches.

#include "Game/Gameplay/Ship/ShieldBreakReaction.h"

namespace Game
{
struct ShieldBreakBlast : ShieldBreakReaction
{
    OrvexEngine::Transform* blastPrefab;

    XELCOR_MANAGED_CLASS();

    void OnShieldBreak();
};
}
