/*
 * Exercises the per-frame particle update that is spread over jobs, and the sharing of collision
 * ray casts. A frame starts with ScheduleParticleUpdateJobs, which prepares the listed systems and
 * starts their jobs, and ends with FinishParticleUpdate; SyncParticleJobs can complete the jobs
 * earlier. The tests watch the active list, the in-flight flag and the live and pending particle
 * counts to see which step did what. Counts are exact because the fixture's clock gives frames of
 * 0.02 seconds, so a rate of 500 emits 10 particles per frame.
 */
#include <vector>

#include <gtest/gtest.h>

#include "Runtime/CoreServices/Modules/IParticleSystem.h"
#include "Runtime/CoreServices/Modules/ModuleLifecycleCallbacks.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/ManagerContext.h"
#include "Runtime/ParticleSystems/Modules/ParticleSystemModules.h"
#include "Runtime/ParticleSystems/ParticlesModule.h"
#include "Runtime/ParticleSystems/Simulation/ParticleSystemManager.h"
#include "Runtime/ParticleSystems/Simulation/ParticleUpdateJobs.h"
#include "Runtime/ParticleSystems/Tests/ParticleSystemTestSupport.h"
#include "Runtime/RendererScene/QualitySettings.h"
#include "Runtime/RendererScene/Tests/CullingWorkers.h"
#include "Runtime/SceneGraph/Player/PlayerLoopHooks.h"
#include "Runtime/SceneGraph/TimeManager.h"

namespace
{
// The collision type that takes part in the ray-cast budget; the budget tests use type 0 for a
// system that must get none.
constexpr int kWorldCollision = 1;

// Holds a running clock for the length of a test. On the way out the jobs are synced first, then
// the clock member is destroyed, and the base destructor destroys the systems last.
class ParticleUpdateJobsTest : public ParticleSystemTest
{
protected:
    ~ParticleUpdateJobsTest() override
    {
        // No job of a test may still run when its systems go.
        SyncParticleJobs();
    }
    // The rate is in particles per second, so the first frame emits rate times 0.02: 250 gives 5
    // and 5000 gives 100.
    ParticleSystem* NewEmittingSystem(float rate)
    {
        ParticleSystem* system = NewSystem();
        system->GetEmissionModule().rate.SetConstant(rate);
        system->Play(false);
        return system;
    }
    // No separate sync is needed between the two calls, since finishing also completes the jobs;
    // tests read particle counts directly after this.
    static void RunFrame()
    {
        ScheduleParticleUpdateJobs();
        FinishParticleUpdate();
    }
    // A pending particle stands for a sub-emission queued while the jobs run: FinishUpdate
    // merges it into the live particles.
    static void QueuePendingParticle(ParticleSystem& system)
    {
        ParticleSystemParticles& pending = system.GetPendingParticles();
        // The array grows by one and the lines below fill the new last element. Its fields are set
        // one by one so that the merge does not pick up leftover values.
        pending.Resize(pending.Count() + 1);
        pending.position[pending.Count() - 1] = Vector3f(0.0f, 0.0f, 0.0f);
        pending.velocity[pending.Count() - 1] = Vector3f(0.0f, 0.0f, 0.0f);
        pending.animatedVelocity[pending.Count() - 1] = Vector3f(0.0f, 0.0f, 0.0f);
        pending.agePercent[pending.Count() - 1] = 0.0f;
        // The reciprocal of a ten-second lifetime, so the particle outlives the few frames of a
        // test and is not lost from the counts.
        pending.invStartLifetime[pending.Count() - 1] = 0.1f;
    }
    static ParticleSystemManager& Manager() { return *GetParticleSystemManagerPtr(); }

    ParticleFrameClock m_Clock;
};
}  // namespace

// Installs nothing itself: the hooks must already be there from the class initialisation done by
// the test environment.
TEST_F(ParticleUpdateJobsTest, ClassInitialisationInstallsTheFrameHooks)
{
    PlayerLoopHooks& hooks = GetPlayerLoopHooks();
    EXPECT_EQ(hooks.BeforeLateUpdate, &ScheduleParticleUpdateJobs);
    EXPECT_EQ(hooks.ParticleUpdate, &FinishParticleUpdate);
}

