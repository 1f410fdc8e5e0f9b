/*
 * Checks how a system accounts for time it did not simulate frame by frame: prewarming before the
 * start and catching up after being invisible. It also covers which systems can be computed
 * procedurally, their bounds and their estimated particle count. Tests start from NewIdleSystem,
 * change settings while the system is still stopped, and then play it or ask for one calculation.
 * Time away is made by moving stopTime back from the clock's current time, not by running frames.
 * An active index of -1 means that the system is not being updated.
 */
#include <cmath>
#include <limits>
#include <utility>

#include <gtest/gtest.h>

#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ParticleSystems/Modules/ParticleSystemModules.h"
#include "Runtime/ParticleSystems/Simulation/ParticleSystemManager.h"
#include "Runtime/ParticleSystems/Tests/ParticleSystemTestSupport.h"
#include "Runtime/SceneGraph/TimeManager.h"
#include "Tests/Support/LogCapture.h"

namespace
{
// Looked up in the captured log, so it has to match the logged text.
constexpr const char* kPrewarmPrecisionMessage =
    "Precision issue while prewarming particle system - 'Duration' or 'Start Lifetime' is likely a too large value.";

class ParticlePrewarmCullingTest : public ParticleSystemTest
{
protected:
    // Stopped and empty, with a constant lifetime and no start delay.
    ParticleSystem* NewIdleSystem(float length, float lifetime, bool looping)
    {
        ParticleSystem* system = NewSystem();
        // Stopped and cleared before the settings change, so no particle carries values from the
        // defaults.
        system->Stop();
        system->Clear(false, false);
        ParticleSystemMainState& main = system->GetMainState();
        main.lengthInSec = length;
        main.looping = looping;
        main.startDelay.SetConstant(0.0f);
        system->GetInitialModule().startLifetime.SetConstant(lifetime);
        // Without gravity the reach of a particle is speed times lifetime alone, which the bounds
        // test counts on.
        system->GetInitialModule().gravityModifier = 0.0f;
        return system;
    }
    // Links the child by instance ID in the parent's birth slot and switches the module on.
    // Nothing stops a chain from leading back to its start, which the loop test uses.
    static void SetSubEmitter(ParticleSystem& parent, ParticleSystem& child)
    {
        parent.GetSubModule().enabled = true;
        parent.GetSubModule().subEmitterBirth.instanceID = child.GetInstanceID();
    }

    // Supplies the time that the culling tests measure stopTime against and the fixed step that
    // the precision test changes.
    ParticleFrameClock m_Clock;
};
}  // namespace

TEST_F(ParticlePrewarmCullingTest, PrewarmWindowCoversOneLifetimeBeforeTheStart)
{
    ParticleSystem* system = NewIdleSystem(5.0f, 3.0f, true);
    system->GetMainState().prewarm = true;
    float window = 0.0f;
    ASSERT_TRUE(system->CalculatePrewarmWindow(0.0f, window));
    EXPECT_FLOAT_EQ(window, 3.0f);
    // The start lies 3 s before time 0, which falls into the loop before: 5 - 3 = 2.
    EXPECT_FLOAT_EQ(system->GetRuntimeState().cycleTime, 2.0f);

    // Playing prewarms over that window and plays on: a full lifetime's worth is alive at once.
    system->GetEmissionModule().rate.SetConstant(100.0f);
    system->Play(true);
    EXPECT_TRUE(system->GetRuntimeState().playing);
    EXPECT_GE(system->GetActiveIndex(), 0);
    // 100 particles per second over a lifetime of 3 s make 300; the margin of 3 allows for births
    // and deaths at the edges of steps.
    EXPECT_NEAR(double(system->GetParticleCount()), 300.0, 3.0);
}

TEST_F(ParticlePrewarmCullingTest, SubEmitterChainsLengthenTheWindowAndLoopsAreCut)
{
    ParticleSystem* a = NewIdleSystem(5.0f, 1.0f, true);
    ParticleSystem* b = NewIdleSystem(5.0f, 2.0f, true);
    ParticleSystem* c = NewIdleSystem(5.0f, 0.5f, true);
    a->GetMainState().prewarm = true;
    SetSubEmitter(*a, *b);
    // Closes the loop from B back to A. The calculation has to cut it, or it would never end.
    SetSubEmitter(*b, *a);
    // Uses the module that SetSubEmitter has already enabled on B, in a death slot this time.
    b->GetSubModule().subEmitterDeath.instanceID = c->GetInstanceID();
    b->GetSubModule().subEmitterDeath1.instanceID = b->GetInstanceID();
    float window = 0.0f;
    ASSERT_TRUE(a->CalculatePrewarmWindow(0.0f, window));
    // A lives 1, B 2 after it, C 0.5 after B; the way back to A and B's own listing add nothing.
    EXPECT_FLOAT_EQ(window, 3.5f);
}

