#pragma once

#include "Platform/PhysX/PxGeometry.h"
#include "Platform/PhysX/PxQuery.h"

namespace physx
{
struct PxBounds3
{
    PxVec3 minimum;
    PxVec3 maximum;
    PxVec3 getCenter() const { return (minimum + maximum) * 0.5f; }
    PxVec3 getExtents() const { return (maximum - minimum) * 0.5f; }
};

class PxGeometryQuery
{
public:
    // Bounds of the geometry at the pose, scaled about their centre by the inflation.
    static PxBounds3 getWorldBounds(const PxGeometry& geometry, const PxTransform& pose, float inflation = 1.01f);
    // Hits of one ray against one geometry: at most maxHits (the stand-in finds the first).
    static PxU32 raycast(const PxVec3& origin, const PxVec3& unitDir, const PxGeometry& geometry, const PxTransform& pose,
                         PxReal maxDist, PxHitFlags hitFlags, PxU32 maxHits, PxRaycastHit* rayHits);
};
}  // namespace physx
