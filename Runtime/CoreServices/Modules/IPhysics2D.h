#pragma once

#include <cstdint>

#include "Runtime/CoreServices/Math/Ray.h"
#include "Runtime/CoreServices/Modules/IRaycast.h"
#include "Runtime/CoreServices/Modules/ModuleInterfaces.h"

class GameObject;

// What the core asks of the 2D physics module (Physics2DManager). The module adds the operations its
// callers use.
class IPhysics2D
{
public:
    virtual ~IPhysics2D() = default;
    // The first 2D collider a camera's ray (its direction of unit length) meets up to the distance.
    virtual bool GetRayIntersectionFirst(const Ray& ray, float distance, uint32_t layerMask, RaycastModuleHit& hit) = 0;
    virtual GameObject* GetHitGameObject(const RaycastModuleHit& hit) = 0;
};
