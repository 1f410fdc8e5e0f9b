/*
 * Answers raycasts and overlaps against a scene, and against a single geometry without one. A
 * scene query first asks Bullet's broad phase for candidate actors, then goes through their
 * shapes: actor kind, query flag, pre-filter and exact test decide in turn. A hit becomes either
 * the block or a touch, and touches go through a collector that hands full buffers to the
 * callback. A scene raycast also shortens its reach with each block found, which an overlap has no
 * distance for.
 */
#include <algorithm>

#include "Platform/PhysX/BulletSceneWorld.h"
#include "Platform/PhysX/BulletShapes.h"
#include "Platform/PhysX/PxActor.h"
#include "Platform/PhysX/PxGeometryQuery.h"
#include "Platform/PhysX/PxScene.h"
#include "Platform/PhysX/PxShape.h"

namespace physx
{
namespace
{
// Rays longer than this are cut for the Bullet tests of meshes; the distances they report stay.
constexpr float kLongestBroadphaseRay = 1.0e30f;

// Writes touches into the callback's own buffer and hands it over whenever it fills. With room for
// 2, the second hit triggers processTouches with a count of 2 and the next hit goes to slot 0
// again. What remains at the end is not handed over but stays in touches, counted by nbTouches.
template <class HitType>
class TouchCollector
{
public:
    explicit TouchCollector(PxHitCallback<HitType>& callback) : m_Callback(callback) { m_Callback.nbTouches = 0; }
    // False when the callback asked to stop.
    bool Add(const HitType& hit)
    {
        // Without a buffer touches are dropped and the query goes on looking for a block.
        if (m_Callback.touches == nullptr || m_Callback.maxNbTouches == 0)
            return true;
        m_Callback.touches[m_Callback.nbTouches++] = hit;
        if (m_Callback.nbTouches < m_Callback.maxNbTouches)
            return true;
        const bool goOn = m_Callback.processTouches(m_Callback.touches, m_Callback.nbTouches);
        m_Callback.nbTouches = 0;
        return goOn;
    }

private:
    PxHitCallback<HitType>& m_Callback;
};

bool ActorWanted(const PxRigidActor& actor, PxQueryFlags flags)
{
    const bool isStatic = actor.getType() == PxActorType::eRIGID_STATIC;
    // An actor that is not static counts as dynamic. Flags with neither bit find nothing.
    return (flags & (isStatic ? PxQueryFlag::eSTATIC : PxQueryFlag::eDYNAMIC)) != 0;
}

// With no pre-filter a shape blocks, so touches arise only where a filter callback asks for them.
PxQueryHitType::Enum PreFilter(const PxQueryFilterData& filterData, PxQueryFilterCallback* filterCall,
                               const PxShape& shape, const PxRigidActor& actor, PxHitFlags& hitFlags)
{
    if ((filterData.flags & PxQueryFlag::ePREFILTER) == 0 || filterCall == nullptr)
        return PxQueryHitType::eBLOCK;
    return filterCall->preFilter(filterData.data, &shape, &actor, hitFlags);
}

// Needs a shape that is attached to an actor. The local pose applies first, then the actor's.
PxTransform ShapeWorldPose(const PxShape& shape)
{
    return shape.getActor()->getGlobalPose() * shape.getLocalPose();
}

// Collects the actors whose bounds the ray crosses, in the broad phase's order.
struct RayCandidates : btBroadphaseRayCallback
{
    RayCandidates(const PxVec3& dir, float length)
    {
        for (int axis = 0; axis < 3; ++axis)
        {
            // A zero component has no reciprocal, so a large value takes its place. For a
            // direction of (0, -1, 0) the y entry is -1 with sign 1, while x and z are large with
            // sign 0. Bullet's box test uses the signs to pick the near side on each axis.
            m_rayDirectionInverse[axis] = dir[axis] == 0.0f ? btScalar(BT_LARGE_FLOAT) : btScalar(1.0) / dir[axis];
            m_signs[axis] = m_rayDirectionInverse[axis] < 0.0f;
        }
        m_lambda_max = length;
    }
    bool process(const btBroadphaseProxy* proxy) override
    {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        // Objects without a user pointer lead to no actor and are skipped.
        if (auto* actor = static_cast<PxRigidActor*>(object->getUserPointer()))
            actors.push_back(actor);
        return true;
    }
    std::vector<PxRigidActor*> actors;
};

struct BoundsCandidates : btBroadphaseAabbCallback
{
    bool process(const btBroadphaseProxy* proxy) override
    {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (auto* actor = static_cast<PxRigidActor*>(object->getUserPointer()))
            actors.push_back(actor);
        return true;
    }
    std::vector<PxRigidActor*> actors;
};
}  // namespace

bool PxScene::raycast(const PxVec3& origin, const PxVec3& unitDir, PxReal distance, PxRaycastCallback& hitCall,
                      PxHitFlags hitFlags, const PxQueryFilterData& filterData, PxQueryFilterCallback* filterCall) const
{
    hitCall.hasBlock = false;
    TouchCollector<PxRaycastHit> touches(hitCall);
    const float length = std::min(distance, kLongestBroadphaseRay);
    RayCandidates candidates(unitDir, length);
    const btVector3 from = ToBullet(origin);
    // The broad phase sees a shortened ray. A distance of 3.0e38 gives m_lambda_max 1.0e30 and an
    // end point 1.0e6 units away, while blockDistance below keeps the full 3.0e38.
    m_World->broadphase().rayTest(from, from + ToBullet(unitDir) * std::min(length, 1.0e6f), candidates);
    // Reach of the remaining exact tests. With a distance of 100 and a block found at 40, later
    // shapes are tested up to 40 only, so the last block stored is the nearest.
    float blockDistance = distance;
    for (PxRigidActor* actor : candidates.actors)
    {
        if (!ActorWanted(*actor, filterData.flags))
            continue;
        for (PxShape* shape : actor->shapes())
        {
            if ((shape->getFlags() & PxShapeFlag::eSCENE_QUERY_SHAPE) == 0)
                continue;
            // A fresh copy for each shape, as the pre-filter may change it.
            PxHitFlags flags = hitFlags;
            PxQueryHitType::Enum type = PreFilter(filterData, filterCall, *shape, *actor, flags);
            if (type == PxQueryHitType::eNONE)
                continue;
            PxRaycastHit hit;
            if (!RaycastGeometry(shape->getGeometry(), shape->bulletShape(), ShapeWorldPose(*shape), origin, unitDir,
                                 blockDistance, hit))
                continue;
            hit.actor = actor;
            hit.shape = shape;
            hit.flags = flags;
            // The post-filter's answer replaces the earlier one, so it can turn a touch into a
            // block or drop the hit.
            if ((filterData.flags & PxQueryFlag::ePOSTFILTER) != 0 && filterCall != nullptr)
                type = filterCall->postFilter(filterData.data, hit);
            if (type == PxQueryHitType::eNONE)
                continue;
            // With eANY_HIT a touch is stored as the block too, and the first hit ends the query
            // without a search for the nearest.
            if (type == PxQueryHitType::eBLOCK || (filterData.flags & PxQueryFlag::eANY_HIT) != 0)
            {
                hitCall.block = hit;
                hitCall.hasBlock = true;
                blockDistance = hit.distance;
                if ((filterData.flags & PxQueryFlag::eANY_HIT) != 0)
                    return true;
            }
            else if (!touches.Add(hit))
            {
                return hitCall.hasAnyHits();
            }
        }
    }
    // Touches further than the blocking hit do not count.
    if (hitCall.hasBlock && hitCall.touches != nullptr)
    {
        // Candidates are not sorted by distance, so a touch at 60 may be stored before a block at
        // 40 is found; it is removed here, while one at exactly 40 stays. Touches already passed
        // to processTouches are out of reach.
        PxRaycastHit* end = std::remove_if(hitCall.touches, hitCall.touches + hitCall.nbTouches,
                                           [&](const PxRaycastHit& hit) { return hit.distance > blockDistance; });
        hitCall.nbTouches = PxU32(end - hitCall.touches);
    }
    hitCall.finalizeQuery();
    return hitCall.hasAnyHits();
}

bool PxScene::overlap(const PxGeometry& geometry, const PxTransform& pose, PxOverlapCallback& hitCall,
                      const PxQueryFilterData& filterData, PxQueryFilterCallback* filterCall) const
{
    hitCall.hasBlock = false;
    TouchCollector<PxOverlapHit> touches(hitCall);
    const PxGeometryHolder query(geometry);
    const PxBounds3 bounds = PxGeometryQuery::getWorldBounds(geometry, pose, 1.0f);
    BoundsCandidates candidates;
    m_World->broadphase().aabbTest(ToBullet(bounds.minimum), ToBullet(bounds.maximum), candidates);
    // Made once, since the same query shape is tested against each candidate.
    std::unique_ptr<btCollisionShape> queryShape = MakeBulletShape(query);
    for (PxRigidActor* actor : candidates.actors)
    {
        if (!ActorWanted(*actor, filterData.flags))
            continue;
        for (PxShape* shape : actor->shapes())
        {
            if ((shape->getFlags() & PxShapeFlag::eSCENE_QUERY_SHAPE) == 0)
                continue;
            PxHitFlags flags = 0;
            const PxQueryHitType::Enum type = PreFilter(filterData, filterCall, *shape, *actor, flags);
            if (type == PxQueryHitType::eNONE)
                continue;
            const PxTransform shapePose = ShapeWorldPose(*shape);
            // A sphere query is tested against the shape's geometry by its own function; other
            // query shapes are tested as one Bullet shape against another.
            const bool overlaps = query.getType() == PxGeometryType::eSPHERE
                                      ? SphereOverlapsGeometry(pose.p, query.sphere().radius, shape->getGeometry(),
                                                               shape->bulletShape(), shapePose)
                                      : BulletShapesOverlap(queryShape.get(), ToBullet(pose), shape->bulletShape(),
                                                            ToBullet(shapePose));
            if (!overlaps)
                continue;
            PxOverlapHit hit;
            hit.actor = actor;
            hit.shape = shape;
            // No hit is nearer than another here: a later blocking shape replaces an earlier one,
            // and touches are kept whatever blocks.
            if (type == PxQueryHitType::eBLOCK || (filterData.flags & PxQueryFlag::eANY_HIT) != 0)
            {
                hitCall.block = hit;
                hitCall.hasBlock = true;
                if ((filterData.flags & PxQueryFlag::eANY_HIT) != 0)
                    return true;
            }
            else if (!touches.Add(hit))
            {
                return hitCall.hasAnyHits();
            }
        }
    }
    hitCall.finalizeQuery();
    return hitCall.hasAnyHits();
}

// inflation scales the half extents about the centre: bounds from 2 to 6 on an axis become 1 to 7
// with a factor of 1.5. A factor of 1 leaves them as Bullet gives them.
PxBounds3 PxGeometryQuery::getWorldBounds(const PxGeometry& geometry, const PxTransform& pose, float inflation)
{
    std::unique_ptr<btCollisionShape> shape = MakeBulletShape(PxGeometryHolder(geometry));
    btVector3 minimum, maximum;
    shape->getAabb(ToBullet(pose), minimum, maximum);
    const btVector3 centre = (minimum + maximum) * 0.5f;
    const btVector3 half = (maximum - minimum) * 0.5f * inflation;
    return PxBounds3{FromBullet(centre - half), FromBullet(centre + half)};
}

// Builds a temporary Bullet shape for the one test and writes at most one hit, however large
// maxHits is. The hit's flags repeat the requested ones.
PxU32 PxGeometryQuery::raycast(const PxVec3& origin, const PxVec3& unitDir, const PxGeometry& geometry,
                               const PxTransform& pose, PxReal maxDist, PxHitFlags hitFlags, PxU32 maxHits,
                               PxRaycastHit* rayHits)
{
    if (maxHits == 0 || rayHits == nullptr)
        return 0;
    const PxGeometryHolder holder(geometry);
    std::unique_ptr<btCollisionShape> shape = MakeBulletShape(holder);
    PxRaycastHit hit;
    if (!RaycastGeometry(holder, shape.get(), pose, origin, unitDir, maxDist, hit))
        return 0;
    hit.flags = hitFlags;
    rayHits[0] = hit;
    return 1;
}
}  // namespace physx
