// Sub-emission: birth and death events of a parent's particles, emitted at once on the main
// thread or queued by the update and applied after it.
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ParticleSystems/Modules/ParticleSystemModules.h"
#include "Runtime/ParticleSystems/State/ParticleSystemMainState.h"
#include "Runtime/ParticleSystems/State/ParticleSystemRuntimeState.h"
#include "Runtime/ParticleSystems/Tests/ParticleSystemTestSupport.h"
#include "Runtime/SceneGraph/AddComponent.h"
#include "Runtime/SceneGraph/DestroyObject.h"
#include "Runtime/SceneGraph/Transform.h"

namespace
{
// Builds the two ends of a sub-emission. A test links them by writing the target's instance ID
// into one of the parent's sub-emitter references, steps the parent and counts what arrives in the
// target's live or pending particles.
class SubEmissionTest : public ParticleSystemTest
{
protected:
    // An empty, stopped system that emits `burst` particles at cycle time 0 (and nothing by rate).
    ParticleSystem* NewSubEmitter(uint16_t burst, float rate = 0.0f)
    {
        ParticleSystem* target = NewSystem("Sub");
        // Leaves the target neither playing nor holding particles, so whatever a test finds in it
        // later came from a batch.
        target->Stop();
        target->Clear(false, false);
        target->GetMainState().moveWithTransform = false;
        EmissionModule& emission = target->GetEmissionModule();
        emission.rate.SetConstant(rate);
        emission.m_BurstCount = burst > 0 ? 1 : 0;
        emission.burstTime[0] = 0.0f;
        // Equal minimum and maximum make the burst size exact; a test that wants a random count
        // raises the maximum afterwards. With a burst of 0 the burst count above is 0 as well, so
        // this entry goes unused.
        emission.burstCount[0] = emission.burstCountMax[0] = burst;
        target->GetShapeModule().enabled = false;
        InitialModule& initial = target->GetInitialModule();
        // No speed and no shape offset keep the children where their batch was placed, and a life
        // of 10 s outlasts the short steps most tests take.
        initial.startSpeed.SetConstant(0.0f);
        initial.startLifetime.SetConstant(10.0f);
        // High enough that the budget does not limit a batch unless a test lowers it.
        initial.maxNumParticles = 100000;
        return target;
    }
    // A playing world-space system that emits nothing itself and holds `count` particles of
    // lifetime 1 s at the given age, at (i, 0, 0) moving with `velocity`.
    ParticleSystem* NewParent(size_t count, float agePercent, const Vector3f& velocity = Vector3f(0.0f, 0.0f, 0.0f))
    {
        ParticleSystem* parent = NewSystem("Parent");
        parent->GetMainState().moveWithTransform = false;
        // The parent's count then changes only through the particles placed below; tests that need
        // it to emit switch this back on.
        parent->GetEmissionModule().enabled = false;
        parent->GetInitialModule().maxNumParticles = 100000;
        parent->Play(false);
        ParticleSystemParticles& particles = parent->GetParticles();
        particles.Resize(count);
        for (size_t i = 0; i < count; ++i)
        {
            // These particles did not come from an emission, so the arrays the update reads are
            // filled by hand.
            particles.position[i] = Vector3f(float(i), 0.0f, 0.0f);
            particles.velocity[i] = velocity;
            particles.animatedVelocity[i] = Vector3f(0.0f, 0.0f, 0.0f);
            particles.rotation[i] = 0.0f;
            particles.startSize[i] = 1.0f;
            particles.color[i] = 0xFFFFFFFFu;
            particles.randomSeed[i] = uint32_t(i + 1);
            particles.agePercent[i] = agePercent;
            // The inverse of the lifetime in seconds, so a step of 0.02 s adds 2 percent of age. A
            // particle placed at 99.5 percent reaches 101.5 and dies within that one step.
            particles.invStartLifetime[i] = 1.0f;
        }
        parent->GetSubModule().enabled = true;
        return parent;
    }
    // One update as the frame's job runs it: events are queued and applied when it finishes.
    static void StepAsJob(ParticleSystem& system, float dt)
    {
        // Must be set before the step: without it the events take the main-thread path and go
        // straight to the target's pending storage.
        system.GetRuntimeState().queueSubEmissions = true;
        Step(system, dt);
    }

