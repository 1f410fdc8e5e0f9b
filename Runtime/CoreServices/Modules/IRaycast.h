#pragma once

#include <cstddef>
#include <cstdint>

#include "Runtime/CoreServices/Math/Ray.h"
#include "Runtime/CoreServices/Math/Vector2.h"
#include "Runtime/CoreServices/Modules/ModuleInterfaces.h"
#include "Runtime/CoreServices/Utilities/dynamic_array.h"

class Collider;
class GameObject;
class Mutex;

// The 3D and 2D scene queries share the physics managers' buffers and are not re-entrant; a
// job that queries the world holds this lock for the call only.
Mutex& GetWorldQueryLock();

// The first hit of a ray query, as the 2D module reports it.
struct RaycastModuleHit
{
    void* collider = nullptr;
    float distance = 0.0f;
    Vector3f point = Vector3f(0.0f, 0.0f, 0.0f);
    Vector3f normal = Vector3f(0.0f, 0.0f, 0.0f);
};

// One 3D ray hit, laid out as the managed RaycastHit so arrays of it copy in one block (only
// the last field, the collider, is converted).
struct RaycastHit
{
    Vector3f point = Vector3f(0.0f, 0.0f, 0.0f);
    Vector3f normal = Vector3f(0.0f, 0.0f, 0.0f);
    uint32_t faceID = 0xFFFFFFFFu;   // the source triangle on a triangle mesh, all bits set otherwise
    float distance = 0.0f;
    Vector2f textureCoordinate = Vector2f(0.0f, 0.0f);
    Collider* collider = nullptr;
};
static_assert(offsetof(RaycastHit, faceID) == 24 && offsetof(RaycastHit, distance) == 28 &&
              offsetof(RaycastHit, textureCoordinate) == 32 && offsetof(RaycastHit, collider) == 40);

// One segment of a batched query (the particle collisions): a sphere of the radius swept from
// start to end (0 casts a plain ray). The word is the caller's.
struct BatchedRaycastSegment
{
    uint32_t callerWord0 = 0;
    Vector3f start = Vector3f(0.0f, 0.0f, 0.0f);
    Vector3f end = Vector3f(0.0f, 0.0f, 0.0f);
    float radius = 0.0f;
};

// The closest hit of one segment. With a radius the point is where the sphere's centre stops:
// off the surface by the radius along the normal.
struct BatchedRaycastResult
{
    uint32_t segmentIndex = 0;
    Vector3f point = Vector3f(0.0f, 0.0f, 0.0f);
    Vector3f normal = Vector3f(0.0f, 0.0f, 0.0f);
    int32_t colliderInstanceID = 0;
    int32_t rigidbodyInstanceID = 0;   // the collider's own when it has no rigidbody
};

// What the core asks of the 3D scene queries module (PhysXRaycast). The trigger choice is the
// script's QueryTriggerInteraction value (0 the physics settings, 1 ignore, 2 hit triggers).
class IRaycast
{
public:
    virtual ~IRaycast() = default;
    // Closest hit per segment against the colliders found in the segments' bounds (at most
    // maxCandidates, height fields first kept); static colliders always, dynamic ones when asked.
    // Answers the number of results appended.
    virtual int BatchedRaycast(const dynamic_array<BatchedRaycastSegment>& segments,
                               dynamic_array<BatchedRaycastResult>& results, uint32_t layerMask,
                               bool includeDynamicColliders, int maxCandidates, int32_t queryTriggerInteraction,
                               bool acceptInitialOverlap) = 0;
    // The closest hit along the ray (its direction of unit length) up to the distance.
    virtual bool Raycast(const Ray& ray, uint32_t layerMask, int32_t queryTriggerInteraction, RaycastHit& hit,
                         float distance) = 0;
    // Appends every hit in the order found.
    virtual void RaycastAll(const Ray& ray, uint32_t layerMask, int32_t queryTriggerInteraction,
                            dynamic_array<RaycastHit>& hits, float distance) = 0;
    // The game object of the hit collider's rigidbody, or of the collider; null without a collider.
    virtual GameObject* GetHitGameObject(const RaycastHit& hit) = 0;
};
