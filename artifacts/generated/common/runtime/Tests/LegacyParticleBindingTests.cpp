// The older particle model's managed classes over their internal calls, on native emitters of the
// tests' emitter kind and their animators.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "Managed/EngineAPI/Components/ParticleAnimator.h"
#include "Managed/EngineAPI/Components/ParticleEmitter.h"
#include "Runtime/ParticleSystems/Legacy/ParticleAnimator.h"
#include "Runtime/ParticleSystems/Tests/TestParticleEmitter.h"
#include "Runtime/SceneGraph/DestroyObject.h"
#include "artifacts/generated/common/runtime/Tests/BindingTestSupport.h"

namespace
{
// Holds the requests that the fixture's scheduler records, as pairs of instance ID and callback.
// The scheduler lambda captures nothing, so it and the tests share the list through this
// function's static rather than through a fixture member.
std::vector<std::pair<int, DestroyCallback>>& DelayedDestroys()
{
    static std::vector<std::pair<int, DestroyCallback>> scheduled;
    return scheduled;
}

class LegacyParticleBindingTest : public BindingTest
{
protected:
    LegacyParticleBindingTest()
    {
        // The static list outlives a single test. An entry left over from an earlier one would end
        // the autodestruct test's wait before its own particles had died.
        DelayedDestroys().clear();
        // Records the request and drops the delay. Nothing is destroyed until a test calls the
        // stored callback itself, so the test decides the moment.
        SetDelayedDestroyScheduler([](int id, float, DestroyCallback callback) {
            DelayedDestroys().emplace_back(id, callback);
        });
    }
    // The scheduler is set for the whole process, so it is taken out again when the test ends.
    ~LegacyParticleBindingTest() override { SetDelayedDestroyScheduler(nullptr); }

    // An emitter of 100 particles a second living 0.5 s, with its animator.
    TestParticleEmitter& MakeEmitter(GameObject& gameObject)
    {
        auto* emitter = static_cast<TestParticleEmitter*>(
            Object::Produce(ParticleEmitter::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        gameObject.AddComponentInternal(emitter);
        // With both ends of the range equal the emission rate is fixed, which lets a test expect
        // an exact particle count.
        emitter->m_MinEmission = emitter->m_MaxEmission = 100.0f;
        emitter->m_MaxEnergy = 0.5f;
        return *emitter;
    }
    ParticleAnimator& MakeAnimator(GameObject& gameObject)
    {
        auto* animator = static_cast<ParticleAnimator*>(
            Object::Produce(ParticleAnimator::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        gameObject.AddComponentInternal(animator);
        return *animator;
    }
};
}  // namespace

TEST_F(LegacyParticleBindingTest, SwitchingEmitOffLetsTheParticleCountFallToZero)
{
    GameObject& holder = MakeGameObject("Legacy", {});
    TestParticleEmitter& emitter = MakeEmitter(holder);
    MakeAnimator(holder);
    auto* managed = ManagedOf<OrvexEngine::ParticleEmitter>(&emitter);
    // Ten frames of 0.02 s make 0.2 s, well inside the 0.5 s lifetime, so no particle has expired
    // when the count is read.
    for (int frame = 0; frame < 10; ++frame)
        emitter.UpdateEmitter(0.02f);
    // The rate is held to the reservation of 100 x 0.5 = 50 particles: one a frame.
    EXPECT_EQ(managed->get_particleCount(), 10);
    managed->set_emit(false);
    EXPECT_FALSE(emitter.GetEmit());
    // Thirty frames make 0.6 s, longer than the 0.5 s a particle lives, so even one emitted in the
    // last frame before the switch is gone.
    for (int frame = 0; frame < 30; ++frame)
        emitter.UpdateEmitter(0.02f);
    EXPECT_EQ(managed->get_particleCount(), 0);
}

TEST_F(LegacyParticleBindingTest, AutodestructDestroysTheGameObjectOnceItsParticlesAreGone)
{
    GameObject& holder = MakeGameObject("Legacy", {});
    TestParticleEmitter& emitter = MakeEmitter(holder);
    ParticleAnimator& animator = MakeAnimator(holder);
    ManagedOf<OrvexEngine::ParticleAnimator>(&animator)->set_autodestruct(true);
    EXPECT_EQ(animator.GetAutodestructState(), ParticleAnimator::kAutodestructOn);
    for (int frame = 0; frame < 5; ++frame)
        emitter.UpdateEmitter(0.02f);
    // Autodestruct is about particles running out, so the test first makes sure that there were
    // some. After 0.1 s they are all still alive and no destruction may have been asked for.
    ASSERT_GT(emitter.GetParticleCount(), 0u);
    EXPECT_TRUE(DelayedDestroys().empty());
    emitter.SetEmit(false);
    // Stops at the first request. The limit of 30 frames, 0.6 s, outlasts the last particle and
    // keeps a failing run from looping forever.
    for (int frame = 0; frame < 30 && DelayedDestroys().empty(); ++frame)
        emitter.UpdateEmitter(0.02f);
    ASSERT_FALSE(DelayedDestroys().empty());
    EXPECT_EQ(DelayedDestroys()[0].first, holder.GetInstanceID());
    // The ID is read before the callback runs, because `holder` refers to a destroyed object
    // afterwards.
    const int32_t id = holder.GetInstanceID();
    // Plays the scheduler's part: the recorded callback gets the object and has to destroy it,
    // after which its ID resolves to nothing.
    DelayedDestroys()[0].second(&holder);
    EXPECT_EQ(Object::IDToPointer(id), nullptr);
}

TEST_F(LegacyParticleBindingTest, ANullReceiverRaisesNullReferenceFromTheNativeSide)
{
    GameObject& holder = MakeGameObject("Legacy", {});
    auto* emitter = ManagedOf<OrvexEngine::ParticleEmitter>(&MakeEmitter(holder));
    auto* animator = ManagedOf<OrvexEngine::ParticleAnimator>(&MakeAnimator(holder));
    // Both wrappers were fetched while their components were alive. Destroying the holder takes
    // the components with it and leaves the wrappers without a native object.
    DestroyObjectImmediate(&holder, true);
    EXPECT_EQ(RaisedBy([&] { emitter->set_emit(true); }).className, "NullReferenceException");
    EXPECT_EQ(RaisedBy([&] { emitter->get_particleCount(); }).className, "NullReferenceException");
    EXPECT_EQ(RaisedBy([&] { animator->set_autodestruct(true); }).className, "NullReferenceException");
}
