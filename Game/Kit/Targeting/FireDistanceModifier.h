#pragma once

// Quillomar.FireDistanceModifier: keeps in the fire controller's offer the targets whose distance
// from the origin lies strictly between minDistance and maxDistance. originMode picks the
// origin: 0 the controller's tracker, 1 that tracker's area, 2 the own transform, 3 the
// controller's emitter; another value the own transform.

#include "Game/Kit/Targeting/TargetingModifier.h"

namespace Quillomar
{
struct EventFireController;

struct FireDistanceModifier : TargetingModifier
{
    int32_t originMode;
    float minDistance;
    float maxDistance;
    EventFireController* fireController;
    Target currentTarget;

    XELCOR_MANAGED_CLASS();

    void _ctor();
    void Awake();
    // Raises when the object has no fire controller.
    void OnEnable();
    void OnDisable();
    // Raises ReferenceRequiredException when the origin of modes 1 and 3 is missing.
    OrvexEngine::Transform* GetOrigin();
    void FilterPreFire(TargetList* targets);
};
}
