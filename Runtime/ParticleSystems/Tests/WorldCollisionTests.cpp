/*
 * Runs the collision module of real particle systems against fake worlds that hold a single floor
 * at y 0. The fixture installs the 3D fake as the global raycast interface, builds systems with
 * hand-placed particles and steps them by a chosen time and ray budget. The fakes log what they
 * were asked and answer with computed hits, so a test can check both the query sent and the
 * particle state that comes back. The last test goes through the scheduled jobs instead and
 * compares totals across worker counts.
 */
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "Runtime/CoreServices/Modules/IPhysics2D.h"
#include "Runtime/CoreServices/Modules/IRaycast.h"
#include "Runtime/CoreServices/Modules/ModuleInterfaces.h"
#include "Runtime/CoreServices/Support/WorldCollisionCache.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/CoreServices/Math/Quaternion.h"
#include "Runtime/ParticleSystems/State/ParticleSystemMainState.h"
#include "Runtime/ParticleSystems/Modules/ParticleSystemModules.h"
#include "Runtime/ParticleSystems/Simulation/ParticleUpdateJobs.h"
#include "Runtime/RendererScene/Tests/CullingWorkers.h"
#include "Runtime/ParticleSystems/Tests/ParticleCollisionListener.h"
#include "Runtime/ParticleSystems/Tests/ParticleSystemTestSupport.h"
#include "Runtime/SceneGraph/AddComponent.h"
#include "Runtime/SceneGraph/Transform.h"

namespace
{
// At speed 10 one frame covers 0.2 units, so a particle at y 0.1 falling straight down ends at
// -0.1 and crosses the floor halfway through the step.
constexpr float kWorldFrame = 0.02f;
constexpr int32_t kFloorCollider = 40;
constexpr int32_t kFloorBody = 41;

// A world of one floor at y 0: a segment that goes from above it to on or below it hits it.
// Each call's segments and arguments are kept for the tests to inspect.
class FloorRaycast : public IRaycast
{
public:
    struct Call
    {
        std::vector<BatchedRaycastSegment> segments;
        uint32_t layerMask;
        bool includeDynamic;
        int maxCandidates;
        int32_t triggers;
        bool initialOverlap;
    };

    int BatchedRaycast(const dynamic_array<BatchedRaycastSegment>& segments,
                       dynamic_array<BatchedRaycastResult>& results, uint32_t layerMask, bool includeDynamicColliders,
                       int maxCandidates, int32_t queryTriggerInteraction, bool acceptInitialOverlap) override
    {
        // The log grows without a lock of its own, so calls from parallel jobs must be serialised
        // by the caller.
        calls.push_back(Call{std::vector<BatchedRaycastSegment>(segments.begin(), segments.end()), layerMask,
                             includeDynamicColliders, maxCandidates, queryTriggerInteraction, acceptInitialOverlap});
        int written = 0;
        for (size_t k = 0; k < segments.size(); ++k)
        {
            const BatchedRaycastSegment& s = segments[k];
            // The start must be strictly above the floor. A segment lying at y 0 therefore misses,
            // and the divisor below is above zero for each segment that gets past this line.
            if (!(s.start.y > 0.0f && s.end.y <= 0.0f))
                continue;
            // Fraction of the segment travelled at the crossing: from 0.1 to -0.1 it is 0.1 / 0.2
            // = 0.5.
            const float t = s.start.y / (s.start.y - s.end.y);
            BatchedRaycastResult hit;
            hit.segmentIndex = uint32_t(k);
            hit.point = s.start + (s.end - s.start) * t;
            // Pins the point to the plane exactly, dropping the rounding left by the
            // interpolation.
            hit.point.y = 0.0f;
            hit.normal = k < normals.size() ? normals[k] : Vector3f(0.0f, 1.0f, 0.0f);
            // With per-segment normals each segment also reports its own collider: segment 0 gives
            // 40, segment 1 gives 42. The step of 2 keeps these IDs off 41, the body's.
            hit.colliderInstanceID = k < normals.size() ? kFloorCollider + 2 * int32_t(k) : floorCollider;
            hit.rigidbodyInstanceID = kFloorBody;
            results.push_back(hit);
            ++written;
        }
        // Counts the hits added by this call, whatever the results array held before.
        return written;
    }
    bool Raycast(const Ray&, uint32_t, int32_t, RaycastHit&, float) override { return false; }
    void RaycastAll(const Ray&, uint32_t, int32_t, dynamic_array<RaycastHit>&, float) override {}
    GameObject* GetHitGameObject(const RaycastHit&) override { return nullptr; }

