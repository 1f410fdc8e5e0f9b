/*
 * Answers ray and overlap questions against the PhysX scene and turns the hits into engine
 * results. PhysicsSceneQuery does the work, while PhysXRaycast is the published interface that
 * reaches it through the physics manager. CastFilter decides during a query which shapes count, by
 * trigger state, body and layer. RaycastAll and OverlapSphere return references to member lists
 * that their next call clears, so callers must copy what they want to keep. BatchedRaycast runs
 * one broad overlap for the whole batch and then tests each segment against the shapes found.
 */
#include "Runtime/PhysicsIntegration/PhysicsQueries.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "Platform/PhysX/PxActor.h"
#include "Platform/PhysX/PxGeometryQuery.h"
#include "Platform/PhysX/PxMeshes.h"
#include "Platform/PhysX/PxScene.h"
#include "Platform/PhysX/PxShape.h"
#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/PhysicsIntegration/Collider.h"
#include "Runtime/PhysicsIntegration/PhysXConversions.h"
#include "Runtime/PhysicsIntegration/PhysicsManager.h"
#include "Runtime/PhysicsIntegration/PhysicsSystem.h"
#include "Runtime/PhysicsIntegration/Rigidbody.h"

using namespace physx;

namespace
{
// Size of one batch, not a limit on results: when the buffer fills, PhysX calls processTouches and
// goes on with the query.
constexpr PxU32 kTouchBufferSize = 128;
constexpr PxQueryFlags kBlockingRayFlags = PxQueryFlag::eSTATIC | PxQueryFlag::eDYNAMIC | PxQueryFlag::ePREFILTER |
                                           PxQueryFlag::ePOSTFILTER;
// There is no post filter here because postFilter reads a ray distance, which an overlap hit does
// not have.
constexpr PxQueryFlags kOverlapFlags = PxQueryFlag::eSTATIC | PxQueryFlag::eDYNAMIC | PxQueryFlag::ePREFILTER;
constexpr PxHitFlags kHitFields = PxHitFlag::ePOSITION | PxHitFlag::eNORMAL | PxHitFlag::eDISTANCE | PxHitFlag::eUV;

// PhysX takes a finite ray length, so an infinite distance becomes the largest float.
float KitDistance(float distance)
{
    return distance == std::numeric_limits<float>::infinity() ? std::numeric_limits<float>::max() : distance;
}

bool HitsTriggers(int32_t triggerInteraction, bool settings)
{
    if (triggerInteraction == kQueryTriggerInteractionCollide)
        return true;
    if (triggerInteraction == kQueryTriggerInteractionIgnore)
        return false;
    // Any value other than collide or ignore falls back to the manager's setting.
    return settings;
}

// Cooking may reorder triangles, so the hit's index is mapped back to the one in the source mesh.
// Shapes that are not triangle meshes, and indices out of range, give 0xFFFFFFFF.
uint32_t FaceID(const PxRaycastHit& hit)
{
    PxTriangleMeshGeometry mesh;
    if (hit.shape == nullptr || !hit.shape->getTriangleMeshGeometry(mesh) || mesh.triangleMesh == nullptr ||
        hit.faceIndex >= mesh.triangleMesh->getNbTriangles())
        return 0xFFFFFFFFu;
    return mesh.triangleMesh->getTrianglesRemap()[hit.faceIndex];
}

struct RaycastCallback : PxRaycastCallback
{
    RaycastCallback(std::vector<RaycastHit>& output) : PxRaycastCallback(buffer, kTouchBufferSize), results(output) {}
    bool processTouches(const PxRaycastHit* hits, PxU32 count) override
    {
        for (PxU32 i = 0; i < count; ++i)
            results.push_back(ToRaycastHit(hits[i]));
        // Returning true tells PhysX to continue; false would end the query after the first full
        // buffer.
        return true;
    }
    PxRaycastHit buffer[kTouchBufferSize];
    std::vector<RaycastHit>& results;
};

struct OverlapCallback : PxOverlapCallback
{
    OverlapCallback(std::vector<Collider*>& output) : PxOverlapCallback(buffer, kTouchBufferSize), results(output) {}
    bool processTouches(const PxOverlapHit* hits, PxU32 count) override
    {
        for (PxU32 i = 0; i < count; ++i)
            results.push_back(static_cast<Collider*>(hits[i].shape->userData));
        return true;
    }
    PxOverlapHit buffer[kTouchBufferSize];
    std::vector<Collider*>& results;
};

// Collects candidates of the batched query: height fields in a list of their own, placed last.
class CollectBroadphaseTerrain : public CastFilter
{
public:
    struct Candidate
    {
        PxRigidActor* actor;
        PxShape* shape;
    };
    CollectBroadphaseTerrain(uint32_t layerMask, int32_t triggerInteraction, bool settings, size_t maximum)
        : CastFilter(PxQueryHitType::eTOUCH, layerMask, triggerInteraction, settings), m_Maximum(maximum) {}
    // Records each accepted shape and then still answers eNONE. The scene query therefore gathers
    // no hits of its own and keeps visiting shapes, and its result buffer can be ignored. Height
    // fields are stored without regard to the maximum, because Result gives them priority.
    PxQueryHitType::Enum preFilter(const PxFilterData& data, const PxShape* shape, const PxRigidActor* actor,
                                   PxHitFlags& flags) override
    {
        if (CastFilter::preFilter(data, shape, actor, flags) == PxQueryHitType::eNONE)
            return PxQueryHitType::eNONE;
        Candidate candidate{const_cast<PxRigidActor*>(actor), const_cast<PxShape*>(shape)};
        if (shape->getGeometryType() == PxGeometryType::eHEIGHTFIELD)
            m_HeightFields.push_back(candidate);
        else if (m_Others.size() < m_Maximum)
            m_Others.push_back(candidate);
        return PxQueryHitType::eNONE;
    }
    // The others in discovery order, then the height fields in the last places in reverse order.
    std::vector<Candidate> Result() const
    {
        std::vector<Candidate> result = m_Others;
        const size_t total = m_Others.size() + m_HeightFields.size();
        // With a maximum of 4, others A B C D and height fields H1 H2, the size is 4 and the
        // result is A B H2 H1: the fields overwrite the last others. With room to spare, as with A
        // B and H1, the list grows to three and nothing is lost.
        result.resize(std::min(total, m_Maximum));
        size_t place = result.size();
        for (size_t i = 0; i < m_HeightFields.size() && place > 0; ++i)
            result[--place] = m_HeightFields[i];
        return result;
    }

private:
    size_t m_Maximum;
    std::vector<Candidate> m_Others;
    std::vector<Candidate> m_HeightFields;
};

// Boxes that just touch count as overlapping: centres 3 apart with extents 1 and 2 on that axis
// pass, since 3 is not greater than 3.
bool BoxesOverlap(const PxVec3& centreA, const PxVec3& extentA, const PxVec3& centreB, const PxVec3& extentB)
{
    for (int axis = 0; axis < 3; ++axis)
        if (std::fabs(centreA[axis] - centreB[axis]) > extentA[axis] + extentB[axis])
            return false;
    return true;
}

// A negative or non-finite radius casts a plain ray.
float SegmentRadius(const BatchedRaycastSegment& segment)
{
    return std::isfinite(segment.radius) && segment.radius > 0.0f ? segment.radius : 0.0f;
}

class PhysXRaycast : public IRaycast
{
public:
    int BatchedRaycast(const dynamic_array<BatchedRaycastSegment>& segments, dynamic_array<BatchedRaycastResult>& results,
                       uint32_t layerMask, bool includeDynamicColliders, int maxCandidates, int32_t triggerInteraction,
                       bool acceptInitialOverlap) override
    {
        PhysicsManager* manager = GetPhysicsManagerPtr();
        if (manager == nullptr)
            return 0;
        return manager->GetSceneQuery().BatchedRaycast(segments, results, layerMask, includeDynamicColliders,
                                                       maxCandidates, triggerInteraction, acceptInitialOverlap);
    }
    bool Raycast(const Ray& ray, uint32_t layerMask, int32_t triggerInteraction, RaycastHit& hit, float distance) override
    {
        PhysicsManager* manager = GetPhysicsManagerPtr();
        // With no manager the result is false and hit is left as it was.
        return manager != nullptr && manager->Raycast(ray, hit, layerMask, triggerInteraction, distance);
    }
    void RaycastAll(const Ray& ray, uint32_t layerMask, int32_t triggerInteraction, dynamic_array<RaycastHit>& hits,
                    float distance) override
    {
        PhysicsManager* manager = GetPhysicsManagerPtr();
        if (manager == nullptr)
            return;
        // The hits are appended, so entries already in the caller's array stay.
        const std::vector<RaycastHit>& found = manager->RaycastAll(ray, layerMask, triggerInteraction, distance);
        hits.reserve(hits.size() + found.size());
        for (const RaycastHit& hit : found)
            hits.push_back(hit);
    }
    GameObject* GetHitGameObject(const RaycastHit& hit) override
    {
        if (hit.collider == nullptr)
            return nullptr;
        // A collider attached to a body reports the body's object, which may be a parent of the
        // one holding the collider.
        if (Rigidbody* body = hit.collider->GetRigidbody())
            return body->GetGameObject();
        return hit.collider->GetGameObject();
    }
};

PhysXRaycast* gRaycast = nullptr;
}  // namespace

