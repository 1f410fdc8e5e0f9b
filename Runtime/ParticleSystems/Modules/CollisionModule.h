#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

#include "Runtime/CoreServices/Math/Vector3.h"
#include "Runtime/ParticleSystems/Curves/MinMaxCurve.h"
#include "Runtime/ParticleSystems/Curves/ParticleRandom.h"
#include "Runtime/ParticleSystems/State/ParticleObjectReference.h"
#include "Runtime/ParticleSystems/State/ParticleSystemModule.h"

// The layer mask of the world query as stored: "m_Bits" inside a "BitField" of version 2.
struct ParticleCollisionLayerMask
{
    uint32_t m_Bits = 0xFFFFFFFFu;

    static const char* GetTypeString() { return "BitField"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.SetVersion(2);
        transfer.Transfer(m_Bits, "m_Bits", 0x400001u);
    }
};

class ParticleSubEmission;
class ParticleSystemParticles;
class WorldCollisionCache;
struct ParticleSystemMainState;
struct ParticleSystemRuntimeState;

// The world-mode cache of a module, made on first use. It is memory of past casts, not
// settings, so a copied module starts with an empty one.
class ParticleCollisionCacheHolder
{
public:
    ParticleCollisionCacheHolder() = default;
    ParticleCollisionCacheHolder(const ParticleCollisionCacheHolder&) {}
    ParticleCollisionCacheHolder& operator=(const ParticleCollisionCacheHolder&) { return *this; }
    ~ParticleCollisionCacheHolder();
    WorldCollisionCache& Get();

private:
    WorldCollisionCache* m_Cache = nullptr;
};

// The surface one particle touches during one update; the largest float as distance means none.
struct ParticleCollisionResult
{
    static constexpr float kNoCollision = std::numeric_limits<float>::max();
    static constexpr uint32_t kExactQueryFlag = 1u;

    Vector3f normal = Vector3f(0.0f, 0.0f, 0.0f);
    float distance = kNoCollision;
    uint32_t flags = 0;  // bit 0: exact world query; the rest: the collider's instance ID
    int32_t otherID = -1;
};

// Collision: against up to six planes or the world, the stored settings and their clamps.
class CollisionModule : public ParticleSystemModule
{
public:
    static const char* GetTypeString() { return "CollisionModule"; }
    static constexpr int kMaxPlanes = 6;

    CollisionModule();

    int32_t type = 0;
    int32_t collisionMode = 0;
    TransformReference planes[kMaxPlanes];
    MinMaxCurve m_Dampen;
    MinMaxCurve m_Bounce;
    MinMaxCurve m_EnergyLossOnCollision;
    float minKillSpeed = 0.0f;
    float radiusScale = 1.0f;
    ParticleCollisionLayerMask collidesWith;
    int32_t maxCollisionShapes = 256;
    int32_t quality = 0;
    float voxelSize = 0.5f;
    bool collisionMessages = false;
    bool collidesWithDynamic = true;
    bool interiorCollisions = true;
    ParticleRandom random;
    ParticleCollisionCacheHolder cache;

    void ResetSeed(uint32_t randomSeed) { random.Seed(randomSeed); }
    void CheckConsistency();

    // Main thread, before the update job: the planes that resolve, in world space.
    void PrepareForUpdate(const ParticleSystemMainState& main, ParticleSystemRuntimeState& runtime) const;
    // In the update job, before the steps: the planes taken into the system's local space.
    void PlanesToSimulationSpace(const ParticleSystemMainState& main, ParticleSystemRuntimeState& runtime) const;
    // After a sub-step moved its particles: collides the particles from first on; may kill some.
    // Collisions and kills raise the events of the system's sub-emission when it is given.
    void Update(const ParticleSystemMainState& main, ParticleSystemRuntimeState& runtime,
                ParticleSystemParticles& particles, size_t first, float dt,
                ParticleSubEmission* subEmission = nullptr);
    static void FinishUpdate(ParticleSystemRuntimeState& runtime);

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

private:
    struct StepParameters;