    std::vector<Call> calls;
    std::vector<Vector3f> normals;  // per segment when given; the floor's otherwise
    int32_t floorCollider = kFloorCollider;
};

// A 2D world of one floor at y 0 seen by circle casts; keeps its arguments.
class FloorPhysics2D : public IPhysics2D
{
public:
    void StepWorld2D() override {}
    void InterpolatePoses2D() override {}
    void* CreateCollision2D(const void*) override { return nullptr; }
    bool GetRayIntersection(const Ray&, uint32_t, RaycastHit2D&, float) override { return false; }
    GameObject* GetHitGameObject(const RaycastHit2D&) override { return nullptr; }
    int BatchedCircleCast(const dynamic_array<BatchedCircleCastSegment2D>& segments,
                          dynamic_array<BatchedCircleCastHit2D>& hits, uint32_t mask, int shapes) override
    {
        layerMask = mask;
        capacity = shapes;
        // Cleared on each call, so the radii, like the mask and capacity, describe the latest cast
        // only.
        radii.clear();
        for (const BatchedCircleCastSegment2D& s : segments)
        {
            radii.push_back(s.radius);
            // The segment's word goes back unchanged in the hit. The hit point reuses the start's
            // x, which is exact for a vertical fall.
            if (s.start.y > 0.0f && s.end.y <= 0.0f)
                hits.push_back(BatchedCircleCastHit2D{s.word, Vector3f(s.start.x, 0.0f, 0.0f),
                                                      Vector3f(0.0f, 1.0f, 0.0f), kFloorCollider, kFloorBody});
        }
        return int(hits.size());
    }

    uint32_t layerMask = 0;
    int capacity = 0;
    std::vector<float> radii;
};

class WorldCollisionTest : public ParticleSystemTest
{
protected:
    // The previous interface is read before the constructor body replaces it. The destructor body
    // puts it back before m_World is destroyed, so the global pointer does not outlive the fake.
    WorldCollisionTest() : m_Previous(GetRaycastInterface()) { SetRaycastInterface(&m_World); }
    ~WorldCollisionTest() override { SetRaycastInterface(m_Previous); }

    // A playing world-mode system with one point-sized particle per position, all sharing a velocity.
    ParticleSystem& SystemWithParticles(const std::vector<Vector3f>& positions, const Vector3f& velocity)
    {
        ParticleSystem* system = NewSystem();
        // With emission off the particle count stays at what the test placed, and index i keeps
        // meaning positions[i].
        system->GetEmissionModule().enabled = false;
        system->GetCollisionModule().enabled = true;
        system->GetCollisionModule().type = 1;
        system->Play(false);
        ParticleSystemParticles& particles = system->GetParticles();
        // The arrays must have their new size before the loop indexes them.
        particles.Resize(positions.size());
        for (size_t i = 0; i < positions.size(); ++i)
        {
            particles.position[i] = positions[i];
            particles.velocity[i] = velocity;
            particles.animatedVelocity[i] = Vector3f(0.0f, 0.0f, 0.0f);
            particles.startSize[i] = 0.0f;
            particles.agePercent[i] = 0.0f;
            // An inverse lifetime of 0.01 means 100 seconds, so no particle dies of age within the
            // few short frames a test runs.
            particles.invStartLifetime[i] = 0.01f;
        }
        return *system;
    }

    // Steps one system by hand through prepare, update and finish, in that order, so that a test
    // can pick the ray budget, which the scheduled path does not expose here.
    static void Frame(ParticleSystem& system, float dt, int64_t budget)
    {
        system.PrepareForUpdate(dt, false);
        system.Update(system.GetParticles(), false, false, budget, dt);
        system.FinishUpdate();
    }

    static void ExpectNear(const Vector3f& actual, const Vector3f& expected, float tolerance = 1e-4f)
    {
        EXPECT_NEAR(actual.x, expected.x, tolerance);
        EXPECT_NEAR(actual.y, expected.y, tolerance);
        EXPECT_NEAR(actual.z, expected.z, tolerance);
    }

    FloorRaycast m_World;
    IRaycast* m_Previous;
};
}  // namespace

