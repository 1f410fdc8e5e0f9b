#pragma once

// The ship's dash. Here are its fields, which the level's loadout sets; the dash itself comes
// with the power-ups. The boost effect holder is typed as a plain component until then.

#include "Managed/EngineAPI/Component.h"

namespace Game
{
struct CameraFollow;
struct ShipHitBoxHolder;
struct ShipMover;

struct PooledSpeedBoost : OrvexEngine::MonoBehaviour
{
    float boostThrust;
    float boostCameraTime;
    float restoreZoomTime;
    float restoreFollowTime;
    float restoreLookAhead;
    float duration;
    ShipMover* mover;
    CameraFollow* cameraFollow;
    ShipHitBoxHolder* hitBoxHolder;
    OrvexEngine::Component* effectHolder;
    // Set: the dash changes neither the camera nor the layers.
    bool keepCamera;

    XELCOR_MANAGED_CLASS();
};
}
