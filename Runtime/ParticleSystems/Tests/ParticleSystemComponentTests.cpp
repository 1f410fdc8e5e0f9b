/*
 * Checks the particle system component through its life: play, stop and clear, reparenting, reset,
 * scaling and destruction. The tests bring a system into a known state, call an operation and read
 * the runtime state or the modules back. The active index ties a system to the manager's list: it
 * is -1 while unlisted and otherwise the position at which the list holds that system. Tests that
 * add systems to the list by hand take them off or delete them before they end.
 */
#include <algorithm>

#include <gtest/gtest.h>

#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ParticleSystems/Modules/ParticleSystemModules.h"
#include "Runtime/ParticleSystems/Simulation/ParticleSystemManager.h"
#include "Runtime/ParticleSystems/Tests/ParticleSystemTestSupport.h"
#include "Runtime/SceneGraph/DestroyObject.h"
#include "Runtime/SceneGraph/Transform.h"
#include "Tests/Support/LogCapture.h"

namespace
{
// Needs a system that sits on a game object with a transform, because both pointers are followed
// unchecked.
Transform& TransformOf(ParticleSystem& system)
{
    return *static_cast<Transform*>(system.GetGameObject()->GetTransform());
}
}  // namespace

class ParticleSystemComponentTest : public ParticleSystemTest
{
protected:
    // Adding a system plays it on awake; these tests start from a stopped, empty one.
    ParticleSystem* NewStoppedSystem()
    {
        ParticleSystem* system = NewSystem();
        system->Stop();
        // Stop lets the particles already there live on, so emptying the storage takes a Clear as
        // well.
        system->Clear(false, false);
        return system;
    }
};

TEST_F(ParticleSystemComponentTest, PlayNeedsAnActiveGameObject)
{
    ParticleSystem* system = NewStoppedSystem();
    // The object is switched off before Play, which must then set neither the playing flag nor a
    // place in the list.
    system->GetGameObject()->Deactivate(0);
    system->Play(false);
    EXPECT_FALSE(system->GetRuntimeState().playing);
    EXPECT_EQ(system->GetActiveIndex(), -1);
}

TEST_F(ParticleSystemComponentTest, PlayOnASubEmitterOnlyMarksItPlaying)
{
    ParticleSystem* system = NewStoppedSystem();
    system->GetRuntimeState().isSubEmitter = true;
    // Raised by hand to show that Play on a sub-emitter leaves it raised. After Play the system is
    // playing and listed, yet a step brings no particles of its own.
    system->GetRuntimeState().stopEmitting = true;
    system->Play(false);
    EXPECT_TRUE(system->GetRuntimeState().playing);
    EXPECT_TRUE(system->GetRuntimeState().needRestart);
    EXPECT_TRUE(system->GetRuntimeState().stopEmitting);
    EXPECT_GE(system->GetActiveIndex(), 0);
    Step(*system, 0.1f);
    EXPECT_EQ(system->GetParticleCount(), 0u);
}

TEST_F(ParticleSystemComponentTest, StopKeepsTheSystemListedAndAliveWhileParticlesRemain)
{
    ParticleSystem* system = NewStoppedSystem();
    EXPECT_FALSE(system->IsAlive());
    // High enough for one 0.1 step to leave particles behind, which the checks after Stop depend
    // on.
    system->GetEmissionModule().rate.SetConstant(100.0f);
    system->Play(false);
    EXPECT_TRUE(system->IsAlive());
    Step(*system, 0.1f);
    system->Stop();
    EXPECT_TRUE(system->GetRuntimeState().needRestart);
    EXPECT_TRUE(system->GetRuntimeState().stopEmitting);
    EXPECT_GE(system->GetActiveIndex(), 0);
    system->GetRuntimeState().playing = false;
    // Not playing and due a restart: alive only through its particles.
    EXPECT_TRUE(system->IsAlive());
    // Clear takes away the particles, the last thing that kept the system alive, and with them its
    // place in the list.
    system->Clear(false, false);
    EXPECT_FALSE(system->IsAlive());
    EXPECT_EQ(system->GetActiveIndex(), -1);
}

TEST_F(ParticleSystemComponentTest, LeavingTheListMovesTheLastSystemIntoThePlace)
{
    ParticleSystem* a = NewSystem();
    ParticleSystem* b = NewSystem();
    ParticleSystem* c = NewSystem();
    for (ParticleSystem* system : {a, b, c})
        system->AddToActiveList();
    // Read before the removal, which sets a's own index to -1.
    const int32_t placeOfA = a->GetActiveIndex();
    a->RemoveFromActiveList();
    EXPECT_EQ(a->GetActiveIndex(), -1);
    EXPECT_EQ(c->GetActiveIndex(), placeOfA);
    // Both directions must agree after the move: c's index names the place, and the list holds c
    // at that place.
    EXPECT_EQ(GetParticleSystemManagerPtr()->GetActiveSystems()[size_t(placeOfA)], c);
    b->RemoveFromActiveList();
    c->RemoveFromActiveList();
}

TEST_F(ParticleSystemComponentTest, ReparentingCopiesTheRootsPlayOnAwakeDownTheChain)
{
    ParticleSystem* root = NewSystem("Root");
    ParticleSystem* middle = NewSystem("Middle");
    ParticleSystem* leaf = NewSystem("Leaf");
    root->GetMainState().playOnAwake = false;
    // The leaf joins the middle first, whose flag is still true, so nothing changes. Moving the
    // middle under the root then has to carry the root's false down two levels, to the middle and
    // to the leaf.
    TransformOf(*leaf).SetParent(&TransformOf(*middle));
    EXPECT_TRUE(leaf->GetMainState().playOnAwake);
    TransformOf(*middle).SetParent(&TransformOf(*root));
    EXPECT_FALSE(middle->GetMainState().playOnAwake);
    EXPECT_FALSE(leaf->GetMainState().playOnAwake);
    // The root's destruction takes its children along.
    m_GameObjects = {root->GetGameObject()};
}