TEST_F(WorldCollisionTest, ExactHitReflectsTheParticleOffTheHitPlane)
{
    ParticleSystem& system = SystemWithParticles({Vector3f(0.0f, 0.1f, 0.0f)}, Vector3f(0.0f, -10.0f, 0.0f));
    CollisionModule& collision = system.GetCollisionModule();
    // These settings are chosen to be recognisable in the logged call, which shows that each one
    // reaches the query in its own argument.
    collision.collidesWith.m_Bits = 0x5u;
    collision.collidesWithDynamic = false;
    collision.maxCollisionShapes = 12;
    collision.interiorCollisions = false;
    Frame(system, kWorldFrame, 0);

    ASSERT_EQ(m_World.calls.size(), 1u);
    const FloorRaycast::Call& call = m_World.calls[0];
    EXPECT_EQ(call.layerMask, 0x5u);
    EXPECT_FALSE(call.includeDynamic);
    EXPECT_EQ(call.maxCandidates, 12);
    EXPECT_EQ(call.triggers, 0);
    EXPECT_FALSE(call.initialOverlap);
    ASSERT_EQ(call.segments.size(), 1u);
    ExpectNear(call.segments[0].start, Vector3f(0.0f, 0.1f, 0.0f));
    ExpectNear(call.segments[0].end, Vector3f(0.0f, -0.1f, 0.0f));
    // The particle is back where it began: half the step takes it down from 0.1 to the floor, the
    // other half takes it up again at the reflected speed.
    ExpectNear(system.GetParticles().position[0], Vector3f(0.0f, 0.1f, 0.0f));
    ExpectNear(system.GetParticles().velocity[0], Vector3f(0.0f, 10.0f, 0.0f));
}

TEST_F(WorldCollisionTest, ExactQualityCastsForEveryParticleWhateverTheBudget)
{
    // From y 3 the particles sink only 0.02 a frame, so no hit interferes and the log shows just
    // how many rays were cast.
    ParticleSystem& system = SystemWithParticles(std::vector<Vector3f>(7, Vector3f(0.0f, 3.0f, 0.0f)),
                                                 Vector3f(0.0f, -1.0f, 0.0f));
    // Budgets of 2 and then 0 must both still give seven rays, since exact quality ignores the
    // budget.
    Frame(system, kWorldFrame, 2);
    Frame(system, kWorldFrame, 0);
    ASSERT_EQ(m_World.calls.size(), 2u);
    EXPECT_EQ(m_World.calls[0].segments.size(), 7u);
    EXPECT_EQ(m_World.calls[1].segments.size(), 7u);
}

TEST_F(WorldCollisionTest, CachedQualityTakesTurnsAcrossFramesWithinTheBudget)
{
    std::vector<Vector3f> positions;
    // Each particle's x equals its index, so the x of the first segment tells which particle a
    // frame's batch began with. At y 50 the floor is out of reach.
    for (int i = 0; i < 35; ++i)
        positions.push_back(Vector3f(float(i), 50.0f, 0.0f));
    ParticleSystem& system = SystemWithParticles(positions, Vector3f(0.0f, -1.0f, 0.0f));
    system.GetCollisionModule().quality = 1;

    // With 35 particles and 10 rays a frame the batches start at 0, 10, 20 and 30. The fourth
    // holds the 5 left over and does not wrap round to fill up; the fifth frame starts again at 0.
    const int expectedFirst[] = {0, 10, 20, 30, 0};
    const size_t expectedCount[] = {10, 10, 10, 5, 10};
    for (int frame = 0; frame < 5; ++frame)
    {
        m_World.calls.clear();
        Frame(system, kWorldFrame, 10);
        SCOPED_TRACE(testing::Message() << "frame " << frame);
        ASSERT_EQ(m_World.calls.size(), 1u);
        const std::vector<BatchedRaycastSegment>& segments = m_World.calls[0].segments;
        ASSERT_EQ(segments.size(), expectedCount[frame]);
        EXPECT_NEAR(segments[0].start.x, float(expectedFirst[frame]), 1e-4f);
        // Cached casts have a fixed length of four cells.
        EXPECT_NEAR(segments[0].start.y - segments[0].end.y, 2.0f, 1e-4f);
    }
    // Two steps in one frame: the first spends the budget, the second casts nothing.
    m_World.calls.clear();
    Frame(system, 2.0f * kWorldFrame, 10);
    // Summed over the calls, so the check holds whether the step without rays makes an empty call
    // or none.
    size_t cast = 0;
    for (const FloorRaycast::Call& call : m_World.calls)
        cast += call.segments.size();
    EXPECT_EQ(cast, 10u);
}