// The hit type sets what an accepted shape means: eBLOCK makes the query keep the nearest hit,
// eTOUCH makes it report them all. The trigger choice is settled once here, so preFilter only
// tests a flag.
CastFilter::CastFilter(PxQueryHitType::Enum hitType, uint32_t layerMask, int32_t triggerInteraction, bool settingsHitTriggers)
    : m_HitType(hitType), m_LayerMask(layerMask), m_HitTriggers(HitsTriggers(triggerInteraction, settingsHitTriggers))
{
}

PxQueryHitType::Enum CastFilter::preFilter(const PxFilterData&, const PxShape* shape, const PxRigidActor* actor, PxHitFlags&)
{
    if ((shape->getFlags() & PxShapeFlag::eTRIGGER_SHAPE) && !m_HitTriggers)
        return PxQueryHitType::eNONE;
    // The actor's userData holds its Rigidbody, or null for an actor without one, which passes
    // this test.
    if (auto* body = static_cast<const Rigidbody*>(actor->userData); body != nullptr && !body->GetDetectCollisions())
        return PxQueryHitType::eNONE;
    // word0 carries the layer in its low five bits. Layer 8 tests bit 0x100 of the mask; the & 31
    // keeps the shift within 32 bits.
    if ((m_LayerMask & (1u << (shape->getQueryFilterData().word0 & 31))) == 0)
        return PxQueryHitType::eNONE;
    return m_HitType;
}