    ParticleFrameClock m_Clock;
};
}  // namespace

TEST_F(SubEmissionTest, ADeathBurstOfFiveComesPerDyingParticleOnTheMainThreadAndThroughTheQueue)
{
    ParticleSystem* target = NewSubEmitter(5);
    ParticleSystem* parent = NewParent(3, 99.5f);
    parent->GetSubModule().subEmitterDeath.instanceID = target->GetInstanceID();
    Step(*parent, 0.02f);
    EXPECT_EQ(parent->GetParticleCount(), 0u);
    // Straight into the pending storage while the parent simulates on the main thread.
    EXPECT_EQ(target->GetPendingParticles().Count(), 15u);
    // All 3 x 5 children are still pending, since they become live only when the target itself is
    // stepped.
    EXPECT_EQ(target->GetParticleCount(), 0u);

    ParticleSystem* queued = NewSubEmitter(5);
    ParticleSystem* jobParent = NewParent(3, 99.5f);
    jobParent->GetSubModule().subEmitterDeath.instanceID = queued->GetInstanceID();
    StepAsJob(*jobParent, 0.02f);
    // On the queued path the children are already live when the parent's step returns, and
    // applying the records has emptied the queue.
    EXPECT_EQ(queued->GetParticleCount(), 15u);
    EXPECT_EQ(jobParent->GetSubEmission().QueuedCount(), 0u);
}

TEST_F(SubEmissionTest, ASubEmitterWithANegativeBudgetTakesEveryBatchOnBothPaths)
{
    ParticleSystem* target = NewSubEmitter(5);
    // A budget below zero must not act as a limit that is already used up: all 15 children are
    // expected on both paths.
    target->GetInitialModule().maxNumParticles = -1;
    ParticleSystem* parent = NewParent(3, 99.5f);
    parent->GetSubModule().subEmitterDeath.instanceID = target->GetInstanceID();
    Step(*parent, 0.02f);
    ASSERT_EQ(target->GetPendingParticles().Count(), 15u);
    Step(*target, 0.02f);
    EXPECT_EQ(target->GetParticleCount(), 15u) << "pending particles join the live ones";

    ParticleSystem* queued = NewSubEmitter(5);
    queued->GetInitialModule().maxNumParticles = -1;
    ParticleSystem* jobParent = NewParent(3, 99.5f);
    jobParent->GetSubModule().subEmitterDeath.instanceID = queued->GetInstanceID();
    StepAsJob(*jobParent, 0.02f);
    EXPECT_EQ(queued->GetParticleCount(), 15u);
}

TEST_F(SubEmissionTest, TwoThousandDeathsInAJobQueueAtMostTenTwentyFourBatches)
{
    // One child per batch, so the target's particle count equals the number of batches that were
    // applied.
    ParticleSystem* target = NewSubEmitter(1);
    // 2000 deaths ask for 2000 batches, of which 1024 are kept and 976 dropped, although every
    // parent particle still dies. The target's budget of 100000 is far away, so the limit seen
    // here is the queue's.
    ParticleSystem* parent = NewParent(2000, 99.5f);
    parent->GetSubModule().subEmitterDeath.instanceID = target->GetInstanceID();
    StepAsJob(*parent, 0.02f);
    EXPECT_EQ(parent->GetParticleCount(), 0u);
    EXPECT_EQ(target->GetParticleCount(), 1024u);
}

TEST_F(SubEmissionTest, AnEmptySubEmitterStartsPlayingWithItsFirstBatchButNeverEmitsByItself)
{
    // At 100 per second the target would add about 100 particles of its own over the ten steps
    // below, so a final count of exactly 2 shows that its own emission stayed off.
    ParticleSystem* target = NewSubEmitter(2, 100.0f);
    ASSERT_FALSE(target->GetRuntimeState().playing);
    ParticleSystem* parent = NewParent(1, 99.5f);
    parent->GetSubModule().subEmitterDeath.instanceID = target->GetInstanceID();
    StepAsJob(*parent, 0.02f);
    const ParticleSystemRuntimeState& runtime = target->GetRuntimeState();
    EXPECT_TRUE(runtime.playing);
    // Playing and not emitting hold together: the system has to run to age its children, but it
    // must not add to them.
    EXPECT_TRUE(runtime.stopEmitting);
    EXPECT_TRUE(runtime.isSubEmitter);
    EXPECT_GE(target->GetActiveIndex(), 0);
    for (int frame = 0; frame < 10; ++frame)
        Step(*target, 0.1f);
    EXPECT_EQ(target->GetParticleCount(), 2u);
}

