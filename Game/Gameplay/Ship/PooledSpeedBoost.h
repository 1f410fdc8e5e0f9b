#pragma once

// The ship's dash, wired to a HUD button: Activate shows the effect holder's effect from the smoke
// pool and raises the ship mover's thrust, and unless `keepCamera` is set also pulls the follow
// camera back and makes the ship untouchable; the Boost coroutine, started beside it, holds that
// for `duration` seconds and then eases the thrust and the camera back to the restore settings.
// The level's loadout sets the thrust, the duration and `keepCamera`.

#include "Managed/EngineAPI/Component.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/IteratorEnumerator.h"

namespace Game
{
struct BoostEffectHolder;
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
    BoostEffectHolder* effectHolder;
    // Set: the dash changes neither the camera nor the layers.
    bool keepCamera;

    XELCOR_MANAGED_CLASS();

    static constexpr char kBoostRoutine[] = "Boost";

    void Start();
    void Activate();
    System::Collections::IEnumerator* Boost();

private:
    XELCOR_ITERATOR static xelcor::Iterator RunBoost(PooledSpeedBoost* self);
};
}
