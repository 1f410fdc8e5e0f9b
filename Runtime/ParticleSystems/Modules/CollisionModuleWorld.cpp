// World mode of the collision module: one batched cast per step through the physics modules,
// and the voxel cache that lets the particles outside the ray window reuse earlier hits.

#include <algorithm>

#include "Runtime/CoreServices/Modules/IPhysics2D.h"
#include "Runtime/CoreServices/Modules/IRaycast.h"
#include "Runtime/CoreServices/Support/WorldCollisionCache.h"
#include "Runtime/CoreServices/Threads/Mutex.h"
#include "Runtime/ParticleSystems/Modules/CollisionModule.h"
#include "Runtime/ParticleSystems/Modules/CollisionStepParameters.h"
#include "Runtime/ParticleSystems/State/ParticleSystemParticles.h"
#include "Runtime/ParticleSystems/State/ParticleSystemRuntimeState.h"

namespace
{
// Equals an instance ID of -1 shifted left by one, with bit 0 left free for the exact-query flag.
constexpr uint32_t kUnknownColliderFlags = 0xFFFFFFFEu;

struct WorldRay
{
    Vector3f start;
    Vector3f end;
    float radius;
};

// Common form of the 3D and 2D answers; ray is the index into the batch, from which CastRays finds
// the particle as begin + ray.
struct WorldHit
{
    uint32_t ray;
    Vector3f point;
    Vector3f normal;
    int32_t collider;
    int32_t other;
};

// Leaves the normal as it was, so a reader must check distance first. With exact the flags become
// 0xFFFFFFFF, otherwise 0xFFFFFFFE.
void ResetWorldResult(ParticleCollisionResult& result, bool exact)
{
    result.distance = ParticleCollisionResult::kNoCollision;
    result.flags = kUnknownColliderFlags | (exact ? ParticleCollisionResult::kExactQueryFlag : 0u);
    result.otherID = -1;
}

// Rebuilds where the particle stood before the sub-step by taking back its whole motion, so it
// holds only while both velocities are still those that moved it.
Vector3f PreviousPosition(const ParticleSystemParticles& particles, size_t i, float dt)
{
    return particles.position[i] - (particles.velocity[i] + particles.animatedVelocity[i]) * dt;
}

size_t Cast3D(IRaycast& raycast, const CollisionModule& module, const dynamic_array<WorldRay>& rays,
              dynamic_array<WorldHit>& hits)
{
    dynamic_array<BatchedRaycastSegment> segments(kMemTempAlloc);
    segments.resize(rays.size());
    for (size_t k = 0; k < rays.size(); ++k)
    {
        segments[k].callerWord0 = uint32_t(k);
        segments[k].start = rays[k].start;
        segments[k].end = rays[k].end;
        segments[k].radius = rays[k].radius;
    }
    dynamic_array<BatchedRaycastResult> results(kMemTempAlloc);
    results.reserve(rays.size());
    {
        // The lock covers the query alone; segments are built before it and results copied after
        // it, which keeps the wait of other threads short.
        Mutex::AutoLock lock(GetWorldQueryLock());
        raycast.BatchedRaycast(segments, results, module.collidesWith.m_Bits, module.collidesWithDynamic,
                               module.maxCollisionShapes, 0, module.interiorCollisions);
    }
    for (const BatchedRaycastResult& r : results)
        hits.push_back(WorldHit{r.segmentIndex, r.point, r.normal, r.colliderInstanceID, r.rigidbodyInstanceID});
    return hits.size();
}

// Takes the same rays as Cast3D, but the dynamic and interior collision settings have no part in
// this query.
size_t Cast2D(IPhysics2D& physics, const CollisionModule& module, const dynamic_array<WorldRay>& rays,
              dynamic_array<WorldHit>& hits)
{
    dynamic_array<BatchedCircleCastSegment2D> segments(kMemTempAlloc);
    segments.resize(rays.size());
    for (size_t k = 0; k < rays.size(); ++k)
        segments[k] = BatchedCircleCastSegment2D{uint32_t(k), rays[k].start, rays[k].end, rays[k].radius};
    dynamic_array<BatchedCircleCastHit2D> results(kMemTempAlloc);
    results.reserve(rays.size());
    {
        Mutex::AutoLock lock(GetWorldQueryLock());
        physics.BatchedCircleCast(segments, results, module.collidesWith.m_Bits, module.maxCollisionShapes);
    }
    for (const BatchedCircleCastHit2D& r : results)
        hits.push_back(WorldHit{r.word, r.point, r.normal, r.colliderInstanceID, r.rigidbodyInstanceID});
    return hits.size();
}
}  // namespace

ParticleCollisionCacheHolder::~ParticleCollisionCacheHolder() { delete m_Cache; }

WorldCollisionCache& ParticleCollisionCacheHolder::Get()
{
    if (m_Cache == nullptr)
        m_Cache = new WorldCollisionCache();
    return *m_Cache;
}