TEST_F(SubEmissionTest, ALocalSpaceSubEmitterGetsItsBatchRelativeToItsOwnTransform)
{
    ParticleSystem* target = NewSubEmitter(1);
    target->GetMainState().moveWithTransform = true;
    // The parent's particles sit at world x = 0, 1 and 2, so relative to a target at x = 10 they
    // become -10, -9 and -8.
    static_cast<Transform*>(target->GetGameObject()->GetTransform())->SetPosition(Vector3f(10.0f, 0.0f, 0.0f));
    ParticleSystem* parent = NewParent(3, 99.5f);
    parent->GetSubModule().subEmitterDeath.instanceID = target->GetInstanceID();
    StepAsJob(*parent, 0.02f);
    ParticleSystemParticles& particles = target->GetParticles();
    ASSERT_EQ(particles.Count(), 3u);
    std::vector<float> xs;
    for (size_t i = 0; i < 3; ++i)
    {
        xs.push_back(particles.position[i].x);
        EXPECT_NEAR(particles.position[i].y, 0.0f, 1e-5f);
    }
    // Sorted because the order in which the batches arrive is not what is being checked.
    std::sort(xs.begin(), xs.end());
    EXPECT_NEAR(xs[0], -10.0f, 1e-4f);
    EXPECT_NEAR(xs[2], -8.0f, 1e-4f);
}

TEST_F(SubEmissionTest, TheBatchFacesAlongTheParentParticlesTravel)
{
    struct Case
    {
        Vector3f velocity;
        Vector3f expectedDirection;
    };
    // The last case has no travel to take a direction from and falls back to +Z.
    const Case cases[] = {{Vector3f(0.0f, 0.0f, 3.0f), Vector3f(0.0f, 0.0f, 1.0f)},
                          {Vector3f(2.0f, 0.0f, 0.0f), Vector3f(1.0f, 0.0f, 0.0f)},
                          {Vector3f(0.0f, 0.0f, 0.0f), Vector3f(0.0f, 0.0f, 1.0f)}};
    for (const Case& c : cases)
    {
        ParticleSystem* target = NewSubEmitter(1);
        // With the shape off, a child leaves along the batch's facing at its own start speed. The
        // parent's speed of 3 or 2 must not show, so the expected length is 4 in each case.
        target->GetInitialModule().startSpeed.SetConstant(4.0f);
        ParticleSystem* parent = NewParent(1, 99.9f, c.velocity);
        parent->GetSubModule().subEmitterDeath.instanceID = target->GetInstanceID();
        StepAsJob(*parent, 0.02f);
        ASSERT_EQ(target->GetParticleCount(), 1u);
        const Vector3f v = target->GetParticles().velocity[0];
        EXPECT_NEAR(v.x, 4.0f * c.expectedDirection.x, 1e-4f) << c.velocity.x << "," << c.velocity.z;
        EXPECT_NEAR(v.y, 0.0f, 1e-4f);
        EXPECT_NEAR(v.z, 4.0f * c.expectedDirection.z, 1e-4f) << c.velocity.x << "," << c.velocity.z;
    }
}