TEST_F(ParticleSystemComponentTest, DestroyedSystemLeavesItsSharedStateToTheLastHolder)
{
    ParticleSystem* system = NewSystem();
    system->GetEmissionModule().rate.SetConstant(100.0f);
    system->Play(false);
    Step(*system, 0.1f);
    ASSERT_GT(system->GetParticleCount(), 0u);
    // This number and the flag below differ from the defaults, so finding them after the
    // destruction shows that these very modules lived on.
    system->GetInitialModule().maxNumParticles = 77;
    system->GetColorBySpeedModule().enabled = true;
    // Taken while the system still exists. From here on the storage and modules have a second
    // holder, so the component's destruction must not free them.
    ParticleSystemSharedState held = system->AcquireSharedState();
    // Fetched now because the system pointer can't be followed once the object is destroyed.
    GameObject* gameObject = system->GetGameObject();
    // The entry leaves the fixture's list first, so no pointer to a destroyed object stays behind
    // in it.
    m_GameObjects.erase(std::find(m_GameObjects.begin(), m_GameObjects.end(), gameObject));
    DestroyObjectImmediate(gameObject, true);
    // The geometry job's view is still whole; AddressSanitizer checks the reads and the release.
    // Deactivation on the way out emptied the storage; the storage and modules themselves live.
    EXPECT_EQ(held.particles->Count(), 0u);
    EXPECT_EQ(held.initial->maxNumParticles, 77);
    EXPECT_TRUE(held.colorBySpeed->enabled);
    held.Release();
}

TEST_F(ParticleSystemComponentTest, ResetWithDefaultsAddsTheRendererAndRestoresDefaults)
{
    ParticleSystem* system = NewSystem();
    // The radius and the length are moved off their defaults of 1 and 5, or the checks would pass
    // without a reset.
    system->GetShapeModule().radius = 7.0f;
    system->GetMainState().lengthInSec = 2.0f;
    // Capturing starts after the setup, so that only messages logged by the reset are counted.
    LogCapture log;
    system->ResetWithDefaults();
    EXPECT_EQ(log.Count(), 0u);
    EXPECT_NE(system->GetRenderer(), nullptr);
    EXPECT_EQ(system->GetShapeModule().radius, 1.0f);
    EXPECT_EQ(system->GetMainState().lengthInSec, 5.0f);
}

TEST_F(ParticleSystemComponentTest, ScalingModesSetTheEmitterMatrixAndScales)
{
    ParticleSystem* system = NewSystem();
    // Three different factors make a mix-up of axes visible. The hierarchy and local rows expect
    // the same result, since the only scale in play is the object's own.
    TransformOf(*system).SetLocalScale(Vector3f(2.0f, 3.0f, 4.0f));
    struct Case
    {
        int32_t mode;
        Vector3f particleScale;
        Vector3f shapeScale;
        // The x scale in the emitter matrix. It is 2 where the mode puts the scale into the
        // matrix, so the inverse holds 0.5, and 1 where the scale goes to the shape instead.
        float matrixX;
    };
    const Case cases[] = {{kParticleScalingHierarchy, Vector3f(2.0f, 3.0f, 4.0f), Vector3f(1.0f, 1.0f, 1.0f), 2.0f},
                          {kParticleScalingLocal, Vector3f(2.0f, 3.0f, 4.0f), Vector3f(1.0f, 1.0f, 1.0f), 2.0f},
                          {kParticleScalingShape, Vector3f(1.0f, 1.0f, 1.0f), Vector3f(2.0f, 3.0f, 4.0f), 1.0f}};
    for (const Case& c : cases)
    {
        system->GetMainState().scalingMode = c.mode;
        system->UpdateEmitterTransform();
        const ParticleSystemRuntimeState& runtime = system->GetRuntimeState();
        EXPECT_EQ(runtime.particleScale.z, c.particleScale.z) << c.mode;
        EXPECT_EQ(runtime.shapeScale.y, c.shapeScale.y) << c.mode;
        EXPECT_FLOAT_EQ(runtime.emitterMatrix.Get(0, 0), c.matrixX) << c.mode;
        EXPECT_FLOAT_EQ(runtime.inverseEmitterMatrix.Get(0, 0), 1.0f / c.matrixX) << c.mode;
    }
}

TEST_F(ParticleSystemComponentTest, DeletingAListedSystemTakesItOffTheList)
{
    ParticleSystem* kept = NewStoppedSystem();
    kept->AddToActiveList();
    // Produced without a game object, so there is no object whose deactivation could unlist it;
    // the deletion has to do so.
    auto* loose = static_cast<ParticleSystem*>(
        Object::Produce(ParticleSystem::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    loose->AddToActiveList();
    ASSERT_GE(loose->GetActiveIndex(), 0);
    DeleteObject(loose);
    // The deleted pointer is only compared as an address here and never followed.
    for (ParticleSystem* listed : GetParticleSystemManagerPtr()->GetActiveSystems())
        EXPECT_NE(listed, loose);
    // Whatever moved to close the gap, the index of the remaining system must still lead to
    // itself.
    EXPECT_EQ(GetParticleSystemManagerPtr()->GetActiveSystems()[size_t(kept->GetActiveIndex())], kept);
    kept->RemoveFromActiveList();
}
