#pragma once

// The Bullet shape of a kit geometry, and exact ray tests against kit geometries. Internal to
// the stand-in.

#include <memory>

#include <btBulletDynamicsCommon.h>

#include "Platform/PhysX/PxGeometry.h"
#include "Platform/PhysX/PxQuery.h"

namespace physx
{
std::unique_ptr<btCollisionShape> MakeBulletShape(const PxGeometryHolder& geometry);

// The first hit along the ray within maxDistance; a ray that starts inside hits at distance 0.
// Spheres, boxes and capsules are intersected exactly; meshes and height fields through Bullet.
bool RaycastGeometry(const PxGeometryHolder& geometry, const btCollisionShape* bulletShape, const PxTransform& pose,
                     const PxVec3& origin, const PxVec3& unitDir, PxReal maxDistance, PxRaycastHit& hit);

// Whether a sphere overlaps the geometry; exact for the primitives, through Bullet otherwise.
bool SphereOverlapsGeometry(const PxVec3& centre, PxReal radius, const PxGeometryHolder& geometry,
                            const btCollisionShape* bulletShape, const PxTransform& pose);
// Whether two Bullet shapes at their poses overlap.
bool BulletShapesOverlap(const btCollisionShape* a, const btTransform& poseA, const btCollisionShape* b,
                         const btTransform& poseB);
}  // namespace physx
