#pragma once

// A test aid: the object's height follows the last touch's height on screen, scaled to 0 to 10
// and held within 1 to 8; without a touch it keeps the last one.

#include "Managed/EngineAPI/Component.h"
#include "Managed/EngineAPI/Math/Vector3.h"

namespace Game
{
struct TouchHeight : OrvexEngine::MonoBehaviour
{
    OrvexEngine::Vector3 touchPoint;

    XELCOR_MANAGED_CLASS();

    void Update();
};
}
