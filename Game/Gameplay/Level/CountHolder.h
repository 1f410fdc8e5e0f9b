#pragma once

// One whole number of scene data. An armoured structure's hit-counted parts take it as the
// structure's strength, which multiplies their hits.

#include <cstdint>

#include "Managed/EngineAPI/Component.h"

namespace Game
{
struct CountHolder : OrvexEngine::MonoBehaviour
{
    int32_t count;

    XELCOR_MANAGED_CLASS();

    void _ctor() { count = 10; }
};
}
