#pragma once

// Shield-break reaction A: the shield starts its response routine by name, which fires the
// ship's radial burst.

#include "Game/Gameplay/Ship/ShieldBreakReaction.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/IteratorEnumerator.h"

namespace Game
{
struct RadialBurst;

struct ShieldBreakBurst : ShieldBreakReaction
{
    RadialBurst* radialBurst;

    XELCOR_MANAGED_CLASS();

    System::Collections::IEnumerator* ShieldBreakResponse();

private:
    XELCOR_ITERATOR static xelcor::Iterator RunShieldBreakResponse(ShieldBreakBurst* self);
};
}