PxQueryHitType::Enum CastFilter::postFilter(const PxFilterData&, const PxQueryHit& hit)
{
    // PhysX reports distance 0 when a ray starts inside a solid shape, so such shapes are dropped
    // and the ray can hit what lies beyond. The cast is valid only for raycasts.
    return static_cast<const PxRaycastHit&>(hit).distance <= 0.0f ? PxQueryHitType::eNONE : m_HitType;
}

RaycastHit ToRaycastHit(const PxRaycastHit& hit)
{
    RaycastHit result;
    result.point = FromPx(hit.position);
    result.normal = FromPx(hit.normal);
    result.distance = hit.distance;
    result.textureCoordinate = Vector2f(hit.u, hit.v);
    // A shape's userData is the Collider that owns it, which is how a PhysX hit leads back to an
    // engine object.
    result.collider = hit.shape != nullptr ? static_cast<Collider*>(hit.shape->userData) : nullptr;
    result.faceID = FaceID(hit);
    return result;
}

bool PhysicsSceneQuery::SettingsHitTriggers() const
{
    return m_Manager.GetQueriesHitTriggers();
}

bool PhysicsSceneQuery::Raycast(const Ray& ray, RaycastHit& hit, uint32_t layerMask, int32_t triggerInteraction, float distance)
{
    PxScene* scene = GetPhysicsScene();
    if (scene == nullptr)
        return false;
    CastFilter filter(PxQueryHitType::eBLOCK, layerMask, triggerInteraction, SettingsHitTriggers());
    PxRaycastBuffer buffer;
    scene->raycast(ToPx(ray.m_Origin), ToPx(ray.m_Direction), KitDistance(distance), buffer, kHitFields,
                   PxQueryFilterData(PxFilterData(), kBlockingRayFlags), &filter);
    // hit is written only on success, so a miss leaves the caller's value unchanged.
    if (!buffer.hasBlock)
        return false;
    hit = ToRaycastHit(buffer.block);
    return true;
}

// Cheaper than Raycast when only yes or no matters: eANY_HIT stops at the first accepted hit,
// which need not be the nearest, and no hit fields are requested.
bool PhysicsSceneQuery::RaycastTest(const Ray& ray, uint32_t layerMask, int32_t triggerInteraction, float distance)
{
    PxScene* scene = GetPhysicsScene();
    if (scene == nullptr)
        return false;
    CastFilter filter(PxQueryHitType::eBLOCK, layerMask, triggerInteraction, SettingsHitTriggers());
    PxRaycastBuffer buffer;
    scene->raycast(ToPx(ray.m_Origin), ToPx(ray.m_Direction), KitDistance(distance), buffer, 0,
                   PxQueryFilterData(PxFilterData(), PxQueryFlags(kBlockingRayFlags | PxQueryFlag::eANY_HIT)), &filter);
    return buffer.hasBlock;
}