TEST_F(WorldCollisionTest, ParticleStandingStillCastsAZeroLengthRayAndStays)
{
    for (int quality : {0, 1})
    {
        // m_World lives across both passes, so the log of the first quality has to go before the
        // second is checked.
        m_World.calls.clear();
        ParticleSystem& system = SystemWithParticles({Vector3f(2.0f, 0.0f, 0.0f)}, Vector3f(0.0f, 0.0f, 0.0f));
        system.GetCollisionModule().quality = quality;
        Frame(system, kWorldFrame, 5);
        ASSERT_EQ(m_World.calls.size(), 1u);
        ASSERT_EQ(m_World.calls[0].segments.size(), 1u);
        // Cached rays normally have a fixed length along the velocity, but a zero velocity has no
        // direction. A NaN from normalising it would fail these comparisons.
        ExpectNear(m_World.calls[0].segments[0].end, m_World.calls[0].segments[0].start);
        ExpectNear(system.GetParticles().position[0], Vector3f(2.0f, 0.0f, 0.0f));
    }
}

TEST_F(WorldCollisionTest, LocalSpaceSystemCastsInWorldSpaceAndResolvesInLocalSpace)
{
    ParticleSystem& system = SystemWithParticles({Vector3f(0.0f, -4.9f, 0.0f)}, Vector3f(0.0f, -10.0f, 0.0f));
    // The rest of the test depends on local simulation: with world-space particles, moving the
    // transform would not shift the ray.
    ASSERT_TRUE(system.GetMainState().moveWithTransform);
    static_cast<Transform*>(system.GetGameObject()->GetTransform())->SetPosition(Vector3f(0.0f, 5.0f, 0.0f));
    Frame(system, kWorldFrame, 0);
    ASSERT_EQ(m_World.calls.size(), 1u);
    // Local y -4.9 under a transform at y 5 is 0.1 in the world, so the ray crosses the floor. The
    // result is written back as -4.9, not 0.1.
    ExpectNear(m_World.calls[0].segments[0].start, Vector3f(0.0f, 0.1f, 0.0f));
    ExpectNear(system.GetParticles().position[0], Vector3f(0.0f, -4.9f, 0.0f));
    ExpectNear(system.GetParticles().velocity[0], Vector3f(0.0f, 10.0f, 0.0f));
}

TEST_F(WorldCollisionTest, LaterHitForOneCellAndDirectionReplacesTheEarlier)
{
    // With cells of 0.5, x 0.1 and 0.2 fall in one cell and both particles move the same way, so
    // their two hits compete for one cache entry. The budget of 2 lets both cast in the same
    // frame.
    ParticleSystem& system =
        SystemWithParticles({Vector3f(0.1f, 0.1f, 0.0f), Vector3f(0.2f, 0.1f, 0.0f)}, Vector3f(0.0f, -10.0f, 0.0f));
    system.GetCollisionModule().quality = 1;
    // The second normal is tilted so that the stored plane reveals which hit was kept: its x is
    // about 0.0995, against 0 for the first.
    m_World.normals = {Vector3f(0.0f, 1.0f, 0.0f), Normalize(Vector3f(0.1f, 1.0f, 0.0f))};
    Frame(system, kWorldFrame, 2);

    WorldCollisionCache::Value value;
    int32_t collider = 0;
    int32_t other = 0;
    // The lookup uses a point where neither particle was, but inside the same cell, and passes a
    // unit direction.
    ASSERT_TRUE(system.GetCollisionModule().cache.Get().Find(Vector3f(0.3f, 0.2f, 0.0f), Vector3f(0.0f, -1.0f, 0.0f),
                                                             value, collider, other, 0.5f));
    // 42 is the collider reported for segment 1, the later hit.
    EXPECT_EQ(collider, kFloorCollider + 2);
    EXPECT_EQ(other, kFloorBody);
    EXPECT_NEAR(value.plane[0], m_World.normals[1].x, 1e-6f);
}

