#pragma once

// Turns its object every frame to face the main camera: it looks along the camera's view,
// reversed.

#include "Managed/EngineAPI/Component.h"

namespace Game
{
struct FaceCamera : OrvexEngine::MonoBehaviour
{
    XELCOR_MANAGED_CLASS();

    void Update();
};
}