TEST_F(ParticleUpdateJobsTest, JobsRunBetweenScheduleAndSyncAndFinishOncePerFrame)
{
    std::vector<ParticleSystem*> systems = {NewEmittingSystem(500.0f), NewEmittingSystem(1000.0f),
                                            NewEmittingSystem(250.0f)};
    ScheduleParticleUpdateJobs();
    EXPECT_TRUE(Manager().AreJobsInFlight());
    // Queued while the jobs are in flight, so these particles can become live only when the sync
    // completes each system.
    for (ParticleSystem* system : systems)
        QueuePendingParticle(*system);
    SyncParticleJobs();
    EXPECT_FALSE(Manager().AreJobsInFlight());
    // Rates of 500, 1000 and 250 over 0.02 seconds; the one added in the check is the merged
    // pending particle.
    const size_t expected[] = {10, 20, 5};
    for (size_t i = 0; i < systems.size(); ++i)
        EXPECT_EQ(systems[i]->GetParticleCount(), expected[i] + 1) << i;

    // A second sync in the same frame finishes nothing again: the queued particle stays queued.
    QueuePendingParticle(*systems[0]);
    SyncParticleJobs();
    EXPECT_EQ(systems[0]->GetParticleCount(), expected[0] + 1);
    EXPECT_EQ(systems[0]->GetPendingParticles().Count(), 1u);
}

TEST_F(ParticleUpdateJobsTest, AFrameOfNoTimeSchedulesNothing)
{
    ParticleSystem* system = NewEmittingSystem(500.0f);
    m_Clock.Stand();
    // Serves as a probe: if any part of the frame ran, this particle would be merged, the live
    // count would be 1 and the queue empty.
    QueuePendingParticle(*system);
    ScheduleParticleUpdateJobs();
    EXPECT_FALSE(Manager().AreJobsInFlight());
    FinishParticleUpdate();
    EXPECT_EQ(system->GetParticleCount(), 0u);
    EXPECT_EQ(system->GetPendingParticles().Count(), 1u);
}

TEST_F(ParticleUpdateJobsTest, EveryWorkerCountGivesTheSameParticles)
{
    // Runs the same six systems for eight frames with the given number of workers and returns the
    // positions as one flat list, system by system, so two runs can be compared whole.
    auto simulate = [this](int workers) {
        ScopedCullingWorkers scheduler(workers);
        std::vector<ParticleSystem*> systems;
        for (int i = 0; i < 6; ++i)
        {
            ParticleSystem* system = NewEmittingSystem(300.0f + 100.0f * float(i));
            // Fixed seeds from 7 to 12 make the runs repeatable. Every second system collides, so
            // both kinds take part in each run.
            system->GetMainState().randomSeed = uint32_t(7 + i);
            system->GetCollisionModule().enabled = i % 2 == 0;
            // Seed and collision flag were written directly into the fields, so the system is
            // taken through the same step as after loading before it is simulated.
            system->AfterLoad(kAfterLoadFromFile);
            systems.push_back(system);
        }
        for (int frame = 0; frame < 8; ++frame)
            RunFrame();
        std::vector<float> positions;
        for (ParticleSystem* system : systems)
        {
            ParticleSystemParticles& particles = system->GetParticles();
            for (size_t i = 0; i < particles.Count(); ++i)
                positions.insert(positions.end(), {particles.position[i].x, particles.position[i].y,
                                                   particles.position[i].z});
            // The systems live until the fixture is destroyed, so they are deactivated here to
            // keep them out of the next run's frames.
            system->GetGameObject()->Deactivate(0);
        }
        return positions;
    };
    const std::vector<float> alone = simulate(0);
    // Makes sure the comparison is not between empty or nearly empty lists. The rates add up to
    // 3300 per second, which over 0.16 seconds is about 528 particles of three floats each, well
    // above the limit.
    ASSERT_GT(alone.size(), 300u);
    // Compared exactly, without tolerance: the split of work among threads must not change a
    // single bit.
    EXPECT_EQ(simulate(1), alone);
    EXPECT_EQ(simulate(7), alone);
}

TEST_F(ParticleUpdateJobsTest, TheCollisionBatchIsCompleteWhenSchedulingReturns)
{
    ScopedCullingWorkers scheduler(3);
    std::vector<ParticleSystem*> colliding;
    for (int i = 0; i < 4; ++i)
    {
        // Colliding and plain systems alternate in the list, so the colliding batch has to be
        // picked out of a mixed order.
        colliding.push_back(NewEmittingSystem(5000.0f));
        colliding.back()->GetCollisionModule().enabled = true;
        NewEmittingSystem(5000.0f);
    }
    ScheduleParticleUpdateJobs();
    // Checked before the frame is finished. Only the colliding systems are read, because jobs of
    // the others may still be running; each should hold 5000 times 0.02, or 100 particles.
    for (ParticleSystem* system : colliding)
        EXPECT_EQ(system->GetParticleCount(), 100u);
    FinishParticleUpdate();
}

