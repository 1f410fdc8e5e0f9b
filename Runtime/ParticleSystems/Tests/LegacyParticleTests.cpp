// The older particle model: the animator's pass and stored form, the emitter's frame through a
// test emitter kind, and the legacy module's place in the module registration.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Runtime/CoreServices/Modules/GlobalCallbacks.h"
#include "Runtime/CoreServices/Modules/ModuleLifecycleCallbacks.h"
#include "Runtime/CoreServices/Modules/ModuleRegistrationPlaces.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"
#include "Runtime/ObjectModel/Tests/TransferTestSupport.h"
#include "Runtime/ParticleSystems/Legacy/LegacyParticlesModule.h"
#include "Runtime/ParticleSystems/Legacy/ParticleAnimator.h"
#include "Runtime/ParticleSystems/ParticlesModule.h"
#include "Runtime/ParticleSystems/Tests/ParticleSystemTestSupport.h"
#include "Runtime/ParticleSystems/Tests/TestParticleEmitter.h"
#include "Runtime/SceneGraph/AddComponent.h"
#include "Runtime/SceneGraph/DestroyObject.h"
#include "Runtime/SceneGraph/Player/PlayerLoopHooks.h"

namespace
{
// The arguments of one request for delayed destruction, kept so that a test can inspect them and
// run the callback itself.
struct ScheduledDestroy
{
    int instanceID;
    float delay;
    DestroyCallback callback;
};
// The scheduler is a plain function pointer and cannot carry fixture state, so its records live in
// a function-local static that the tests share.
std::vector<ScheduledDestroy>& ScheduledDestroys()
{
    static std::vector<ScheduledDestroy> scheduled;
    return scheduled;
}
void RecordDelayedDestroy(int instanceID, float delay, DestroyCallback callback)
{
    ScheduledDestroys().push_back(ScheduledDestroy{instanceID, delay, callback});
}

// Replaces the delayed destruction with a recorder for the length of a test, so a scheduled object
// stays alive until the test calls the recorded callback.
class LegacyParticleTest : public ParticleSystemTest
{
protected:
    LegacyParticleTest()
    {
        // The list outlives a test, so entries of an earlier one are dropped before recording
        // starts.
        ScheduledDestroys().clear();
        SetDelayedDestroyScheduler(&RecordDelayedDestroy);
    }
    ~LegacyParticleTest() override { SetDelayedDestroyScheduler(nullptr); }

