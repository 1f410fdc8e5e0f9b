#pragma once

// Quillomar.SpawnOnFire: a new copy of a prefab each time a fire controller (or, without one, an
// event trigger) on the source object fires, at the place spawnAt picks: 0 the controller's
// emitter, 1 its tracker, 2 the tracker's (or the trigger's) detection area, 3 this component's
// own transform (also for any value outside 0 to 4), 4 customSpawnAt. Copies come from the
// engine's instantiation, not from a pool, and are not kept.

#include "Game/Kit/Targeting/TargetList.h"
#include "Managed/EngineAPI/Component.h"

namespace Quillomar
{
struct EventFireController;
struct EventTrigger;

struct SpawnOnFire : OrvexEngine::MonoBehaviour
{
    OrvexEngine::Transform* prefab;
    OrvexEngine::Transform* customSpawnAt;
    OrvexEngine::GameObject* sourceObject;
    int32_t spawnAt;
    EventFireController* sourceFireController;
    EventTrigger* sourceEventTrigger;

    XELCOR_MANAGED_CLASS();

    void _ctor();
    // Raises when the source object has neither a fire controller nor an event trigger.
    void Start();
    // Null only for choice 4 without customSpawnAt; the missing partners of 0 to 2 raise.
    OrvexEngine::Transform* GetSpawnTransform();
    void OnSourceFired(TargetList* targets);
};
}
