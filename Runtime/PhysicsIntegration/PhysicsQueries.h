#pragma once

#include <cstdint>
#include <vector>

#include "Platform/PhysX/PxQuery.h"
#include "Runtime/CoreServices/Math/Ray.h"
#include "Runtime/CoreServices/Modules/IRaycast.h"
#include "Runtime/PhysicsIntegration/RaycastHit.h"

class Collider;
class PhysicsManager;

// The query filter of every scene query: the trigger rule, the attached rigidbody's
// detect-collisions setting and the layer mask decide each candidate shape.
class CastFilter : public physx::PxQueryFilterCallback
{
public:
    CastFilter(physx::PxQueryHitType::Enum hitType, uint32_t layerMask, int32_t triggerInteraction, bool settingsHitTriggers);
    physx::PxQueryHitType::Enum preFilter(const physx::PxFilterData& filterData, const physx::PxShape* shape,
                                          const physx::PxRigidActor* actor, physx::PxHitFlags& queryFlags) override;
    // A hit at distance 0 or less (the ray starts inside the shape) does not count.
    physx::PxQueryHitType::Enum postFilter(const physx::PxFilterData& filterData, const physx::PxQueryHit& hit) override;

private:
    physx::PxQueryHitType::Enum m_HitType;
    uint32_t m_LayerMask;
    bool m_HitTriggers;
};

// The manager's queries and their reused result buffers; not re-entrant.
class PhysicsSceneQuery
{
public:
    explicit PhysicsSceneQuery(PhysicsManager& manager) : m_Manager(manager) {}

    bool Raycast(const Ray& ray, RaycastHit& hit, uint32_t layerMask, int32_t triggerInteraction, float distance);
    bool RaycastTest(const Ray& ray, uint32_t layerMask, int32_t triggerInteraction, float distance);
    const std::vector<RaycastHit>& RaycastAll(const Ray& ray, uint32_t layerMask, int32_t triggerInteraction, float distance);
    const std::vector<Collider*>& OverlapSphere(const Vector3f& centre, uint32_t layerMask, int32_t triggerInteraction,
                                                float radius);
    int BatchedRaycast(const dynamic_array<BatchedRaycastSegment>& segments, dynamic_array<BatchedRaycastResult>& results,
                       uint32_t layerMask, bool includeDynamicColliders, int maxCandidates, int32_t triggerInteraction,
                       bool acceptInitialOverlap);

private:
    bool SettingsHitTriggers() const;

    PhysicsManager& m_Manager;
    std::vector<RaycastHit> m_RaycastHits;
    std::vector<Collider*> m_OverlapColliders;
};

// The hit of a kit ray query as the engine records it.
RaycastHit ToRaycastHit(const physx::PxRaycastHit& hit);

// The IRaycast module: created when the physics system starts, published with
// SetRaycastInterface, destroyed at shut-down.
void CreatePhysXRaycast();
void ReleasePhysXRaycast();