TEST_F(WorldCollisionTest, WorldHitsRecordEventsWithTheColliderAndItsBody)
{
    ParticleSystem& system = SystemWithParticles(std::vector<Vector3f>(3, Vector3f(0.0f, 0.1f, 0.0f)),
                                                 Vector3f(0.0f, -10.0f, 0.0f));
    system.GetCollisionModule().collisionMessages = true;
    Frame(system, kWorldFrame, 0);
    const dynamic_array<ParticleCollisionEvent>& events = system.GetParticles().collisionEvents.Current();
    ASSERT_EQ(events.size(), 3u);
    for (const ParticleCollisionEvent& event : events)
    {
        EXPECT_EQ(event.colliderInstanceID, kFloorCollider);
        EXPECT_EQ(event.otherInstanceID, kFloorBody);
        // The event holds the velocity at impact, still downwards, and not the reflected one.
        ExpectNear(event.velocity, Vector3f(0.0f, -10.0f, 0.0f));
        ExpectNear(event.normal, Vector3f(0.0f, 1.0f, 0.0f));
    }
}

TEST_F(WorldCollisionTest, TwoDimensionalModeWithoutItsModuleCollidesWithNothing)
{
    // Guards the premise: a 2D interface left registered by another test would make the outcome
    // below meaningless.
    ASSERT_EQ(GetPhysics2DInterface(), nullptr);
    ParticleSystem& system = SystemWithParticles({Vector3f(0.0f, 0.1f, 0.0f)}, Vector3f(0.0f, -10.0f, 0.0f));
    system.GetCollisionModule().collisionMode = 1;
    Frame(system, kWorldFrame, 0);
    // No fallback to the 3D world takes place, and the particle falls through the floor from 0.1
    // to -0.1.
    EXPECT_TRUE(m_World.calls.empty());
    ExpectNear(system.GetParticles().position[0], Vector3f(0.0f, -0.1f, 0.0f));
}

TEST_F(WorldCollisionTest, CollisionsOfAnUpdateMessageBothGameObjectsOncePerCollider)
{
    // Three particles hit the same collider in one update, giving several collisions to merge into
    // one message for each side.
    ParticleSystem& system = SystemWithParticles(std::vector<Vector3f>(3, Vector3f(0.0f, 0.1f, 0.0f)),
                                                 Vector3f(0.0f, -10.0f, 0.0f));
    system.GetCollisionModule().collisionMessages = true;
    GameObject* systemObject = system.GetGameObject();
    std::string error;
    ASSERT_NE(AddComponent(*systemObject, ParticleCollisionListener::kClassID, &error), nullptr) << error;
    GameObject* floor = CreateGameObjectWithTransform("Floor");
    m_GameObjects.push_back(floor);
    Object* collider = AddComponent(*floor, ParticleCollisionListener::kClassID, &error);
    ASSERT_NE(collider, nullptr) << error;
    // The fake must report the ID of a real component, since the floor object can only be messaged
    // if the collider ID leads to it.
    m_World.floorCollider = collider->GetInstanceID();
    // The record is shared by all listeners, so entries from earlier activity are dropped first.
    ParticleCollisionListener::Heard().clear();

    ParticleFrameClock clock;
    system.Simulate(false, kWorldFrame);
    // Order matters in this comparison: the system's object hears of the floor first, then the
    // floor hears of the system.
    const std::vector<std::pair<GameObject*, GameObject*>> expected = {{systemObject, floor}, {floor, systemObject}};
    EXPECT_EQ(ParticleCollisionListener::Heard(), expected);
}

TEST_F(WorldCollisionTest, TwoDimensionalModeCastsCirclesThroughItsModule)
{
    FloorPhysics2D world2D;
    IPhysics2D* previous = GetPhysics2DInterface();
    SetPhysics2DInterface(&world2D);
    ParticleSystem& system = SystemWithParticles({Vector3f(1.0f, 0.1f, 0.0f)}, Vector3f(0.0f, -10.0f, 0.0f));
    // Replaces the helper's zero size, so that the cast has a radius to check: half of 0.4 is 0.2.
    system.GetParticles().startSize[0] = 0.4f;
    CollisionModule& collision = system.GetCollisionModule();
    collision.collisionMode = 1;
    collision.collidesWith.m_Bits = 0x30u;
    collision.maxCollisionShapes = 9;
    Frame(system, kWorldFrame, 0);
    // Restored ahead of the checks because a failing ASSERT returns at once, which would leave the
    // global pointing at the local world2D.
    SetPhysics2DInterface(previous);

    EXPECT_TRUE(m_World.calls.empty());
    EXPECT_EQ(world2D.layerMask, 0x30u);
    EXPECT_EQ(world2D.capacity, 9);
    ASSERT_EQ(world2D.radii.size(), 1u);
    EXPECT_FLOAT_EQ(world2D.radii[0], 0.2f);
    ExpectNear(system.GetParticles().velocity[0], Vector3f(0.0f, 10.0f, 0.0f));
    EXPECT_EQ(system.GetParticles().velocity[0].z, 0.0f);
}