// Covers removal during the walk over the active list. When the entry at slot 0 is dropped, the
// last system moves into that slot, and the walk has to look at slot 0 again or that system would
// miss its preparation.
TEST_F(ParticleUpdateJobsTest, AnInactiveListedSystemIsDroppedAndTheOneMovedInIsPrepared)
{
    ParticleSystem* first = NewEmittingSystem(500.0f);
    ParticleSystem* last = NewEmittingSystem(500.0f);
    // The game object goes inactive, then the system is listed again behind its back.
    first->GetGameObject()->Deactivate(0);
    first->AddToActiveList();
    ASSERT_EQ(last->GetActiveIndex(), 0);
    // Removing and adding again puts this system behind the inactive one, which gives the order
    // the test needs: inactive at 0, active at 1.
    last->RemoveFromActiveList();
    last->AddToActiveList();
    ASSERT_EQ(first->GetActiveIndex(), 0);
    ASSERT_EQ(last->GetActiveIndex(), 1);
    QueuePendingParticle(*last);

    ScheduleParticleUpdateJobs();
    // An index of -1 means the system is not in the active list.
    EXPECT_EQ(first->GetActiveIndex(), -1);
    EXPECT_EQ(last->GetActiveIndex(), 0);
    // Preparation merged the queued particle before the job emitted ten more.
    FinishParticleUpdate();
    EXPECT_EQ(last->GetParticleCount(), 11u);
    EXPECT_EQ(first->GetParticleCount(), 0u);
}

TEST_F(ParticleUpdateJobsTest, AStoppedSystemLeavesOnlyOnceItsParticlesAreGone)
{
    ParticleSystem* system = NewEmittingSystem(500.0f);
    // At 0.02 seconds per frame a particle lives two and a half frames, so it is still there in
    // the frame after Stop and gone soon after.
    system->GetInitialModule().startLifetime.SetConstant(0.05f);
    RunFrame();
    ASSERT_GT(system->GetParticleCount(), 0u);
    system->Stop();
    RunFrame();
    // Stopping ends emission, but the system stays listed and playing while it has live particles,
    // since they still need updates.
    EXPECT_GE(system->GetActiveIndex(), 0);
    EXPECT_TRUE(system->GetRuntimeState().playing);
    // The frame limit keeps the test from looping forever if the particles never die; the check
    // after it then reports the failure.
    for (int frame = 0; frame < 4 && system->GetParticleCount() > 0; ++frame)
        RunFrame();
    EXPECT_EQ(system->GetParticleCount(), 0u);
    EXPECT_EQ(system->GetActiveIndex(), -1);
    EXPECT_FALSE(system->GetRuntimeState().playing);
}

TEST_F(ParticleUpdateJobsTest, DeactivationWaitsForTheRunningJobs)
{
    ScopedCullingWorkers scheduler(3);
    ParticleSystem* system = NewEmittingSystem(5000.0f);
    ScheduleParticleUpdateJobs();
    // The jobs work on this system's particles, so deactivation has to complete them before it
    // clears the data. A count of 0 rather than 100 shows that the clearing came after the jobs.
    system->GetGameObject()->Deactivate(0);
    EXPECT_FALSE(Manager().AreJobsInFlight());
    EXPECT_EQ(system->GetParticleCount(), 0u);
}

TEST_F(ParticleUpdateJobsTest, TheModulePublishesTheInterfaceBetweenInitialisationAndCleanup)
{
    ModuleLifecycleCallbacks& lists = GetModuleLifecycleCallbacks();
    // The lists are global, so they are copied, emptied for this test and put back at the end.
    // That way the invocations below run just the callbacks this module registers.
    const ModuleLifecycleCallbacks saved = lists;
    lists.initialize.count = lists.secondary.count = lists.cleanup.count = 0;
    RegisterParticleSystemModule();
    EXPECT_EQ(lists.secondary.count, 1u);
    // Registration only records callbacks; the interface appears once the initialise list is
    // invoked.
    EXPECT_EQ(GetParticleSystemInterface(), nullptr);
    lists.initialize.Invoke();
    ASSERT_NE(GetParticleSystemInterface(), nullptr);
    ParticleSystem* system = NewEmittingSystem(500.0f);
    ScheduleParticleUpdateJobs();
    GetParticleSystemInterface()->SyncJobs();
    EXPECT_FALSE(Manager().AreJobsInFlight());
    EXPECT_EQ(system->GetParticleCount(), 10u);
    lists.cleanup.Invoke();
    EXPECT_EQ(GetParticleSystemInterface(), nullptr);
    lists = saved;
}

