// The particle system's internal calls and the managed walk over child systems, on real native
// systems in a hierarchy.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Managed/EngineAPI/Components/ParticleSystem.h"
#include "Runtime/ParticleSystems/Modules/ParticleSystemModules.h"
#include "Runtime/ParticleSystems/Simulation/ParticleSystem.h"
#include "Runtime/ParticleSystems/Simulation/ParticleSystemManager.h"
#include "Runtime/ParticleSystems/Simulation/ParticleUpdateJobs.h"
#include "Runtime/SceneGraph/AddComponent.h"
#include "Runtime/SceneGraph/DestroyObject.h"
#include "Runtime/SceneGraph/Transform.h"
#include "artifacts/generated/common/runtime/Tests/BindingTestSupport.h"

namespace
{
// Tests change systems through the managed wrapper and check the native state, or the other way
// round, so both sides must refer to the same object.
class ParticleSystemBindingTest : public BindingTest
{
protected:
    // A stopped, empty system on a new game object, under parent when given.
    ParticleSystem& MakeSystem(const char* name, GameObject* parent = nullptr)
    {
        GameObject& gameObject = MakeGameObject(name, {});
        // The managed walk follows the transform hierarchy, so parenting the transforms is what
        // makes one system the child of another.
        if (parent != nullptr)
            static_cast<Transform*>(gameObject.GetTransform())->SetParent(static_cast<Transform*>(parent->GetTransform()));
        std::string error;
        auto* system = static_cast<ParticleSystem*>(AddComponent(gameObject, ParticleSystem::kClassID, &error));
        EXPECT_NE(system, nullptr) << error;
        // Stopping and clearing give every test the same start, neither playing nor holding
        // particles, whatever adding the component did.
        system->Stop();
        system->Clear(false, false);
        return *system;
    }
    static OrvexEngine::ParticleSystem* Managed(ParticleSystem& system)
    {
        return ManagedOf<OrvexEngine::ParticleSystem>(&system);
    }
};

TEST_F(ParticleSystemBindingTest, PlayWalksOnlyUnbrokenChainsOfSystems)
{
    ParticleSystem& root = MakeSystem("Root");
    ParticleSystem& child = MakeSystem("Child", root.GetGameObject());
    // A game object without a particle system, placed between Root and BelowGap. The walk stops
    // there, so BelowGap is not reached, while Grandchild is reached through Child.
    GameObject& gap = MakeGameObject("Gap", {});
    static_cast<Transform*>(gap.GetTransform())->SetParent(static_cast<Transform*>(root.GetGameObject()->GetTransform()));
    ParticleSystem& belowGap = MakeSystem("BelowGap", &gap);
    ParticleSystem& grandchild = MakeSystem("Grandchild", child.GetGameObject());

    // Called without an argument, Play includes the children.
    Managed(root)->Play();
    EXPECT_TRUE(root.GetRuntimeState().playing);
    EXPECT_TRUE(child.GetRuntimeState().playing);
    EXPECT_TRUE(grandchild.GetRuntimeState().playing);
    EXPECT_FALSE(belowGap.GetRuntimeState().playing);

    Managed(root)->Stop();
    // Stop takes the same walk as Play. It is checked by stopEmitting, because stopping ends
    // emission and particles may live on.
    for (ParticleSystem* system : {&root, &child, &grandchild})
        EXPECT_TRUE(system->GetRuntimeState().stopEmitting) << system->GetGameObject()->GetName();
}

TEST_F(ParticleSystemBindingTest, IsAliveAsksTheReceiverOrAnyReachableChild)
{
    ParticleSystem& root = MakeSystem("Root");
    ParticleSystem& child = MakeSystem("Child", root.GetGameObject());
    EXPECT_FALSE(Managed(root)->IsAlive());
    // Only the child plays, so the root's answer depends on whether children are asked: false
    // without them, true with them.
    child.Play(false);
    EXPECT_FALSE(Managed(root)->IsAlive(false));
    EXPECT_TRUE(Managed(root)->IsAlive(true));
    // Stopped with a particle still living: alive.
    child.Stop();
    child.GetParticles().Resize(1);
    EXPECT_TRUE(Managed(child)->IsAlive(false));
}

TEST_F(ParticleSystemBindingTest, SettersReachTheInitialModule)
{
    ParticleSystem& system = MakeSystem("Settings");
    OrvexEngine::ParticleSystem* managed = Managed(system);
    managed->set_startSize(0.25f);
    EXPECT_EQ(system.GetInitialModule().startSize.scalar, 0.25f);
    // Checked before the speed is set, because size leaves the procedural state valid while start
    // speed invalidates it. In the other order this check would fail.
    EXPECT_FALSE(system.GetRuntimeState().proceduralInvalid);
    managed->set_startSpeed(3.0f);
    EXPECT_EQ(managed->get_startSpeed(), 3.0f);
    EXPECT_TRUE(system.GetRuntimeState().proceduralInvalid);
    managed->set_startLifetime(2.0f);
    EXPECT_EQ(managed->get_startLifetime(), 2.0f);

    // A curve start delay answers with its scalar alone.
    MinMaxCurve& delay = system.GetMainState().startDelay;
    delay.minMaxState = kMinMaxCurve;
    // Puts the delay in curve mode with a scalar of 1.5; the getter returns 1.5 without evaluating
    // the curve.
    delay.SetScalar(1.5f);
    EXPECT_EQ(managed->get_startDelay(), 1.5f);

    managed->set_maxParticles(0);
    EXPECT_EQ(system.GetInitialModule().maxNumParticles, 0);
    managed->set_maxParticles(-5);
    EXPECT_EQ(system.GetInitialModule().maxNumParticles, -5) << "a script's budget is stored unclamped";
}

TEST_F(ParticleSystemBindingTest, ALowerBudgetCutsTheParticlesAtTheNextEmission)
{
    ParticleSystem& system = MakeSystem("Budget");
    // 1000 particles a second over steps of 0.05 s make 50 a step, so two steps are enough for
    // 100. The lifetime of 10 s keeps any from dying during the test.
    system.GetEmissionModule().rate.SetConstant(1000.0f);
    system.GetInitialModule().startLifetime.SetConstant(10.0f);
    system.GetMainState().startDelay.SetConstant(0.0f);
    system.Play(false);
    // Drops anything Play may have emitted, so the count starts from zero.
    system.GetParticles().Resize(0);
    // The limit of ten steps ends the loop even if emission fails; the assertion below then
    // reports it.
    for (int frame = 0; frame < 10 && system.GetParticleCount() < 100; ++frame)
    {
        // One simulation step by hand: prepare, update, finish, in that order, with the same 0.05
        // s given to the first two.
        system.PrepareForUpdate(0.05f, false);
        system.Update(system.GetParticles(), false, false, 0, 0.05f);
        system.FinishUpdate();
    }
    ASSERT_EQ(system.GetParticleCount(), 100u);
    // Setting the budget does not remove particles by itself; the next step cuts the 100 down to
    // 10.
    Managed(system)->set_maxParticles(10);
    system.PrepareForUpdate(0.05f, false);
    system.Update(system.GetParticles(), false, false, 0, 0.05f);
    system.FinishUpdate();
    EXPECT_EQ(system.GetParticleCount(), 10u);
}

// The null check on the native object must come before the wait for running jobs. The in-flight
// flag shows the order, since it is still set after both calls have raised.
TEST_F(ParticleSystemBindingTest, ADestroyedSystemRaisesBeforeAnyJobIsWaitedFor)
{
    ParticleSystem& system = MakeSystem("Gone");
    // The wrapper is fetched while the system is alive and outlives it, which gives a managed
    // object with no native one behind it.
    OrvexEngine::ParticleSystem* managed = Managed(system);
    ParticleSystem& other = MakeSystem("Other");
    other.Play(false);
    DestroyObjectImmediate(system.GetGameObject(), true);
    // Jobs stand in flight: a call that waited for them would clear the flag.
    GetParticleSystemManagerPtr()->SetJobsInFlight(true);
    EXPECT_EQ(RaisedBy([&] { managed->get_startSpeed(); }).className, "NullReferenceException");
    EXPECT_EQ(RaisedBy([&] { managed->set_maxParticles(3); }).className, "NullReferenceException");
    EXPECT_TRUE(GetParticleSystemManagerPtr()->AreJobsInFlight());
    // No real jobs stand behind the flag, so it is cleared before other code can wait on it.
    GetParticleSystemManagerPtr()->SetJobsInFlight(false);
    // The static forms accept a null receiver, a different case from a wrapper whose native system
    // is gone, but the exception is the same.
    EXPECT_EQ(RaisedBy([] { OrvexEngine::ParticleSystem::Play(nullptr, true); }).className, "NullReferenceException");
    EXPECT_EQ(RaisedBy([] { OrvexEngine::ParticleSystem::IsAlive(nullptr, false); }).className,
              "NullReferenceException");
}

TEST_F(ParticleSystemBindingTest, AChildDestroyedBeforeTheWalkIsSkipped)
{
    ParticleSystem& root = MakeSystem("Root");
    ParticleSystem& doomed = MakeSystem("Doomed", root.GetGameObject());
    ParticleSystem& sibling = MakeSystem("Sibling", root.GetGameObject());
    // The managed wrapper of the child exists, its native system does not.
    Managed(doomed);
    // Only the component is destroyed. Its game object stays under Root, so the walk still passes
    // it and must go on to Sibling.
    DestroyObjectImmediate(&doomed, false);
    Managed(root)->Play();
    EXPECT_TRUE(sibling.GetRuntimeState().playing);
}
}  // namespace
