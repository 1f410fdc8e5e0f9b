#pragma once

#include <cstdint>

#include "Runtime/CoreServices/Math/Ray.h"
#include "Runtime/CoreServices/Math/Vector2.h"
#include "Runtime/CoreServices/Math/Vector3.h"
#include "Runtime/CoreServices/Modules/ModuleInterfaces.h"
#include "Runtime/CoreServices/Utilities/dynamic_array.h"

class Collider2D;
class GameObject;

// One 2D query hit. The managed record has the same layout, with a managed collider reference
// in the last field.
struct RaycastHit2D
{
    Vector2f centroid;
    Vector2f point;
    Vector2f normal;
    float distance;
    float fraction;
    Collider2D* collider;
};
static_assert(sizeof(void*) != 8 || sizeof(RaycastHit2D) == 40, "the managed record is 40 bytes");

// One segment of a batched circle cast (particle collisions) and its hit.
struct BatchedCircleCastSegment2D
{
    uint32_t word;
    Vector3f start;
    Vector3f end;
    float radius;
};
struct BatchedCircleCastHit2D
{
    uint32_t word;
    Vector3f point;
    Vector3f normal;
    int32_t colliderInstanceID;
    int32_t rigidbodyInstanceID;
};

// What the core asks of the 2D physics module (Physics2DManager).
class IPhysics2D
{
public:
    virtual ~IPhysics2D() = default;
    // The player loop's fixed step and the per-frame pose smoothing after the fixed steps.
    virtual void StepWorld2D() = 0;
    virtual void InterpolatePoses2D() = 0;
    // The managed Collision2D argument of a script message whose data is a contact record.
    virtual void* CreateCollision2D(const void* messageData) = 0;
    // The first 2D collider a 3D ray (its direction of unit length) meets up to the distance.
    virtual bool GetRayIntersection(const Ray& ray, uint32_t layerMask, RaycastHit2D& hit, float distance) = 0;
    virtual GameObject* GetHitGameObject(const RaycastHit2D& hit) = 0;
    virtual int BatchedCircleCast(const dynamic_array<BatchedCircleCastSegment2D>& segments,
                                  dynamic_array<BatchedCircleCastHit2D>& hits, uint32_t layerMask, int capacity) = 0;
};