TEST_F(SubEmissionTest, ABirthSubEmitterEmitsWhileTheParticlesAgeIsInsideItsDelayedDuration)
{
    for (const bool looping : {false, true})
    {
        // No burst, only the rate, so the children arrive evenly for as long as the birth emission
        // is open.
        ParticleSystem* target = NewSubEmitter(0, 100.0f);
        ParticleSystemMainState& main = target->GetMainState();
        main.looping = looping;
        main.lengthInSec = 2.0f;
        main.startDelay.SetScalar(0.5f);
        ParticleSystem* parent = NewParent(1, 0.0f);
        parent->GetParticles().invStartLifetime[0] = 0.2f;  // a life of 5 s
        parent->GetSubModule().subEmitterBirth.instanceID = target->GetInstanceID();
        size_t seen = 0;
        // 45 steps of 0.1 s take the particle to 4.5 s of its 5 s life, so it does not die during
        // the loop.
        for (int k = 1; k <= 45; ++k)
        {
            Step(*parent, 0.1f);
            // The target is never stepped, so its pending count only grows, and the difference
            // from the last count is what this step emitted.
            const size_t now = target->GetPendingParticles().Count();
            const float age = 0.1f * float(k);
            // The emission opens at the 0.5 s delay and, without looping, closes 2 s later at 2.5
            // s. Steps that end right on an edge, such as k = 5 at age 0.5, are neither inside nor
            // outside, so rounding there cannot fail the test.
            const bool inside = looping ? age > 0.55f : (age > 0.55f && age < 2.45f);
            const bool outside = looping ? age < 0.45f : (age < 0.45f || age > 2.55f);
            // 100 per second over steps of 0.1 s; the carried fraction moves single particles
            // between neighbouring steps.
            if (inside)
                EXPECT_NEAR(double(now - seen), 10.0, 1.0) << "looping " << looping << " age " << age;
            if (outside)
                EXPECT_EQ(now, seen) << "looping " << looping << " age " << age;
            seen = now;
        }
    }
}

TEST_F(SubEmissionTest, AParticleKilledByAgeRaisesTheFirstDeathReferenceThenTheSecond)
{
    ParticleSystem* first = NewSubEmitter(1);
    ParticleSystem* second = NewSubEmitter(2);
    ParticleSystem* parent = NewParent(1, 99.5f);
    parent->GetSubModule().subEmitterDeath.instanceID = first->GetInstanceID();
    parent->GetSubModule().subEmitterDeath1.instanceID = second->GetInstanceID();
    // The step is split into its three calls so that the queue can be read between Update, which
    // fills it, and FinishUpdate, which applies and empties it.
    parent->GetRuntimeState().queueSubEmissions = true;
    parent->PrepareForUpdate(0.02f, false);
    parent->Update(parent->GetParticles(), false, false, 0, 0.02f);
    const ParticleSubEmission& queue = parent->GetSubEmission();
    ASSERT_EQ(queue.QueuedCount(), 2u);
    EXPECT_EQ(queue.Queued(0).kind, SubModule::kKindDeath);
    // The index tells which of the two death references a record belongs to. One death has queued
    // both records, with the counts 1 and 2 of their targets' bursts.
    EXPECT_EQ(queue.Queued(0).index, 0);
    EXPECT_EQ(queue.Queued(0).count, 1);
    EXPECT_EQ(queue.Queued(1).index, 1);
    EXPECT_EQ(queue.Queued(1).count, 2);
    parent->FinishUpdate();
    EXPECT_EQ(first->GetParticleCount(), 1u);
    EXPECT_EQ(second->GetParticleCount(), 2u);
}

TEST_F(SubEmissionTest, AQueuedTargetDestroyedBeforeTheQueueIsAppliedIsSkipped)
{
    ParticleSystem* target = NewSubEmitter(3);
    ParticleSystem* parent = NewParent(2, 99.5f);
    parent->GetSubModule().subEmitterDeath.instanceID = target->GetInstanceID();
    parent->GetRuntimeState().queueSubEmissions = true;
    parent->PrepareForUpdate(0.02f, false);
    parent->Update(parent->GetParticles(), false, false, 0, 0.02f);
    // One record per death. Without this check the test could pass with nothing queued.
    ASSERT_EQ(parent->GetSubEmission().QueuedCount(), 2u);
    // Destroyed between the update and the queue (AddressSanitizer reports a write after free
    // otherwise).
    GameObject* gameObject = target->GetGameObject();
    // Taken off the fixture's list first, so that the list does not keep a pointer to a destroyed
    // object.
    m_GameObjects.erase(std::find(m_GameObjects.begin(), m_GameObjects.end(), gameObject));
    DestroyObjectImmediate(gameObject, true);
    // Both records now name a target that is gone; they have to be dropped and must not stay
    // behind in the queue.
    parent->FinishUpdate();
    EXPECT_EQ(parent->GetSubEmission().QueuedCount(), 0u);
}