// Adds quality settings to the manager context, with a budget of 100 rays for the current level,
// the number the shares below are worked out from.
class ParticleRaycastBudgetTest : public ParticleUpdateJobsTest
{
protected:
    ParticleRaycastBudgetTest()
    {
        m_Quality = static_cast<QualitySettings*>(
            Object::Produce(QualitySettings::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        m_Quality->Reset();
        SetManagerInContext(kQualitySettings, m_Quality);
        // The budget belongs to a quality level, so it has to be set on the one that is current.
        m_Quality->GetLevelsForEditing()[size_t(m_Quality->GetCurrentIndex())].particleRaycastBudget = 100;
    }
    ~ParticleRaycastBudgetTest() override
    {
        // Taken out of the context before deletion, so no lookup can return the destroyed
        // settings.
        SetManagerInContext(kQualitySettings, nullptr);
        DeleteObject(m_Quality);
    }
    // Sets the demand directly by resizing the particle array. Emission is off and these tests run
    // no simulation, so the count stays as given and the particles' contents do not matter.
    ParticleSystem* NewWorldCollider(size_t particles, int quality)
    {
        ParticleSystem* system = NewSystem();
        system->GetEmissionModule().enabled = false;
        CollisionModule& collision = system->GetCollisionModule();
        collision.enabled = true;
        collision.type = kWorldCollision;
        collision.quality = quality;
        system->GetParticles().Resize(particles);
        return system;
    }

    QualitySettings* m_Quality = nullptr;
};

// With 100 rays and three world colliders the first share is 100 / 3 = 33, capped by each particle
// count. What is left is then handed out in order, so the second system takes the 17 it lacks and
// the third gets the last 7.
TEST_F(ParticleRaycastBudgetTest, MediumQualitySharesTheLevelsBudgetInTwoPasses)
{
    ParticleSystem* systems[] = {NewWorldCollider(10, 1), NewWorldCollider(50, 1), NewWorldCollider(200, 1)};
    ParticleSystem* planes = NewWorldCollider(30, 1);
    // A type other than world collision must get nothing, even though it has 30 particles and the
    // same quality.
    planes->GetCollisionModule().type = 0;
    ParticleSystem::DistributeRaycastBudget();
    // First pass 10, 33, 33 with 24 left; the second adds 0, 17 and 7.
    EXPECT_EQ(systems[0]->GetRaycastBudget(), 10);
    EXPECT_EQ(systems[1]->GetRaycastBudget(), 50);
    EXPECT_EQ(systems[2]->GetRaycastBudget(), 40);
    EXPECT_EQ(planes->GetRaycastBudget(), 0);
}

// Quality 0 ignores the level's budget and gets 500 rays although the level allows 100. Quality 2
// gets its full count, but on every fifth frame; a frame here is one call.
TEST_F(ParticleRaycastBudgetTest, HighQualityTakesEveryParticleAndLowQualityOneFrameInFive)
{
    ParticleSystem* high = NewWorldCollider(500, 0);
    ParticleSystem* low = NewWorldCollider(20, 2);
    std::vector<int32_t> lowBudgets;
    for (int frame = 0; frame < 10; ++frame)
    {
        ParticleSystem::DistributeRaycastBudget();
        EXPECT_EQ(high->GetRaycastBudget(), 500) << frame;
        lowBudgets.push_back(low->GetRaycastBudget());
    }
    EXPECT_EQ(lowBudgets, (std::vector<int32_t>{0, 0, 0, 0, 20, 0, 0, 0, 0, 20}));
}

// Both systems ask for quality 0, which would otherwise give them 10 rays each, so a zero can only
// come from their state.
TEST_F(ParticleRaycastBudgetTest, InactiveOrDisabledCollidersGetNothing)
{
    ParticleSystem* inactive = NewWorldCollider(10, 0);
    ParticleSystem* disabled = NewWorldCollider(10, 0);
    disabled->GetCollisionModule().enabled = false;
    inactive->GetGameObject()->Deactivate(0);
    // Deactivation took the system off the list; listing it again makes sure the distribution
    // meets an inactive entry.
    inactive->AddToActiveList();
    ParticleSystem::DistributeRaycastBudget();
    EXPECT_EQ(inactive->GetRaycastBudget(), 0);
    EXPECT_EQ(disabled->GetRaycastBudget(), 0);
}
