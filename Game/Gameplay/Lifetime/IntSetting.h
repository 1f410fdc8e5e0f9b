#pragma once

// One whole-number setting of an object (a ramming creature's damage).

#include <cstdint>

#include "Managed/EngineAPI/Component.h"

namespace Game
{
struct IntSetting : OrvexEngine::MonoBehaviour
{
    int32_t value;

    XELCOR_MANAGED_CLASS();

    void _ctor()
    {
        value = 1;
    }
};
}
