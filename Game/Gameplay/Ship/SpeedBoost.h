#pragma once

// A speed boost of the ship, wired to a button: Activate raises the ship mover's thrust, pulls the
// follow camera back and makes the ship untouchable; the Boost coroutine, started beside it, holds
// that for `duration` seconds and then eases everything back to what the camera had at start-up.

#include "Managed/EngineAPI/Component.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/IteratorEnumerator.h"

namespace Game
{
struct ShipMover;

struct SpeedBoost : OrvexEngine::MonoBehaviour
{
    OrvexEngine::GameObject* cameraObject;
    OrvexEngine::GameObject* effectPrefab;
    float boostThrust;
    float boostCameraTime;
    float duration;
    float savedZoomTime;
    float savedFollowTime;
    float savedLookAhead;
    bool active;

    XELCOR_MANAGED_CLASS();

    static constexpr char kBoostRoutine[] = "Boost";

    void _ctor();
    void Start();
    void Activate();
    System::Collections::IEnumerator* Boost();

private:
    XELCOR_ITERATOR static xelcor::Iterator RunBoost(SpeedBoost* self);
};
}
