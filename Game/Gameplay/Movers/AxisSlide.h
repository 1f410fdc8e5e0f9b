#pragma once

// A test aid: the horizontal input axis slides the object along its own x.

#include "Managed/EngineAPI/Component.h"

namespace Game
{
struct AxisSlide : OrvexEngine::MonoBehaviour
{
    float slideSpeed;
    float axisValue;
    bool invert;

    XELCOR_MANAGED_CLASS();

    void _ctor() { slideSpeed = 10.0f; }
    void Update();
};
}
