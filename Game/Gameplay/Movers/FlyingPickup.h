#pragma once

// A pickup that drifts to a random spot near where it was spawned and, once the ship's magnet
// calls StartHoming, flies to the nearer of the ship and the second target. While it is enabled
// it keeps the level controller's `attackRunning` set, so the level does not complete under it;
// disabling it clears the flag. Its delayed behaviour (set by the prefab) is switched on
// `enableDelay` seconds after each spawn.

#include "Managed/EngineAPI/Component.h"
#include "Managed/EngineAPI/Math/Vector3.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/IteratorEnumerator.h"

namespace Game
{
struct LevelController;

struct FlyingPickup : OrvexEngine::MonoBehaviour
{
    OrvexEngine::Vector3 baseScale;
    float enableDelay;
    float flySpeed;
    OrvexEngine::Behaviour* delayedBehaviour;
    OrvexEngine::Transform* ship;
    OrvexEngine::Transform* secondTarget;
    OrvexEngine::Vector3 destination;
    bool moving;
    bool homing;
    LevelController* levelController;

    XELCOR_MANAGED_CLASS();

    static constexpr char kEnableLaterRoutine[] = "EnableLater";

    void Start();
    void OnEnable();
    void Update();
    void OnDisable();
    void StartHoming();
    System::Collections::IEnumerator* EnableLater();

private:
    XELCOR_ITERATOR static xelcor::Iterator RunEnableLater(FlyingPickup* self);
    OrvexEngine::Vector3 NearerTarget();
};
}
