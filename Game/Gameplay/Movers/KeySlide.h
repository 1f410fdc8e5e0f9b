#pragma once

// A test aid: keys Q and E slide the object toward x = -5 or x = 5.

#include "Managed/EngineAPI/Component.h"
#include "Managed/EngineAPI/Math/Vector3.h"

namespace Game
{
struct KeySlide : OrvexEngine::MonoBehaviour
{
    OrvexEngine::Vector3 target;
    float slideSpeed;

    XELCOR_MANAGED_CLASS();

    void _ctor() { slideSpeed = 10.0f; }
    void Start();
    void Update();
};
}
