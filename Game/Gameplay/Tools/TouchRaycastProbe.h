#pragma once

// A test scene's touch probe: a first touch's beginning casts a physics ray from the main camera
// through the touch and logs the object it meets.

#include "Managed/EngineAPI/Component.h"

namespace Game
{
struct TouchRaycastProbe : OrvexEngine::MonoBehaviour
{
    XELCOR_MANAGED_CLASS();

    static constexpr char kHitLog[] = "TouchRaycastProbe: the touch meets ";

    void Update();
};
}
