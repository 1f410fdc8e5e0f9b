#pragma once

// The facing of a creature that goes for a target on its own level: it looks left unless the
// target is to its right, and the target is in front when the side the creature last turned to
// is the target's side of its root.

#include "Game/Gameplay/Creatures/CreatureMotionBase.h"

namespace Game
{
inline void FaceTarget(CreatureMotionBase& motion, float ownX, float rootX, float targetX)
{
    motion.facingLeft = !(targetX > ownX);
    if (motion.turnedLeft)
        motion.targetInFront = rootX > targetX;
    else if (motion.turnedRight)
        motion.targetInFront = rootX < targetX;
    else
        motion.targetInFront = false;
}
}
