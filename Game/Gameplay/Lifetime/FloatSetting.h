#pragma once

// One float setting of an object.

#include <cstdint>

#include "Managed/EngineAPI/Component.h"

namespace Game
{
struct FloatSetting : OrvexEngine::MonoBehaviour
{
    float value;

    XELCOR_MANAGED_CLASS();

    void _ctor()
    {
        value = 10.0f;
    }
};
}
