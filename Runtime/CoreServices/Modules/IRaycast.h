#pragma once

#include <cstdint>

#include "Runtime/CoreServices/Math/Ray.h"
#include "Runtime/CoreServices/Modules/ModuleInterfaces.h"

class GameObject;

// The first hit of a ray query, as the module reports it.
struct RaycastModuleHit
{
    void* collider = nullptr;
    float distance = 0.0f;
    Vector3f point = Vector3f(0.0f, 0.0f, 0.0f);
    Vector3f normal = Vector3f(0.0f, 0.0f, 0.0f);
};

// What the core asks of the scene queries module (PhysXRaycast). The module adds the operations its
// callers use.
class IRaycast
{
public:
    virtual ~IRaycast() = default;
    // The first collider on the layers of the mask along the ray (its direction of unit length)
    // up to the distance; the trigger choice is the script's QueryTriggerInteraction value.
    virtual bool RaycastFirst(const Ray& ray, float distance, uint32_t layerMask, int32_t queryTriggerInteraction,
                              RaycastModuleHit& hit) = 0;
    virtual GameObject* GetHitGameObject(const RaycastModuleHit& hit) = 0;
};
