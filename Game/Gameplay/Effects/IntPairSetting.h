#pragma once

// Two whole-number settings of a level object; its start does nothing.

#include <cstdint>

#include "Managed/EngineAPI/Component.h"

namespace Game
{
struct IntPairSetting : OrvexEngine::MonoBehaviour
{
    int32_t first;
    int32_t second;

    XELCOR_MANAGED_CLASS();

    void _ctor()
    {
        first = 1;
        second = 4;
    }
    void Start() {}
};
}