size_t CollisionModule::CollideWorld(const StepParameters& step, ParticleSystemRuntimeState& runtime,
                                     const ParticleSystemParticles& particles, size_t first,
                                     ParticleCollisionResult* results)
{
    const size_t count = particles.Count();
    // A negative budget counts as zero; with the cache in use, that leaves an empty ray window and
    // sends every particle to the lookup.
    const size_t budget = size_t(std::max<int64_t>(runtime.raycastBudget, 0));
    size_t begin = first;
    size_t end = count;
    if (step.useCache)
    {
        // The window resumes where the last one stopped and wraps to first once past the end. With
        // 100 particles, first 0 and a budget of 30, it starts at 0, 30, 60, 90, then 120 is out
        // of range and it starts at 0 again.
        begin = runtime.collisionRayStart < count ? std::max(runtime.collisionRayStart, first) : first;
        // Limiting the budget to count before adding keeps a huge budget from overflowing the sum.
        end = std::min(count, begin + std::min(budget, count));
    }
    const size_t rays = CastRays(step, particles, begin, end, results);
    if (step.useCache)
    {
        // The lookups follow the casts, so hits stored in this very step can already serve them.
        // The two ranges and the ray window together fill each result from first on exactly once.
        LookupCachedCollisions(step, particles, first, begin, results);
        LookupCachedCollisions(step, particles, end, count, results);
    }
    runtime.collisionRayStart = begin + budget;
    // Without the cache all particles are cast whatever the budget, so rays can exceed it; the
    // comparison keeps the unsigned difference from wrapping.
    runtime.raycastBudget = int64_t(budget > rays ? budget - rays : 0);
    return rays + (begin - first) + (count - end);
}

size_t CollisionModule::CastRays(const StepParameters& step, const ParticleSystemParticles& particles, size_t begin,
                                 size_t end, ParticleCollisionResult* results)
{
    if (begin >= end)
        return 0;
    // For a positive voxel size this is four voxels, so 0.5 gives rays 2 units long.
    const float length = std::max(voxelSize, 4.0f * voxelSize);
    dynamic_array<WorldRay> rays(kMemTempAlloc);
    rays.resize(end - begin);
    for (size_t i = begin; i < end; ++i)
    {
        WorldRay& ray = rays[i - begin];
        ray.start = PreviousPosition(particles, i, step.dt);
        ray.end = particles.position[i];
        const Vector3f travel = ray.end - ray.start;
        // Cached rays reach beyond the step's own travel, so the hit stored for a voxel can also
        // answer later particles heading the same way. A particle that did not move has no
        // direction to normalize and gets a zero-length ray.
        if (step.useCache)
            ray.end = SqrMagnitude(travel) > 0.0f ? ray.start + Normalize(travel) * length : ray.start;
        // Half the start size is the radius; unlike the end points, it is not taken through
        // localToWorld below.
        ray.radius = particles.startSize[i] * 0.5f * radiusScale;
        if (step.localSpace)
        {
            ray.start = step.localToWorld.MultiplyPoint3(ray.start);
            ray.end = step.localToWorld.MultiplyPoint3(ray.end);
        }
        // Must come before the hits are read: a ray without a hit keeps this empty result, and the
        // flags written for a hit take their exact bit from here.
        ResetWorldResult(results[i], !step.useCache);
    }

    dynamic_array<WorldHit> hits(kMemTempAlloc);
    hits.reserve(rays.size());
    // The 3D query wins when both modules are present; with neither, hits stays empty and no
    // particle of the window collides.
    if (step.raycast != nullptr)
        Cast3D(*step.raycast, *this, rays, hits);
    else if (step.physics2D != nullptr)
        Cast2D(*step.physics2D, *this, rays, hits);

    for (const WorldHit& hit : hits)
    {
        // The physics module answers ray positions; one outside the batch is ignored.
        if (hit.ray >= rays.size())
            continue;
        const Vector3f point = step.localSpace ? step.worldToLocal.MultiplyPoint3(hit.point) : hit.point;
        const Vector3f normal = step.localSpace ? step.worldToLocal.MultiplyVector3(hit.normal) : hit.normal;
        ParticleCollisionResult& result = results[begin + hit.ray];
        result.normal = normal;
        // The surface is kept as a plane with Dot(p, normal) + distance = 0. A hit at (0, 2, 0)
        // with normal (0, 1, 0) gives -2.
        result.distance = -Dot(point, normal);
        // Collider 5 from an exact query gives 5 << 1 | 1 = 11.
        result.flags = (uint32_t(hit.collider) << 1) | (result.flags & ParticleCollisionResult::kExactQueryFlag);
        result.otherID = hit.other;
        if (!step.useCache)
            continue;
        const WorldRay& ray = rays[hit.ray];
        // The key is the world-space ray, but the stored plane is in simulation space, so a lookup
        // can use it without transforming it.
        WorldCollisionCache::Value value = {{normal.x, normal.y, normal.z, result.distance}};
        cache.Get().Store(ray.start, ray.end - ray.start, value, hit.collider, hit.other, voxelSize);
    }
    // Counts rays, not hits, because the caller charges this number to the budget.
    return rays.size();
}

// Builds the same kind of world-space key as CastRays, from the previous position and the travel,
// though here the travel is not lengthened. A miss leaves the result without a collision.
void CollisionModule::LookupCachedCollisions(const StepParameters& step, const ParticleSystemParticles& particles,
                                             size_t begin, size_t end, ParticleCollisionResult* results)
{
    for (size_t i = begin; i < end; ++i)
    {
        ParticleCollisionResult& result = results[i];
        ResetWorldResult(result, false);
        Vector3f start = PreviousPosition(particles, i, step.dt);
        Vector3f finish = particles.position[i];
        if (step.localSpace)
        {
            start = step.localToWorld.MultiplyPoint3(start);
            finish = step.localToWorld.MultiplyPoint3(finish);
        }
        WorldCollisionCache::Value value;
        int32_t collider = 0;
        int32_t other = 0;
        if (!cache.Get().Find(start, finish - start, value, collider, other, voxelSize))
            continue;
        result.normal = Vector3f(value.plane[0], value.plane[1], value.plane[2]);
        result.distance = value.plane[3];
        // Bit 0 stays clear, which marks the plane as remembered rather than queried for this
        // particle.
        result.flags = uint32_t(collider) << 1;
        result.otherID = other;
    }
}
