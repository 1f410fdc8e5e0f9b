#pragma once

// On the fuse creature's root: set while the creature can still go off; its explosion clears it.

#include "Managed/EngineAPI/Component.h"

namespace Game
{
struct ArmedFlag : OrvexEngine::MonoBehaviour
{
    bool armed;

    XELCOR_MANAGED_CLASS();
};
}
