#pragma once

// The smallest animation scripts: an Animate of their own that waits one frame.

#include "Game/Gameplay/Creatures/CreatureAnimationBase.h"

namespace Game
{
struct PlaceholderAnimationA : CreatureAnimationBase
{
    XELCOR_MANAGED_CLASS();

    System::Collections::IEnumerator* Animate();
};

struct PlaceholderAnimationB : CreatureAnimationBase
{
    XELCOR_MANAGED_CLASS();

    System::Collections::IEnumerator* Animate();
};
}
