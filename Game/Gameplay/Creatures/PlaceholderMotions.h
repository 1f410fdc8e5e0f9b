#pragma once

// The smallest motion scripts: a HandleContact of their own that waits one frame.

#include "Game/Gameplay/Creatures/CreatureMotionBase.h"

namespace Game
{
struct PlaceholderMotionA : CreatureMotionBase
{
    XELCOR_MANAGED_CLASS();

    System::Collections::IEnumerator* HandleContact();
};

struct PlaceholderMotionB : CreatureMotionBase
{
    XELCOR_MANAGED_CLASS();

    System::Collections::IEnumerator* HandleContact();
};
}