TEST_F(ParticlePrewarmCullingTest, PrecisionLossIsReportedAndLeavesTheSystemStopped)
{
    // The window would start near 99995 s into the loop. Floats there are about 0.008 apart, so
    // adding the fixed step of 0.001 set below would not move the time at all.
    ParticleSystem* system = NewIdleSystem(100000.0f, 5.0f, true);
    system->GetMainState().prewarm = true;
    m_Clock.Time().SetFixedDeltaTime(0.001f);
    // The capture must exist before Play, which is where the message is logged.
    LogCapture log;
    system->Play(true);
    EXPECT_EQ(log.CountOf(kPrewarmPrecisionMessage), 1u);
    EXPECT_TRUE(log.Contains(kPrewarmPrecisionMessage, kLogTypeError));
    EXPECT_EQ(system->GetParticleCount(), 0u);
    // A failed prewarm must not leave the system half started: it holds no particles, does not
    // play and will begin afresh next time.
    EXPECT_FALSE(system->GetRuntimeState().playing);
    EXPECT_TRUE(system->GetRuntimeState().needRestart);
    EXPECT_EQ(system->GetActiveIndex(), -1);
}

// Stored data may give a duration of nothing or a lifetime without end: the window's start then
// lies where whole durations never reach, and the prewarm fails as for any precision loss.
TEST_F(ParticlePrewarmCullingTest, AStartNoDurationReachesFailsAsAPrecisionIssue)
{
    // Adding a length of 0 or -2 never brings the start forward to 0. For the other two the
    // lifetime is too big: adding 5 to a float near 7.4e28 gives the same float, and infinity
    // stays infinity.
    const std::pair<float, float> lengthAndLifetime[] = {{0.0f, 5.0f},
                                                          {-2.0f, 5.0f},
                                                          {5.0f, 7.4e28f},
                                                          {5.0f, std::numeric_limits<float>::infinity()}};
    for (const auto& [length, lifetime] : lengthAndLifetime)
    {
        ParticleSystem* system = NewIdleSystem(length, lifetime, true);
        system->GetMainState().prewarm = true;
        // A new capture in each round, so the count of one message belongs to this pair alone.
        LogCapture log;
        float window = 0.0f;
        EXPECT_FALSE(system->CalculatePrewarmWindow(0.0f, window)) << length << ", " << lifetime;
        EXPECT_EQ(log.CountOf(kPrewarmPrecisionMessage), 1u) << length << ", " << lifetime;
    }
}

TEST_F(ParticlePrewarmCullingTest, OnlySimpleLocalSystemsCanBeProcedural)
{
    struct Case
    {
        const char* what;
        void (*change)(ParticleSystem&);
        bool procedural;
    };
    // Procedural systems are computed from the time alone, so whatever depends on the path taken
    // so far rules them out. The two force cases mark the border: a force is fine until it is
    // drawn anew each frame.
    const Case cases[] = {
        {"plain", [](ParticleSystem&) {}, true},
        {"world space", [](ParticleSystem& s) { s.GetMainState().moveWithTransform = false; }, false},
        {"distance emission", [](ParticleSystem& s) { s.GetEmissionModule().m_Type = kEmissionOverDistance; }, false},
        {"collision", [](ParticleSystem& s) { s.GetCollisionModule().enabled = true; }, false},
        {"sub-emitters", [](ParticleSystem& s) { s.GetSubModule().enabled = true; }, false},
        {"limit velocity", [](ParticleSystem& s) { s.GetClampVelocityModule().enabled = true; }, false},
        {"force per frame",
         [](ParticleSystem& s) {
             s.GetForceModule().enabled = true;
             s.GetForceModule().randomizePerFrame = true;
         },
         false},
        {"force", [](ParticleSystem& s) { s.GetForceModule().enabled = true; }, true},
    };
    for (const Case& c : cases)
    {
        ParticleSystem* system = NewIdleSystem(5.0f, 3.0f, true);
        c.change(*system);
        // Asked of a system that was never played, so the answer comes from the settings.
        EXPECT_EQ(system->CanBeProcedural(), c.procedural) << c.what;
    }
}

TEST_F(ParticlePrewarmCullingTest, ALoopingCulledSystemCatchesUpTheTimeModuloItsLength)
{
    ParticleSystem* system = NewIdleSystem(5.0f, 3.0f, true);
    system->Play(false);
    // Only a procedural system is culled when it goes out of sight, so without this the rest of
    // the test would prove nothing.
    ASSERT_TRUE(system->IsProcedural());
    system->BecameInvisible();
    EXPECT_TRUE(system->GetRuntimeState().culled);
    EXPECT_EQ(system->GetActiveIndex(), -1);
    // Invisible since 12.5 s before now.
    system->GetRuntimeState().stopTime = m_Clock.Time().GetCurTime() - 12.5;
    system->BecameVisible();
    EXPECT_FALSE(system->GetRuntimeState().culled);
    // 12.5 s are two whole loops of 5 s and 2.5 s of the third.
    EXPECT_NEAR(system->GetRuntimeState().cycleTime, 2.5f, 1e-3f);
    EXPECT_TRUE(system->GetRuntimeState().playing);
    EXPECT_GE(system->GetActiveIndex(), 0);
}