// Hits come in the order PhysX reports them, not sorted by distance.
const std::vector<RaycastHit>& PhysicsSceneQuery::RaycastAll(const Ray& ray, uint32_t layerMask, int32_t triggerInteraction,
                                                             float distance)
{
    m_RaycastHits.clear();
    PxScene* scene = GetPhysicsScene();
    if (scene == nullptr)
        return m_RaycastHits;
    CastFilter filter(PxQueryHitType::eTOUCH, layerMask, triggerInteraction, SettingsHitTriggers());
    RaycastCallback callback(m_RaycastHits);
    scene->raycast(ToPx(ray.m_Origin), ToPx(ray.m_Direction), KitDistance(distance), callback, kHitFields,
                   PxQueryFilterData(PxFilterData(), kBlockingRayFlags), &filter);
    // Appends touches still waiting in the buffer; with a count of zero the call does nothing.
    callback.processTouches(callback.touches, callback.nbTouches);
    return m_RaycastHits;
}

const std::vector<Collider*>& PhysicsSceneQuery::OverlapSphere(const Vector3f& centre, uint32_t layerMask,
                                                               int32_t triggerInteraction, float radius)
{
    // Cleared before the scene check, so a missing scene gives an empty list and not the previous
    // answer.
    m_OverlapColliders.clear();
    PxScene* scene = GetPhysicsScene();
    if (scene == nullptr)
        return m_OverlapColliders;
    CastFilter filter(PxQueryHitType::eTOUCH, layerMask, triggerInteraction, SettingsHitTriggers());
    OverlapCallback callback(m_OverlapColliders);
    scene->overlap(PxSphereGeometry(radius), PxTransform(ToPx(centre)), callback,
                   PxQueryFilterData(PxFilterData(), kOverlapFlags), &filter);
    callback.processTouches(callback.touches, callback.nbTouches);
    return m_OverlapColliders;
}