    // Returns whether any result can hold a collision.
    bool FindCollisions(const StepParameters& step, ParticleSystemRuntimeState& runtime,
                        const ParticleSystemParticles& particles, size_t first, ParticleCollisionResult* results);
    // Casts the step's ray window into the world; answers the rays cast plus the cache lookups.
    size_t CollideWorld(const StepParameters& step, ParticleSystemRuntimeState& runtime,
                        const ParticleSystemParticles& particles, size_t first, ParticleCollisionResult* results);
    size_t CastRays(const StepParameters& step, const ParticleSystemParticles& particles, size_t begin, size_t end,
                    ParticleCollisionResult* results);
    void LookupCachedCollisions(const StepParameters& step, const ParticleSystemParticles& particles, size_t begin,
                                size_t end, ParticleCollisionResult* results);
    // Finds and resolves the plane collisions in one walk: a plane hit depends only on the
    // particle's own position, so no result needs to be kept for a second walk.
    void CollideWithPlanes(const StepParameters& step, const ParticleSystemRuntimeState& runtime,
                           ParticleSystemParticles& particles, size_t first);
    void ResolveCollisions(const StepParameters& step, ParticleSystemParticles& particles, size_t first,
                           ParticleCollisionResult* results);
    // Moves particle i out of its collision; true when the particle is then to be killed.
    bool ResolveCollision(const StepParameters& step, ParticleSystemParticles& particles, size_t i,
                          const ParticleCollisionResult& result, ParticleRandom& draws);
    static void KillCollided(const StepParameters& step, ParticleSystemParticles& particles, size_t i, size_t last);
    void ReflectParticle(const StepParameters& step, ParticleSystemParticles& particles, size_t i,
                         const Vector3f& contact, const ParticleCollisionResult& result, ParticleRandom& draws);

    template <class TransferFunction>
    void ReadVersion1Floats(TransferFunction& transfer);
};

template <class TransferFunction>
void CollisionModule::Transfer(TransferFunction& transfer)
{
    static const char* const kPlaneNames[kMaxPlanes] = {"plane0", "plane1", "plane2", "plane3", "plane4", "plane5"};
    transfer.SetVersion(2);
    TransferEnabled(transfer);
    transfer.Transfer(type, "type");
    transfer.Transfer(collisionMode, "collisionMode");
    for (int i = 0; i < kMaxPlanes; ++i)
        transfer.Transfer(planes[i], kPlaneNames[i]);
    transfer.Transfer(m_Dampen, "m_Dampen");
    transfer.Transfer(m_Bounce, "m_Bounce");
    transfer.Transfer(m_EnergyLossOnCollision, "m_EnergyLossOnCollision");
    transfer.Transfer(minKillSpeed, "minKillSpeed");
    transfer.Transfer(radiusScale, "radiusScale");
    transfer.Transfer(collidesWith, "collidesWith");
    transfer.Transfer(maxCollisionShapes, "maxCollisionShapes");
    transfer.Transfer(quality, "quality");
    transfer.Transfer(voxelSize, "voxelSize");
    transfer.Transfer(collisionMessages, "collisionMessages");
    transfer.Transfer(collidesWithDynamic, "collidesWithDynamic");
    transfer.Transfer(interiorCollisions, "interiorCollisions", kMetaFlagAlignBytes);
    if (transfer.IsReading() && transfer.IsVersionSmallerOrEqual(1))
        ReadVersion1Floats(transfer);
}

template <class TransferFunction>
void CollisionModule::ReadVersion1Floats(TransferFunction& transfer)
{
    // Records of version 1 kept plain floats; one the record lacks leaves its curve as it is.
    struct OldFloat
    {
        const char* name;
        MinMaxCurve& curve;
    };
    const OldFloat oldFloats[] = {
        {"dampen", m_Dampen}, {"bounce", m_Bounce}, {"energyLossOnCollision", m_EnergyLossOnCollision}};
    for (const OldFloat& old : oldFloats)
    {
        float value = std::numeric_limits<float>::quiet_NaN();
        transfer.Transfer(value, old.name);
        if (!std::isnan(value))
            old.curve.SetScalar(value);
    }
}