TEST_F(ParticlePrewarmCullingTest, ANonLoopingSystemAwayPastItsEndComesBackEmptyAndStopped)
{
    ParticleSystem* system = NewIdleSystem(5.0f, 3.0f, false);
    system->Play(false);
    system->BecameInvisible();
    // Emission ends at 5 s and the last particle lives 3 s more, so by 8 s nothing is left and 8.5
    // s is safely past the end.
    system->GetRuntimeState().stopTime = m_Clock.Time().GetCurTime() - 8.5;
    system->BecameVisible();
    EXPECT_EQ(system->GetParticleCount(), 0u);
    EXPECT_TRUE(system->GetRuntimeState().needRestart);
    EXPECT_TRUE(system->GetRuntimeState().stopEmitting);
    EXPECT_EQ(system->GetActiveIndex(), -1);
}

TEST_F(ParticlePrewarmCullingTest, SystemsThatCannotBeProceduralKeepRunningWhenInvisible)
{
    ParticleSystem* system = NewIdleSystem(5.0f, 3.0f, true);
    // Collisions depend on where the particles have been, so the missed time could not be computed
    // afterwards and the system has to go on updating.
    system->GetCollisionModule().enabled = true;
    system->Play(false);
    system->BecameInvisible();
    EXPECT_FALSE(system->GetRuntimeState().culled);
    EXPECT_GE(system->GetActiveIndex(), 0);

    // A script's change of a start value spoils the analytic form until the next restart.
    ParticleSystem* changed = NewIdleSystem(5.0f, 3.0f, true);
    changed->Play(false);
    // Set after Play, so it applies to the run that is already under way.
    changed->GetRuntimeState().proceduralInvalid = true;
    changed->BecameInvisible();
    EXPECT_FALSE(changed->GetRuntimeState().culled);
}

TEST_F(ParticlePrewarmCullingTest, BoundsCollapseWithoutParticlesAndReachWhereParticlesCanGo)
{
    ParticleSystem* measured = NewIdleSystem(5.0f, 3.0f, true);
    // Collision rules out the procedural form, so the box is measured from the particles in
    // storage, of which there are none yet.
    measured->GetCollisionModule().enabled = true;
    measured->GetInitialModule().startSize.SetConstant(2.0f);
    measured->Play(false);
    measured->UpdateBounds(measured->GetParticles());
    // With nothing to measure, the box is the margin for one particle around the origin: 0.71
    // times the start size of 2, just above half a quad's diagonal.
    EXPECT_EQ(measured->GetRuntimeState().boundsMin, Vector3f(-1.42f, -1.42f, -1.42f));
    EXPECT_EQ(measured->GetRuntimeState().boundsMax, Vector3f(1.42f, 1.42f, 1.42f));

    // Procedural: from the emitter along +Z as far as the fastest particle gets in its life.
    ParticleSystem* procedural = NewIdleSystem(5.0f, 3.0f, true);
    // Without a shape the particles leave straight along +Z, so x and y get the margin only.
    procedural->GetShapeModule().enabled = false;
    procedural->GetInitialModule().startSpeed.SetConstant(2.0f);
    procedural->GetInitialModule().startSize.SetConstant(1.0f);
    procedural->Play(false);
    ASSERT_TRUE(procedural->IsProcedural());
    procedural->UpdateBounds(procedural->GetParticles());
    const ParticleSystemRuntimeState& runtime = procedural->GetRuntimeState();
    EXPECT_NEAR(runtime.boundsMin.x, -0.71f, 1e-6f);
    EXPECT_NEAR(runtime.boundsMin.z, -0.71f, 1e-6f);
    // 2 units per second for 3 s reach 6, plus the margin of 0.71 for a size of 1.
    EXPECT_NEAR(runtime.boundsMax.z, 6.71f, 1e-5f);
    const AABB box = procedural->GetRendererAABB();
    // The middle of -0.71 and 6.71 is 3, and half their distance is 3.71.
    EXPECT_NEAR(box.m_Center.z, 3.0f, 1e-5f);
    EXPECT_NEAR(box.m_Extent.z, 3.71f, 1e-5f);
}

TEST_F(ParticlePrewarmCullingTest, ABurstOnlySystemReservesItsHeaviestBurstGroup)
{
    ParticleSystem* system = NewIdleSystem(5.0f, 1.0f, true);
    EmissionModule& emission = system->GetEmissionModule();
    // Bursts alone decide the estimate when nothing is emitted over time.
    emission.rate.SetConstant(0.0f);
    emission.m_BurstCount = 3;
    const uint16_t counts[] = {5, 10, 20};
    const float times[] = {0.0f, 0.5f, 3.0f};
    for (int i = 0; i < 3; ++i)
    {
        emission.burstCount[i] = emission.burstCountMax[i] = counts[i];
        emission.burstTime[i] = times[i];
    }
    // With a lifetime of 1 s the bursts at 0 and 0.5 s are alive together and make 15. The one at
    // 3 s stands alone with 20, which is the larger group; adding up the three would give 35.
    EXPECT_EQ(system->EstimateMaxParticles(), 20u);
}