// Writes at most one result per segment, the nearest hit, and returns how many were added;
// segments without a hit leave no entry, so segmentIndex links a result to its segment.
// maxCandidates limits the shapes considered for the whole batch, not the results.
int PhysicsSceneQuery::BatchedRaycast(const dynamic_array<BatchedRaycastSegment>& segments,
                                      dynamic_array<BatchedRaycastResult>& results, uint32_t layerMask,
                                      bool includeDynamicColliders, int maxCandidates, int32_t triggerInteraction,
                                      bool acceptInitialOverlap)
{
    PxScene* scene = GetPhysicsScene();
    if (maxCandidates <= 0 || scene == nullptr || segments.size() == 0)
        return 0;
    // The box starts inside out, so the first point replaces both limits on every axis.
    PxVec3 minimum(std::numeric_limits<float>::max());
    PxVec3 maximum(-std::numeric_limits<float>::max());
    for (const BatchedRaycastSegment& segment : segments)
    {
        const float radius = SegmentRadius(segment);
        for (const Vector3f& point : {segment.start, segment.end})
            for (int axis = 0; axis < 3; ++axis)
            {
                minimum[axis] = std::min(minimum[axis], ToPx(point)[axis] - radius);
                maximum[axis] = std::max(maximum[axis], ToPx(point)[axis] + radius);
            }
    }
    // Gives a flat box some thickness, since PhysX requires box extents above zero. A single plain
    // ray along x at y = 0 would otherwise have no height.
    const PxVec3 widen(1e-5f);
    minimum = minimum - widen;
    maximum = maximum + widen;
    CollectBroadphaseTerrain collector(layerMask, triggerInteraction, SettingsHitTriggers(), size_t(maxCandidates));
    // 7 is eSTATIC, eDYNAMIC and ePREFILTER together; 5 leaves out eDYNAMIC. The pre filter bit
    // must stay, because the collector gathers its candidates there.
    const PxQueryFlags flags = includeDynamicColliders ? PxQueryFlags(7) : PxQueryFlags(5);
    PxOverlapBuffer ignored;
    scene->overlap(PxBoxGeometry((maximum - minimum) * 0.5f), PxTransform((minimum + maximum) * 0.5f), ignored,
                   PxQueryFilterData(PxFilterData(), flags), &collector);
    const std::vector<CollectBroadphaseTerrain::Candidate> candidates = collector.Result();
    if (candidates.empty())
        return 0;
    // Pose and bounds are worked out once per candidate and then reused for each segment.
    struct CandidateBox
    {
        PxTransform pose;
        PxVec3 centre;
        PxVec3 extents;
    };
    std::vector<CandidateBox> boxes;
    for (const auto& candidate : candidates)
    {
        const PxTransform pose = candidate.actor->getGlobalPose() * candidate.shape->getLocalPose();
        const PxBounds3 bounds = PxGeometryQuery::getWorldBounds(candidate.shape->getGeometry().any(), pose, 1.0f);
        boxes.push_back(CandidateBox{pose, bounds.getCenter(), bounds.getExtents() + widen});
    }
    int written = 0;
    for (size_t i = 0; i < segments.size(); ++i)
    {
        const PxVec3 start = ToPx(segments[i].start);
        const PxVec3 end = ToPx(segments[i].end);
        const float radius = SegmentRadius(segments[i]);
        const PxVec3 segmentCentre = (start + end) * 0.5f;
        // For a segment from (0, 0, 0) to (4, 0, 0) with radius 0.5, the centre is (2, 0, 0), the
        // half size (2.5, 0.5, 0.5) and the cast length 4.5.
        const PxVec3 segmentHalf = PxVec3(std::fabs(end.x - start.x) * 0.5f, std::fabs(end.y - start.y) * 0.5f,
                                          std::fabs(end.z - start.z) * 0.5f) +
                                   PxVec3(radius);
        const PxVec3 delta = end - start;
        const float length = delta.magnitude();
        // A segment this short has no usable direction, and dividing by its length could produce
        // infinities.
        if (length <= 1e-6f)
            continue;
        const PxVec3 direction = delta * (1.0f / length);
        // The sphere's front touches a surface the centre's ray meets up to one radius past the end.
        const float castLength = length + radius;
        float best = std::numeric_limits<float>::max();
        const PxRaycastHit* bestHit = nullptr;
        PxRaycastHit hit;
        PxRaycastHit kept;
        for (size_t c = 0; c < candidates.size(); ++c)
        {
            // A cheap rejection before the exact ray test; the box may let through shapes that the
            // ray then misses.
            if (!BoxesOverlap(segmentCentre, segmentHalf, boxes[c].centre, boxes[c].extents))
                continue;
            if (PxGeometryQuery::raycast(start, direction, candidates[c].shape->getGeometry().any(), boxes[c].pose, castLength,
                                         PxHitFlag::ePOSITION | PxHitFlag::eNORMAL, 1, &hit) == 0)
                continue;
            // Written as a negated comparison so that a NaN distance is rejected as well.
            if (!acceptInitialOverlap && !(hit.distance > 0.0f))
                continue;
            const float squared = (hit.position - start).magnitudeSquared();
            auto* collider = static_cast<Collider*>(candidates[c].shape->userData);
            // The strict comparison lets the earlier candidate win a tie. A collider marked as a
            // trigger is passed over even when the filter admitted it as a candidate.
            if (!(squared < best) || collider == nullptr || (collider->SupportsIsTrigger() && collider->GetIsTrigger()))
                continue;
            best = squared;
            // Copied because hit is reused for the next candidate. The geometry query knows
            // nothing of shapes, so the shape is filled in by hand for the lookup after the loop.
            kept = hit;
            kept.shape = candidates[c].shape;
            bestHit = &kept;
        }
        if (bestHit == nullptr)
            continue;
        auto* collider = static_cast<Collider*>(bestHit->shape->userData);
        Rigidbody* body = collider->GetRigidbody();
        BatchedRaycastResult result;
        result.segmentIndex = uint32_t(i);
        // Moves the contact out along the normal by the radius: a hit on ground at y = 0 with
        // radius 0.5 reports y = 0.5. With radius 0 it is the surface point.
        result.point = FromPx(bestHit->position + bestHit->normal * radius);
        result.normal = FromPx(bestHit->normal);
        result.colliderInstanceID = collider->GetInstanceID();
        // Without a body the collider's own ID stands in, so equal IDs in a result mean that no
        // rigidbody was hit.
        result.rigidbodyInstanceID = body != nullptr ? body->GetInstanceID() : collider->GetInstanceID();
        results.push_back(result);
        ++written;
    }
    return written;
}

void CreatePhysXRaycast()
{
    // Allocates once; a later call only publishes the same object again.
    if (gRaycast == nullptr)
        gRaycast = NewLabeled<PhysXRaycast>(kMemPhysics);
    SetRaycastInterface(gRaycast);
}

void ReleasePhysXRaycast()
{
    // The interface is withdrawn before the object is destroyed, and the null pointer afterwards
    // lets CreatePhysXRaycast build a new one.
    SetRaycastInterface(nullptr);
    DeleteLabeled(gRaycast, kMemPhysics);
    gRaycast = nullptr;
}
