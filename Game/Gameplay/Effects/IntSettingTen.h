#pragma once

// One whole-number setting of a level object.

#include <cstdint>

#include "Managed/EngineAPI/Component.h"

namespace Game
{
struct IntSettingTen : OrvexEngine::MonoBehaviour
{
    int32_t value;

    XELCOR_MANAGED_CLASS();

    void _ctor()
    {
        value = 10;
    }
};
}