TEST_F(SubEmissionTest, ParentsSharingATargetDrawFromTheirOwnCopiesOfItsGenerator)
{
    // A burst of 1 to 100: every record's count draws from its own copy of the target's generator.
    auto run = [this]() {
        ParticleSystem* target = NewSubEmitter(1);
        target->GetEmissionModule().burstCountMax[0] = 100;
        // An exact seed makes the drawn counts repeatable, which the comparison of two whole runs
        // below depends on.
        target->GetEmissionModule().random.SeedExactly(1234);
        std::vector<size_t> counts;
        ParticleSystem* parents[2] = {NewParent(1, 99.5f), NewParent(1, 99.5f)};
        // Preparing, updating, reading and finishing are separate passes over both parents, so
        // both have queued their records before either one is applied to the shared target.
        for (ParticleSystem* parent : parents)
        {
            parent->GetSubModule().subEmitterDeath.instanceID = target->GetInstanceID();
            parent->GetRuntimeState().queueSubEmissions = true;
            parent->PrepareForUpdate(0.02f, false);
        }
        for (ParticleSystem* parent : parents)
            parent->Update(parent->GetParticles(), false, false, 0, 0.02f);
        // Read before FinishUpdate, which empties the queue.
        for (ParticleSystem* parent : parents)
            counts.push_back(size_t(parent->GetSubEmission().Queued(0).count));
        for (ParticleSystem* parent : parents)
            parent->FinishUpdate();
        return counts;
    };
    const std::vector<size_t> first = run();
    // Equal counts would mean that both parents drew from the same generator state. The second run
    // builds new systems from the same seed and has to give the same pair.
    EXPECT_NE(first[0], first[1]);
    EXPECT_EQ(run(), first);
}

TEST_F(SubEmissionTest, APlaneCollisionRaisesTheCollisionSubEmitterAndAKillByItTheDeathOne)
{
    GameObject* floor = CreateGameObjectWithTransform("Floor");
    m_GameObjects.push_back(floor);
    ParticleSystem* onCollision = NewSubEmitter(2);
    ParticleSystem* onDeath = NewSubEmitter(3);
    // Two particles 0.1 above the floor falling at 10: both cross it in the step; a kill speed
    // above the bounced speed kills them there.
    ParticleSystem* parent = NewParent(2, 0.0f, Vector3f(0.0f, -10.0f, 0.0f));
    // NewParent leaves them at y = 0. From 0.1, a fall of 10 x 0.02 = 0.2 takes them to -0.1, so
    // the plane is crossed within the step.
    for (size_t i = 0; i < 2; ++i)
        parent->GetParticles().position[i].y = 0.1f;
    CollisionModule& collision = parent->GetCollisionModule();
    collision.enabled = true;
    collision.planes[0].instanceID = floor->GetTransform()->GetInstanceID();
    collision.minKillSpeed = 100.0f;
    SubModule& sub = parent->GetSubModule();
    sub.subEmitterCollision.instanceID = onCollision->GetInstanceID();
    sub.subEmitterDeath.instanceID = onDeath->GetInstanceID();
    StepAsJob(*parent, 0.02f);
    EXPECT_EQ(parent->GetParticleCount(), 0u);
    // Two collisions of 2 children give 4, and two deaths of 3 give 6. The particles start at age
    // 0 and gain only 2 percent, so these deaths come from the plane and not from age.
    EXPECT_EQ(onCollision->GetParticleCount(), 4u);
    EXPECT_EQ(onDeath->GetParticleCount(), 6u);
}

