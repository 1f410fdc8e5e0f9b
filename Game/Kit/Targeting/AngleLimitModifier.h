#pragma once

// Quillomar.AngleLimitModifier: keeps the targets that lie strictly within `angle` degrees of the
// origin's forward axis, optionally measured with one axis flattened. It filters the tracker's
// sorted list (filterType 0) or the fire controller's offer (filterType 1); a partner missing at
// wake decides the filter type, and no partner at all raises.

#include "Game/Kit/Targeting/TargetingModifier.h"

namespace Quillomar
{
struct EventFireController;
struct TargetTracker;

struct AngleLimitModifier : TargetingModifier
{
    OrvexEngine::Transform* origin;
    float angle;
    bool flattenEnabled;
    int32_t flatAxis;
    int32_t filterType;
    EventFireController* fireController;
    TargetTracker* tracker;
    Target currentTarget;

    XELCOR_MANAGED_CLASS();

    void _ctor();
    // The set transform, else the own one.
    OrvexEngine::Transform* get_Origin();
    void set_Origin(OrvexEngine::Transform* value) { origin = value; }

    void Awake();
    void OnEnable();
    void OnDisable();
    void FilterPostSort(TargetTracker* source, TargetList* targets);
    void FilterPreFire(TargetList* targets);

    // Whether the target lies strictly within `limit` degrees of `from`'s forward axis; with
    // `flatten`, the axis `axis` (0 x, 1 y, 2 z; another value none) is left out of both.
    static bool WithinAngle(OrvexEngine::Transform* from, const Target& target, float limit, bool flatten, int32_t axis);
};
}