    GameObject& NewHolder()
    {
        GameObject* gameObject = CreateGameObjectWithTransform("Legacy");
        m_GameObjects.push_back(gameObject);
        return *gameObject;
    }
    template <class T>
    T& Add(GameObject& gameObject, int classID)
    {
        std::string error;
        auto* component = static_cast<T*>(AddComponent(gameObject, classID, &error));
        EXPECT_NE(component, nullptr) << error;
        return *component;
    }
    ParticleAnimator& NewAnimator() { return Add<ParticleAnimator>(NewHolder(), ParticleAnimator::kClassID); }
    // The emitter row is abstract, so the test kind joins its game object directly.
    static TestParticleEmitter& AddEmitter(GameObject& gameObject)
    {
        // The cast holds only while the factory makes a TestParticleEmitter for the emitter's
        // class ID.
        auto* emitter = static_cast<TestParticleEmitter*>(
            Object::Produce(ParticleEmitter::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        gameObject.AddComponentInternal(emitter);
        return *emitter;
    }

    // A resting particle of size 1 at the origin. Its colour has all bits set, unlike the keys of
    // the colour test, so a colour written by the animator is recognisable.
    static LegacyParticle Particle(float energy, float startEnergy)
    {
        return LegacyParticle{Vector3f(0.0f, 0.0f, 0.0f), Vector3f(0.0f, 0.0f, 0.0f), 1.0f, 0.0f, 0.0f, energy,
                              startEnergy, 0xFFFFFFFFu};
    }

    ParticleFrameClock m_Clock;
};
}  // namespace

TEST_F(LegacyParticleTest, AParticleWhoseEnergyReachesZeroDiesThatFrameAndTheColourFollowsTheKeys)
{
    ParticleAnimator& animator = NewAnimator();
    // Each key gets a red value of its own, 0, 10, 20 and so on, so the packed colour tells which
    // key was used.
    for (int k = 0; k < ParticleAnimator::kColorKeys; ++k)
        animator.m_ColorAnimation[k] = ColorRGBA32(uint8_t(10 * k), 0, 0, 255);
    LegacyParticleArray particles(kMemParticles);
    particles.push_back(Particle(0.25f, 1.0f));
    particles.push_back(Particle(0.75f, 1.0f));
    LegacyParticleUpdateData data;
    // 0.25, 0.5 and 0.75 are exact in binary, so the first energy becomes exactly 0 and the
    // results can be compared without a tolerance.
    animator.UpdateParticles(particles, data, 0.25f);
    // The first reached exactly 0 and died; the second, at 0.5 of its 1, shows key 2.
    ASSERT_EQ(particles.size(), 1u);
    EXPECT_EQ(particles[0].energy, 0.5f);
    // Half of the energy spent lies half way through the five keys, which is key 2 with nothing to
    // blend in.
    EXPECT_EQ(particles[0].color, animator.m_ColorAnimation[2].Packed());
    EXPECT_EQ(animator.GetAutodestructState(), ParticleAnimator::kAutodestructOff);
}

TEST_F(LegacyParticleTest, TheStoredFormMatchesItsFixtureClampsDampingAndKeepsTheAutodestructState)
{
    ParticleAnimator& animator = NewAnimator();
    animator.m_WorldRotationAxis = Vector3f(1.0f, 2.0f, 3.0f);
    animator.m_SizeGrow = 0.5f;
    animator.m_Force = Vector3f(0.0f, -1.0f, 0.0f);
    // Out of range on purpose: writing keeps 1.7, and the limit to 0..1 applies on reading.
    animator.m_Damping = 1.7f;
    animator.m_StopSimulation = true;
    animator.SetAutodestruct(true);
    const std::vector<uint8_t> written = WriteTransferBytes(animator);

    std::vector<uint8_t> fixture = {1, 0, 0, 0};
    auto append = [&fixture](const void* data, size_t size) {
        const auto* bytes = static_cast<const uint8_t*>(data);
        fixture.insert(fixture.end(), bytes, bytes + size);
    };
    for (const uint8_t alpha : {10, 180, 255, 180, 10})
    {
        const uint32_t rgba = 0x00FFFFFFu | uint32_t(alpha) << 24;
        append(&rgba, 4);
    }
    // The floats follow the stored order: world axis, local axis, size growth, rndForce, force
    // and, last, damping.
    for (const float value : {1.0f, 2.0f, 3.0f, 0.0f, 0.0f, 0.0f, 0.5f, 0.0f, 0.0f, 0.0f, 0.0f, -1.0f, 0.0f, 1.7f})
        append(&value, 4);
    fixture.insert(fixture.end(), {1, 1});
    // The object writes more in front of these fields, so just the end of the bytes is compared;
    // the length check keeps the iterator arithmetic inside the vector.
    ASSERT_GT(written.size(), fixture.size());
    EXPECT_EQ(std::vector<uint8_t>(written.end() - std::ptrdiff_t(fixture.size()), written.end()), fixture);

    struct Case
    {
        float stored;
        float loaded;
    };
    for (const Case& c : {Case{1.7f, 1.0f}, Case{-0.2f, 0.0f}, Case{0.3f, 0.3f}})
    {
        std::vector<uint8_t> bytes = written;
        // Damping is followed by the two flag bytes, so its 4 bytes begin 6 from the end.
        std::memcpy(bytes.data() + bytes.size() - 6, &c.stored, 4);
        ParticleAnimator& copy = NewAnimator();
        ReadTransferBytes<StreamReadTransfer>(copy, bytes);
        EXPECT_EQ(copy.m_Damping, c.loaded) << c.stored;
        EXPECT_EQ(copy.m_SizeGrow, 0.5f);
    }

    // A stored true leaves "particles seen" in place; the internal call's true sets "on".
    LegacyParticleArray particles(kMemParticles);
    particles.push_back(Particle(5.0f, 5.0f));
    LegacyParticleUpdateData data;
    animator.m_StopSimulation = false;
    // With autodestruct on, an update that meets a living particle moves the state from "on" to
    // "particles seen".
    animator.UpdateParticles(particles, data, 0.1f);
    ASSERT_EQ(animator.GetAutodestructState(), ParticleAnimator::kAutodestructSeenParticles);
    // The stored flag is one byte that holds just true or false, so loading true must not throw
    // away the knowledge that particles were seen.
    ReadTransferBytes<StreamReadTransfer>(animator, written);
    EXPECT_EQ(animator.GetAutodestructState(), ParticleAnimator::kAutodestructSeenParticles);
    animator.SetAutodestruct(true);
    EXPECT_EQ(animator.GetAutodestructState(), ParticleAnimator::kAutodestructOn);

    TypeTree tree;
    GenerateTypeTree(animator, "ParticleAnimator", tree, 0);
    // Looks among the root's direct children; a colour key is a child of its own, with its index
    // in the name.
    auto flagsOf = [&tree](const char* name) {
        for (TypeTreeIterator child = tree.Root().FirstChild(); !child.IsNull(); child = child.NextSibling())
            if (child.GetName() == std::string(name))
                return child.GetNode().m_MetaFlag;
        return 0xFFFFFFFFu;
    };
    EXPECT_EQ(flagsOf("colorAnimation[3]") & 0x800u, 0x800u);
    EXPECT_EQ(flagsOf("damping") & 0x800u, 0x800u);
    EXPECT_EQ(flagsOf("stopSimulation") & 0x1u, 0x1u);
    EXPECT_EQ(flagsOf("rndForce") & 0x200800u, 0x200800u);
    EXPECT_EQ(flagsOf("localRotationAxis") & 0x200000u, 0x200000u);
    EXPECT_EQ(flagsOf("autodestruct") & 0x800u, 0u);
}

TEST_F(LegacyParticleTest, AOneShotEmitterReservesAtMostTheParticleCapAndNeverHoldsMore)
{
    GameObject& holder = NewHolder();
    auto& emitter = AddEmitter(holder);
    emitter.m_OneShot = true;
    // Equal minimum and maximum fix the emission at 20000, more than the cap, so both the reserve
    // and the count must stop at the cap.
    emitter.m_MinEmission = emitter.m_MaxEmission = 20000.0f;
    emitter.m_MaxEnergy = 10.0f;
    emitter.UpdateEmitter(0.02f);
    EXPECT_EQ(emitter.GetParticles().capacity(), size_t(kMaxLegacyParticles));
    EXPECT_EQ(emitter.GetParticleCount(), size_t(kMaxLegacyParticles));
    for (int frame = 0; frame < 3; ++frame)
        emitter.UpdateEmitter(0.02f);
    EXPECT_EQ(emitter.GetParticleCount(), size_t(kMaxLegacyParticles));
}

TEST_F(LegacyParticleTest, AnEmptyOneShotEmitterWhoseAnimatorWouldAutodestructEmitsNothingAndGoes)
{
    GameObject& holder = NewHolder();
    auto& emitter = AddEmitter(holder);
    emitter.m_OneShot = true;
    emitter.m_MaxEnergy = 0.1f;
    auto& animator = Add<ParticleAnimator>(holder, ParticleAnimator::kClassID);
    animator.SetAutodestruct(true);
    emitter.UpdateEmitter(0.02f);
    ASSERT_GT(emitter.GetParticleCount(), 0u);
    // The burst lives out its energy; then the empty one-shot emitter emits no more and the
    // game object is scheduled for the next pass of delayed calls.
    for (int frame = 0; frame < 10; ++frame)
        emitter.UpdateEmitter(0.02f);
    EXPECT_EQ(emitter.GetParticleCount(), 0u);
    ASSERT_FALSE(ScheduledDestroys().empty());
    EXPECT_EQ(ScheduledDestroys()[0].instanceID, holder.GetInstanceID());
    EXPECT_EQ(ScheduledDestroys()[0].delay, -100.0f);
    // Scheduling alone destroys nothing, so the emitter can still be updated; it must not start
    // another burst meanwhile.
    emitter.UpdateEmitter(0.02f);
    EXPECT_EQ(emitter.GetParticleCount(), 0u);
    // The next pass of delayed calls destroys the game object.
    const int32_t id = holder.GetInstanceID();
    // The callback destroys the holder, so the fixture's list has to give up its pointer first.
    // The ID was copied above because the reference is dead afterwards.
    m_GameObjects.erase(std::find(m_GameObjects.begin(), m_GameObjects.end(), &holder));
    ScheduledDestroys()[0].callback(&holder);
    EXPECT_EQ(Object::IDToPointer(id), nullptr);
}

TEST_F(LegacyParticleTest, EmittingEmittersAreWalkedEachFrameAndLeaveTheWalkWhenSwitchedOff)
{
    GameObject& holder = NewHolder();
    auto& emitter = AddEmitter(holder);
    emitter.m_MinEmission = emitter.m_MaxEmission = 100.0f;
    emitter.m_MaxEnergy = 1.0f;
    Add<ParticleAnimator>(holder, ParticleAnimator::kClassID);
    ASSERT_TRUE(emitter.IsListed());
    for (int frame = 0; frame < 10; ++frame)
        ParticleEmitter::UpdateAllEmitters();
    const size_t emitted = emitter.GetParticleCount();
    // The walk takes no time step as an argument, so the count is checked against a loose lower
    // bound rather than an exact number.
    EXPECT_GT(emitted, 5u);
    // Switching emission off stops new particles but keeps the emitter in the walk, since the
    // living ones still have to age; deactivating the game object takes it out.
    emitter.SetEmit(false);
    EXPECT_TRUE(emitter.IsListed());
    for (int frame = 0; frame < 100; ++frame)
        ParticleEmitter::UpdateAllEmitters();
    EXPECT_EQ(emitter.GetParticleCount(), 0u);
    holder.Deactivate(0);
    EXPECT_FALSE(emitter.IsListed());
}

TEST_F(LegacyParticleTest, TheLegacyModuleFillsPlaceFiveBetweenTheParticleModuleAndPlaceSix)
{
    // The lifecycle lists are global, so the test works on empty ones and puts the saved copy back
    // at its end.
    ModuleLifecycleCallbacks saved = GetModuleLifecycleCallbacks();
    GetModuleLifecycleCallbacks() = ModuleLifecycleCallbacks{};
    // The physics place registers an initialiser and nothing else, hence three entries in that
    // list and two in each of the others.
    static void (*const kPhysicsPlace)() = [] { GetModuleLifecycleCallbacks().initialize.Register([] {}); };
    SetModuleRegistrationPlace(kParticleSystemModulePlace, &RegisterParticleSystemModule);
    SetModuleRegistrationPlace(kLegacyParticlesModulePlace, &RegisterLegacyParticlesModule);
    SetModuleRegistrationPlace(kPhysicsModulePlace, kPhysicsPlace);
    RegisterModules();
    ModuleLifecycleCallbacks& lists = GetModuleLifecycleCallbacks();
    EXPECT_EQ(lists.initialize.count, 3u);
    EXPECT_EQ(lists.secondary.count, 2u);
    EXPECT_EQ(lists.cleanup.count, 2u);
    // The legacy module's initialisation installs the frame hook and the scene callback.
    PlayerLoopHooks& hooks = GetPlayerLoopHooks();
    const PlayerLoopHooks::Hook savedHook = hooks.AfterAudioUpdate;
    // Registration follows the places, so index 1 belongs to the legacy module; the initialisers
    // of the other two places are not run.
    lists.initialize.items[1]();
    EXPECT_EQ(hooks.AfterAudioUpdate, &ParticleEmitter::UpdateAllEmitters);
    // Counted after the initialisation, so cleanup must bring it down by the one callback
    // installed there.
    const size_t integrated = GetGlobalCallbacks().sceneObjectsIntegrated.count;
    lists.cleanup.items[1]();
    EXPECT_EQ(hooks.AfterAudioUpdate, nullptr);
    EXPECT_EQ(GetGlobalCallbacks().sceneObjectsIntegrated.count, integrated - 1);
    // The hook and the registration places are process-wide like the lists, so they too are put
    // back or emptied for whatever runs next.
    hooks.AfterAudioUpdate = savedHook;
    for (int place = 0; place < kModuleRegistrationPlaceCount; ++place)
        SetModuleRegistrationPlace(ModuleRegistrationPlace(place), nullptr);
    GetModuleLifecycleCallbacks() = saved;
}