TEST_F(SubEmissionTest, ASystemThatIsItsOwnBirthSubEmitterPlacesNoBatchInsideABatch)
{
    // Every particle's birth asks the system itself for more: on the main thread each batch is
    // placed once, and its own births ask for none.
    ParticleSystem* system = NewSubEmitter(0, 100.0f);
    system->GetInitialModule().maxNumParticles = 500;
    system->GetMainState().looping = true;
    system->GetSubModule().enabled = true;
    system->GetSubModule().subEmitterBirth.instanceID = system->GetInstanceID();
    ParticleSystemParticles& particles = system->GetParticles();
    // One particle placed by hand starts the chain, because the system has no burst; its inverse
    // lifetime of 0.1 gives it 10 s, longer than the five steps.
    particles.Resize(1);
    particles.position[0] = particles.velocity[0] = particles.animatedVelocity[0] = Vector3f(0.0f, 0.0f, 0.0f);
    particles.agePercent[0] = 0.0f;
    particles.invStartLifetime[0] = 0.1f;
    particles.startSize[0] = 1.0f;
    particles.rotation[0] = 0.0f;
    particles.color[0] = 0xFFFFFFFFu;
    particles.randomSeed[0] = 1;
    system->Play(false);
    for (int frame = 0; frame < 5; ++frame)
        Step(*system, 0.1f);
    // The particle placed by hand counts as one, so only a total above 1 shows that batches
    // arrived.
    const size_t total = system->GetParticleCount() + system->GetPendingParticles().Count();
    // The batches keep coming, but never past the budget, pending ones included.
    EXPECT_GT(total, 1u);
    EXPECT_LE(system->GetParticleCount(), 500u);
    EXPECT_LE(total, 1000u);
}

TEST_F(SubEmissionTest, OneLongFrameKeepsTheChildrenOfEveryParticleThatDiedInIt)
{
    // 10 particles a second of 1 s each over one 12 s frame: about 110 die, each leaving one child
    // that lives 30 s, longer than the parent's particles, so none of them may be jumped over.
    ParticleSystem* target = NewSubEmitter(1);
    target->GetInitialModule().startLifetime.SetConstant(30.0f);
    ParticleSystem* parent = NewParent(0, 0.0f);
    // The 12 s frame spans more than two cycles of 5 s, so the parent has to loop to emit
    // throughout.
    parent->GetMainState().looping = true;
    parent->GetMainState().lengthInSec = 5.0f;
    parent->GetEmissionModule().enabled = true;
    parent->GetEmissionModule().rate.SetConstant(10.0f);
    parent->GetInitialModule().startLifetime.SetConstant(1.0f);
    parent->GetInitialModule().startSpeed.SetConstant(0.0f);
    parent->GetShapeModule().enabled = false;
    parent->GetSubModule().subEmitterDeath.instanceID = target->GetInstanceID();
    // 12 s at 10 per second makes about 120 particles. Those born in the last second, about 10,
    // are still alive at the end.
    StepAsJob(*parent, 12.0f);
    const double alive = double(parent->GetParticleCount());
    EXPECT_NEAR(alive, 10.0, 1.0);
    // Each particle is either still alive or has left one child. Using the measured number alive
    // instead of a fixed 110 keeps the tolerance at one particle.
    EXPECT_NEAR(double(target->GetParticleCount()), 120.0 - alive, 1.0);
}

TEST_F(SubEmissionTest, APrewarmOverTheChainsWindowHoldsTheChildrenOfTheWholeWindow)
{
    // The window reaches back 1 s + 10 s: every death in it left a child that is still alive.
    ParticleSystem* target = NewSubEmitter(1);
    ParticleSystem* parent = NewParent(0, 0.0f);
    // NewParent returns a system that is already playing, so it is stopped and cleared to make the
    // Play below a fresh start with prewarm.
    parent->Stop();
    parent->Clear(false, false);
    ParticleSystemMainState& main = parent->GetMainState();
    main.looping = true;
    main.prewarm = true;
    main.lengthInSec = 5.0f;
    main.startDelay.SetConstant(0.0f);
    parent->GetEmissionModule().enabled = true;
    parent->GetEmissionModule().rate.SetConstant(10.0f);
    parent->GetInitialModule().startLifetime.SetConstant(1.0f);
    parent->GetInitialModule().startSpeed.SetConstant(0.0f);
    parent->GetShapeModule().enabled = false;
    parent->GetSubModule().subEmitterDeath.instanceID = target->GetInstanceID();
    // No step follows, so all the children counted below come from the prewarm inside this call.
    parent->Play(true);
    const size_t children = target->GetParticleCount() + target->GetPendingParticles().Count();
    // 11 s at 10 per second gives about 110 births, of which the last 10 are still alive. The
    // other 100 died between 1 s and 11 s into the window, and with a life of 10 s even the
    // earliest child is only just at its end; the tolerance of 2 covers both edges.
    EXPECT_NEAR(double(children), 100.0, 2.0);
}
