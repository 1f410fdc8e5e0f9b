#pragma once

// Keeps a copy of the level controller's shared multiplier, taken at start-up; nothing reads it.

#include "Managed/EngineAPI/Component.h"

namespace Game
{
struct LevelValueCopy : OrvexEngine::MonoBehaviour
{
    float copiedValue;

    XELCOR_MANAGED_CLASS();

    void _ctor() { copiedValue = 1.0f; }
    void Start();
};
}