// Run under the tsan preset as well: the colliding systems' jobs query the one world in parallel
// (under the world query lock) and all queue death events for one shared sub-emitter.
TEST_F(WorldCollisionTest, EightCollidingSystemsOnAnyWorkerCountSubEmitTheSameParticles)
{
    ParticleFrameClock clock;
    // Builds the whole scene anew for a given worker count and returns how many particles the
    // shared system received, so that runs can be compared.
    auto simulate = [this](int workers) {
        ScopedCullingWorkers scheduler(workers);
        ParticleSystem* shared = NewSystem("Shared");
        // The shared system is stopped and emptied, so what it holds at the end comes from the
        // death events.
        shared->Stop();
        shared->Clear(false, false);
        EmissionModule& burst = shared->GetEmissionModule();
        // No steady rate, just one burst at time 0 of between 1 and 40 particles. The fixed seed
        // gives each run the same random sequence to draw from.
        burst.rate.SetConstant(0.0f);
        burst.m_BurstCount = 1;
        burst.burstTime[0] = 0.0f;
        burst.burstCount[0] = 1;
        burst.burstCountMax[0] = 40;
        burst.random.SeedExactly(99);
        shared->GetShapeModule().enabled = false;
        // A cap this high keeps the total from being clipped, which could make differing runs look
        // equal.
        shared->GetInitialModule().maxNumParticles = 1000000;
        std::vector<ParticleSystem*> systems{shared};
        for (int k = 0; k < 8; ++k)
        {
            ParticleSystem* system = NewSystem("Colliding");
            auto* transform = static_cast<Transform*>(system->GetGameObject()->GetTransform());
            // Emitting straight down from just above the floor: every particle hits it in its
            // first frame and, slower than the kill speed afterwards, dies there.
            transform->SetPositionAndRotation(Vector3f(float(k), 0.05f, 0.0f),
                                              AxisAngleDegreesToQuaternion(Vector3f(1.0f, 0.0f, 0.0f), 90.0f));
            // Seeds and rates differ per system, from 200 up to 550 for k = 7, so the eight jobs
            // carry unequal loads. Both depend on k alone and so repeat in each run.
            system->GetMainState().randomSeed = uint32_t(11 + k);
            system->GetEmissionModule().rate.SetConstant(200.0f + 50.0f * float(k));
            system->GetShapeModule().enabled = false;
            system->GetInitialModule().startSpeed.SetConstant(5.0f);
            CollisionModule& collision = system->GetCollisionModule();
            collision.enabled = true;
            collision.type = 1;
            collision.quality = 0;
            collision.minKillSpeed = 1000.0f;
            SubModule& sub = system->GetSubModule();
            sub.enabled = true;
            sub.subEmitterDeath.instanceID = shared->GetInstanceID();
            // The settings were written straight into the fields, so the load step runs after them
            // and before Play.
            system->AfterLoad(kAfterLoadFromFile);
            system->Play(false);
            systems.push_back(system);
        }
        for (int frame = 0; frame < 6; ++frame)
        {
            ScheduleParticleUpdateJobs();
            // Finishing inside the loop completes one frame's jobs before the next frame is
            // scheduled.
            FinishParticleUpdate();
        }
        // Pending particles are counted too, so the total does not depend on how many have already
        // been merged into the system.
        const size_t received = shared->GetParticleCount() + shared->GetPendingParticles().Count();
        // Retires this run's systems so that they take no part in the next run's frames.
        for (ParticleSystem* system : systems)
            system->GetGameObject()->Deactivate(0);
        return received;
    };
    const size_t alone = simulate(0);
    // Without a lower bound the equalities below would also hold if nothing had been emitted.
    EXPECT_GT(alone, 100u);
    EXPECT_GT(m_World.calls.size(), 8u);
    EXPECT_EQ(simulate(1), alone);
    EXPECT_EQ(simulate(7), alone);
}
