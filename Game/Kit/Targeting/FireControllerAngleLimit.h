#pragma once

// Quillomar.FireControllerAngleLimit: the older form of the angle limit, on the fire controller's
// offer only. Its wake warns that the angle-limit modifier replaces it.

#include "Game/Kit/Targeting/TargetList.h"
#include "Managed/EngineAPI/Component.h"

namespace Quillomar
{
struct EventFireController;

struct FireControllerAngleLimit : OrvexEngine::MonoBehaviour
{
    OrvexEngine::Transform* origin;
    float angle;
    bool flattenEnabled;
    int32_t flatAxis;
    int32_t filterType;
    EventFireController* fireController;
    Target currentTarget;

    XELCOR_MANAGED_CLASS();

    void _ctor();
    OrvexEngine::Transform* get_Origin();
    void set_Origin(OrvexEngine::Transform* value) { origin = value; }

    void Awake();
    void OnEnable();
    void OnDisable();
    void FilterPreFire(TargetList* targets);
};
}
