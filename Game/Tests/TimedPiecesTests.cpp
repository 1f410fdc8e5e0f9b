// The level's short-lived pieces: the bomb that re-arms each time it is taken and explodes its
// fuse time later, the blast that hurts each creature entering it once, the shot that steps 3
// units a frame and shrinks away, the collapse swirl whose particles keep shrinking after it has
// ended, and the renderer that fades out and goes.

#include <cmath>
#include <set>

#include "Game/FrontEnd/SoundEffectsPlayer.h"
#include "Game/Gameplay/Camera/CameraShake.h"
#include "Game/Gameplay/Creatures/CreatureDamageReceiver.h"
#include "Game/Gameplay/Creatures/CreatureRoot.h"
#include "Game/Gameplay/Effects/Blast.h"
#include "Game/Gameplay/Effects/CollapseEffect.h"
#include "Game/Gameplay/Effects/FadeAndDestroy.h"
#include "Game/Gameplay/Effects/ShrinkingShot.h"
#include "Game/Gameplay/GameNames.h"
#include "Game/Gameplay/Pieces/TimedBomb.h"
#include "Game/Gameplay/Level/HealthRecord.h"
#include "Game/Kit/Pooling/SpawnPool.h"
#include "Game/Tests/BossTestWorld.h"
#include "Game/Tests/PlayPhysicsWorld.h"
#include "Managed/EngineAPI/Components/AudioSource.h"
#include "Managed/EngineAPI/Components/Collider2D.h"
#include "Managed/EngineAPI/Components/Material.h"
#include "Managed/EngineAPI/Components/ParticleSystem.h"
#include "Managed/EngineAPI/Components/Renderer.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Managed/EngineAPI/Math/Quaternion.h"
#include "Managed/EngineAPI/Transform.h"
#include "Runtime/CoreServices/Utilities/Rand.h"
#include "Runtime/MeshesRenderers/SpriteRenderer.h"
#include "Runtime/PhysicsIntegration/Physics2D/BoxCollider2D.h"
#include "Runtime/PhysicsIntegration/Physics2D/CircleCollider2D.h"
#include "Runtime/PhysicsIntegration/Physics2D/Rigidbody2D.h"
#include "Runtime/SceneGraph/AddComponent.h"
#include "Tests/Support/LogCapture.h"

namespace
{
using OrvexEngine::Quaternion;
using OrvexEngine::Vector3;
namespace Names = Game::Names;

// Builds each piece as a prefab or a scene object, runs it through a fixed number of frames and
// compares its state with what its own clock should have produced. The bomb, blast and shot are
// spawned from named pools, so their fixtures build on this one; the collapse swirl is made
// directly and the fading renderer has its own fixture below. A default frame counts as 1/60 s,
// and the frame numbers in the tests derive from that. Pooled pieces must set themselves up at
// every hand-out, because the pool gives a returned instance out again instead of a new one.
class TimedPiecesTest : public BossWorldTest
{
protected:
    // Spawning through the pool, not instantiating the prefab, is what starts a piece's timed
    // life, so frames are counted from this call.
    OrvexEngine::Transform* Take(const char* pool, GameObject& prefab, Vector3 place = {0.0f, 0.0f, 0.0f},
                                 Quaternion rotation = Quaternion::get_identity())
    {
        return Pool(pool)->Spawn(TransformOf(prefab), place, rotation);
    }
    // The script found belongs to the spawned instance; the prefab's own script stays untouched by
    // the run.
    template <typename T>
    static T* ScriptOf(OrvexEngine::Transform* instance)
    {
        return instance->GetComponent<T>();
    }
};

class TimedBombTest : public TimedPiecesTest
{
protected:
    // The bomb's cameraShake and soundPlayer are left unset here on purpose: the test expects the
    // instance to have found both by itself.
    void SetUp() override
    {
        TimedPiecesTest::SetUp();
        m_Prefab = &MakePrefab("Bomb");
        AddNative<SpriteRenderer>(*m_Prefab);
        auto* bomb = Add<Game::TimedBomb>(*m_Prefab);
        bomb->fuseTime = kFuseSeconds;
        bomb->spriteRenderer = ManagedObject(*m_Prefab)->GetComponent<OrvexEngine::SpriteRenderer>();
        bomb->fuseSound = AddAudioSource(MakeGameObject("Fuse", m_Prefab), ToneClip("fuse", 4.0));
        bomb->explosionPrefab = TransformOf(MakePrefab("Explosion"));
    }
    // The frames from the bomb's hand-out until it is back in the objects pool, at most the seconds.
    int FramesUntilExploded(OrvexEngine::Transform* bomb, double seconds)
    {
        int frames = 0;
        // The cap ends the loop when a bomb never explodes. With 3.0 seconds it returns 180, which
        // the checks for about 60 frames then reject.
        while (Pool(Names::kObjectsPool)->IsSpawned(bomb) && frames < seconds * 60.0)
        {
            Frame();
            ++frames;
        }
        return frames;
    }
    void ExpectArmed(Game::TimedBomb* bomb, const char* when)
    {
        const OrvexEngine::Color colour = bomb->spriteRenderer->get_color();
        // Colour channels are not negative, so a sum of 0 means that red, green and blue are each
        // 0. Alpha is not checked.
        EXPECT_EQ(colour.r + colour.g + colour.b, 0.0f) << when << ": black";
        EXPECT_EQ(bomb->fuseSound->get_volume(), 0.0f) << when << ": silent";
        EXPECT_EQ(bomb->fuseSound->get_pitch(), 0.0f) << when;
        // The source already plays while its volume and pitch are 0, so the fuse is heard as soon
        // as the two rise.
        EXPECT_TRUE(bomb->fuseSound->get_isPlaying()) << when;
    }

    // One second is 60 frames, the number both countdowns in the test are measured against.
    static constexpr float kFuseSeconds = 1.0f;
    GameObject* m_Prefab = nullptr;
};

TEST_F(TimedBombTest, ABombDarkensAndRisesThenExplodesAndATakenAgainBombReArms)
{
    OrvexEngine::Transform* taken = Take(Names::kObjectsPool, *m_Prefab, Vector3{4.0f, 2.0f, 0.0f});
    auto* bomb = ScriptOf<Game::TimedBomb>(taken);
    ExpectArmed(bomb, "taken");
    // Thirty frames are half the fuse. The ranges below show that pitch and volume have left 0 but
    // are still low: under 0.25 and under 0.5.
    Frames(30);
    EXPECT_EQ(bomb->cameraShake, m_Shake);
    EXPECT_EQ(bomb->soundPlayer, m_Sounds);
    const float pitch = bomb->fuseSound->get_pitch();
    EXPECT_GT(pitch, 0.0f);
    EXPECT_LT(pitch, 0.25f);
    EXPECT_GT(bomb->fuseSound->get_volume(), 0.0f);
    EXPECT_LT(bomb->fuseSound->get_volume(), 0.5f);
    EXPECT_GT(bomb->spriteRenderer->get_color().r, 0.0f) << "whitening";
    // The 30 frames already run are added to those the loop counts, so about 30 more should
    // remain. One frame of slack allows for where the hand-out falls within a frame.
    EXPECT_NEAR(30 + FramesUntilExploded(taken, 3.0), 60, 1) << "its fuse time after the hand-out";

    // This has to stop the test on failure, since the next line reads item 0 of the same pool.
    ASSERT_EQ(Pool(Names::kEffectsPool)->get_Count(), 1);
    const Vector3 explosion = Pool(Names::kEffectsPool)->get_Item(0)->get_position();
    EXPECT_EQ(explosion.x, 4.0f);
    EXPECT_EQ(explosion.y, 2.0f);
    EXPECT_TRUE(m_Sounds->source16->get_isPlaying()) << "the destruction sound";
    EXPECT_GT(m_Shake->amount, 0.0f);

    // The bomb lies unused for 20 frames, so any fuse time or colour left over from its first life
    // would show after the next hand-out.
    Frames(20);
    OrvexEngine::Transform* again = Take(Names::kObjectsPool, *m_Prefab);
    // Because the instance is the same, the script pointer fetched at the start is still the right
    // one to check below.
    ASSERT_EQ(again, taken) << "the pool hands the same bomb out";
    ExpectArmed(bomb, "taken again");
    // A full 60 frames again: the fuse starts over rather than carrying on from the first
    // countdown.
    EXPECT_NEAR(FramesUntilExploded(again, 3.0), 60, 1);
    // The first explosion is still out, as its prefab carries no script that would return it, so
    // the second brings the count to 2.
    EXPECT_EQ(Pool(Names::kEffectsPool)->get_Count(), 2);
}

class BlastTest : public TimedPiecesTest
{
protected:
    void SetUp() override
    {
        TimedPiecesTest::SetUp();
        // A fixed seed makes the random blast sizes the same in each run, so the size test cannot
        // pass once and fail the next time.
        GetGlobalRandom().SetSeed(154);
        m_Prefab = &MakePrefab("Blast");
        // As a trigger, the circle reports what enters it without pushing the creatures away.
        AddNative<CircleCollider2D>(*m_Prefab).SetIsTrigger(true);
        Add<Game::Blast>(*m_Prefab);
        m_HitEffect = &MakePrefab("HitEffect");
    }
    // A creature at the place: a 2D body in the creature tag, whose root takes the float damage
    // message into its damage receiver.
    Game::HealthRecord* MakeCreature(const char* name, Vector3 place, bool tagged = true)
    {
        GameObject& creature = MakeGameObject(name);
        PlaceAt(creature, place);
        // Without gravity the body stays where it was placed for the whole test instead of falling
        // out of the blast.
        AddNative<Rigidbody2D>(creature).SetGravityScale(0.0f);
        AddNative<BoxCollider2D>(creature);
        if (tagged)
            ManagedObject(creature)->set_tag(System::String::FromUtf8(Names::kCreatureTag));
        auto* vitals = Add<Game::HealthRecord>(creature);
        // Starting from 5, one hit leaves 4 and a second would leave 3, so a repeated hit can be
        // told from a single one.
        vitals->health = 5.0f;
        auto* receiver = Add<Game::CreatureDamageReceiver>(creature);
        receiver->vitals = vitals;
        receiver->lightHitEffectPrefab = receiver->hitEffectPrefab = ManagedObject(*m_HitEffect);
        Add<Game::CreatureRoot>(creature)->body = ManagedObject(MakeGameObject("Body", &creature));
        return vitals;
    }

    GameObject* m_Prefab = nullptr;
    GameObject* m_HitEffect = nullptr;
};

TEST_F(BlastTest, EachCreatureEnteringTakesOnePointOnceAndTheBlastGoesAfterAQuarterSecond)
{
    Game::HealthRecord* left = MakeCreature("Left", Vector3{-1.0f, 0.0f, 0.0f});
    Game::HealthRecord* right = MakeCreature("Right", Vector3{1.0f, 0.0f, 0.0f});
    Game::HealthRecord* untagged = MakeCreature("Untagged", Vector3{0.0f, 1.0f, 0.0f}, false);
    // The creatures get one frame before the log capture starts, so messages from their own start
    // are not counted against the blast.
    Frame();
    LogCapture log;
    OrvexEngine::Transform* blast = Take(Names::kEffectsPool, *m_Prefab);
    Frames(3);
    EXPECT_EQ(left->health, 4.0f);
    EXPECT_EQ(right->health, 4.0f);
    EXPECT_EQ(untagged->health, 5.0f) << "only the creature tag is hurt";
    EXPECT_EQ(log.Count(), 0u) << (log.Count() > 0 ? log.Entries()[0].message : "");
    // This makes 13 frames, or about 0.217 s, just short of the blast's 0.25 s. The three that
    // follow make 16, or about 0.267 s, just past it.
    Frames(10);
    // Ten more frames inside the circle leave the health at 4, so damage comes from entering and
    // not from each frame of contact.
    EXPECT_EQ(left->health, 4.0f) << "staying inside is no new entry";
    EXPECT_TRUE(Pool(Names::kEffectsPool)->IsSpawned(blast));
    Frames(3);
    EXPECT_FALSE(Pool(Names::kEffectsPool)->IsSpawned(blast)) << "back in the pool after 0.25 s";
}

TEST_F(BlastTest, ABlastIsAWholeSizeFrom7To11)
{
    std::set<float> sizes;
    // Sixty draws give each of the five sizes ample chance to turn up. The set drops duplicates,
    // so the final comparison fails both on a missing size and on one outside 7 to 11 or between
    // whole numbers.
    for (int i = 0; i < 60; ++i)
    {
        OrvexEngine::Transform* blast = Take(Names::kEffectsPool, *m_Prefab);
        const Vector3 scale = blast->get_localScale();
        EXPECT_EQ(scale.x, scale.y);
        EXPECT_EQ(scale.z, 1.0f);
        sizes.insert(scale.x);
        // Returning the blast before the next Take means the size has to be drawn at each
        // hand-out; a size chosen once per instance would leave the set too small.
        Pool(Names::kEffectsPool)->Despawn(blast);
    }
    EXPECT_EQ(sizes, (std::set<float>{7.0f, 8.0f, 9.0f, 10.0f, 11.0f}));
}

class ShrinkingShotTest : public TimedPiecesTest
{
protected:
    void SetUp() override
    {
        TimedPiecesTest::SetUp();
        m_Prefab = &MakePrefab("ShrinkingShot");
        Add<Game::ShrinkingShotVariant>(*m_Prefab);
        // The scale differs from 1 so that restoring the shot's own scale can be told from
        // resetting it to 1.
        TransformOf(*m_Prefab)->set_localScale(Vector3{2.0f, 2.0f, 1.0f});
    }
    GameObject* m_Prefab = nullptr;
};

TEST_F(ShrinkingShotTest, AShotSteps3UnitsAFrameAlongItsRightAxisAtAnyFrameRateThenShrinksAway)
{
    // Turned a quarter, its right axis points up.
    OrvexEngine::Transform* shot = Take(Names::kShotPool, *m_Prefab, Vector3{0.0f, 0.0f, 0.0f}, Quaternion::Euler(0.0f, 0.0f, 90.0f));
    auto* script = ScriptOf<Game::ShrinkingShotVariant>(shot);
    EXPECT_EQ(script->restScale.x, 2.0f);
    float height = shot->get_position().y;
    // A step multiplied by the frame time would differ here: at 180 units a second these frames
    // would give 3, 9 and 1.5 units. The shot must move 3 in each.
    for (double seconds : {1.0 / 60.0, 1.0 / 20.0, 1.0 / 120.0})
    {
        Frame(seconds);
        EXPECT_NEAR(shot->get_position().y - height, 3.0f, 1e-4f) << seconds;
        EXPECT_NEAR(shot->get_position().x, 0.0f, 1e-4f);
        height = shot->get_position().y;
    }
    // The three frames add up to 1/60 + 1/20 + 1/120 = 0.075 s, still within the quarter second.
    EXPECT_EQ(shot->get_localScale().x, 2.0f) << "full size for a quarter second";
    // Twelve more frames bring the total to 0.275 s, so the shrink has begun.
    Frames(12);
    EXPECT_LT(shot->get_localScale().x, 2.0f);
    int frames = 0;
    // The cap of 120 frames, two seconds, keeps a shot that never returns from hanging the test;
    // the check after the loop then fails.
    while (Pool(Names::kShotPool)->IsSpawned(shot) && frames++ < 120)
        Frame();
    EXPECT_FALSE(Pool(Names::kShotPool)->IsSpawned(shot));
    // The scale must be back before the instance is handed out again, or the next shot would start
    // already shrunk.
    EXPECT_EQ(shot->get_localScale().x, 2.0f) << "its scale restored on return";

    ASSERT_EQ(Take(Names::kShotPool, *m_Prefab), shot);
    // Ten frames are about 0.167 s. A timer still counting from the first flight would have shrunk
    // the shot by now.
    Frames(10);
    EXPECT_EQ(shot->get_localScale().x, 2.0f) << "a fresh quarter second at full size";
    // The shot is returned before its shrink is due. A coroutine left running could otherwise
    // shrink the instance while it waits in the pool or flies again.
    Pool(Names::kShotPool)->Despawn(shot);
    EXPECT_EQ(CoroutinesOf(script), 0) << "its shrink stopped";
}

class CollapseEffectTest : public TimedPiecesTest
{
protected:
    void SetUp() override
    {
        TimedPiecesTest::SetUp();
        GameObject& soundObject = *static_cast<GameObject*>(m_Sounds->get_gameObject()->GetCachedPtr());
        // The loop is found by its child name under the sound player's object, not assigned, so it
        // has to exist before the swirl becomes active.
        m_Loop = AddAudioSource(MakeGameObject(Names::kCollapseLoopChild, &soundObject), ToneClip("loop", 4.0));
        m_Swirl = &MakeGameObject("Swirl");
        // The swirl stays inactive while it is put together, so its script starts at the later
        // SetActive(true) with its rate and particles already set.
        m_Swirl->SetActive(false);
        PlaceAt(*m_Swirl, Vector3{3.0f, 4.0f, 0.0f});
        AddNative<SpriteRenderer>(*m_Swirl);
        GameObject& particles = MakeGameObject("Particles", m_Swirl);
        // The particles begin switched off so that the test can see Begin() switch them on.
        particles.SetActive(false);
        std::string error;
        ASSERT_NE(AddComponentByName(particles, "ParticleSystem", &error), nullptr) << error;
        m_Collapse = Add<Game::CollapseEffect>(*m_Swirl);
        m_Collapse->rate = 1.0f;
        m_Collapse->particles = ManagedObject(particles)->GetComponent<OrvexEngine::ParticleSystem>();
        m_Swirl->SetActive(true);
        // These start values are set after activation and before any Begin(), which gives the
        // later "less than" checks known numbers to compare with.
        m_Loop->set_volume(1.0f);
        m_Loop->set_pitch(1.0f);
        m_Collapse->particles->set_startSize(1.0f);
        m_Collapse->particles->set_startSpeed(5.0f);
        m_Collapse->particles->set_startLifetime(2.0f);
        Frame();
    }
    OrvexEngine::Transform* Swirl() { return TransformOf(*m_Swirl); }

    OrvexEngine::AudioSource* m_Loop = nullptr;
    GameObject* m_Swirl = nullptr;
    Game::CollapseEffect* m_Collapse = nullptr;
};

TEST_F(CollapseEffectTest, TheCollapseDarkensShakesShrinksAndQuietsUntilAnEighthThenOnlyTheParticlesShrink)
{
    EXPECT_EQ(m_Collapse->loopSource, m_Loop);
    EXPECT_EQ(m_Collapse->spriteRenderer, ManagedObject(*m_Swirl)->GetComponent<OrvexEngine::SpriteRenderer>());
    m_Collapse->Begin();
    EXPECT_TRUE(m_Collapse->collapsing);
    EXPECT_EQ(m_Collapse->basePosition.x, 3.0f);
    EXPECT_TRUE(m_Collapse->particles->get_gameObject()->get_activeSelf());
    Frames(30);
    const Vector3 place = Swirl()->get_localPosition();
    // Half a second of shaking must stay within 2 units of the place stored at Begin(). Offsets
    // added on top of one another could wander out of that range.
    EXPECT_LE(std::abs(place.x - 3.0f), 2.0f);
    EXPECT_LE(std::abs(place.y - 4.0f), 2.0f);
    EXPECT_EQ(place.z, 0.0f);
    EXPECT_LT(m_Collapse->shake, 2.0f);
    EXPECT_LT(m_Collapse->spriteRenderer->get_color().r, 1.0f);
    EXPECT_LT(m_Loop->get_volume(), 1.0f);
    EXPECT_LT(m_Loop->get_pitch(), 1.0f);
    EXPECT_LT(m_Collapse->particles->get_startSpeed(), 5.0f) << "drawing inward";
    EXPECT_LT(m_Collapse->particles->get_startLifetime(), 2.0f);

    int frames = 0;
    // Up to 600 frames, ten seconds, are allowed for the collapse to end by itself.
    while (m_Collapse->collapsing && frames++ < 600)
        Frame();
    ASSERT_FALSE(m_Collapse->collapsing) << "it ends at an eighth of its size";
    EXPECT_LE(Swirl()->get_localScale().x, 0.125f);
    // Place and particle size are read after the end, so the five frames below compare against the
    // settled state: the size must fall in every one of them while the place holds.
    const Vector3 settled = Swirl()->get_localPosition();
    float size = m_Collapse->particles->get_startSize();
    for (int i = 0; i < 5; ++i)
    {
        Frame();
        EXPECT_LT(m_Collapse->particles->get_startSize(), size) << "the particles keep shrinking";
        size = m_Collapse->particles->get_startSize();
    }
    EXPECT_EQ(Swirl()->get_localPosition().x, settled.x) << "no more shaking";
}

TEST_F(CollapseEffectTest, BeforeItBeginsOnlyTheParticlesShrink)
{
    Frames(10);
    EXPECT_LT(m_Collapse->particles->get_startSize(), 0.2f) << "ten frames at ten times the rate";
    EXPECT_EQ(Swirl()->get_localScale().x, 1.0f);
    EXPECT_EQ(m_Loop->get_volume(), 1.0f);
}

// A separate fixture without the boss world: the fade needs just an object with a renderer and a
// material.
class FadeAndDestroyTest : public PlayPhysicsWorldTest
{
};

TEST_F(FadeAndDestroyTest, TheMaterialLosesItsAlphaAtTheRateAndTheObjectGoesOnceItIsGone)
{
    GameObject& faded = MakeGameObject("Faded");
    // Kept inactive until the rate and the white colour are set, so that the script's first step
    // already uses them.
    faded.SetActive(false);
    GiveMaterial(AddNative<SpriteRenderer>(faded));
    auto* fade = Add<Game::FadeAndDestroy>(faded);
    fade->fadeRate = 3.5f;
    OrvexEngine::Material* material = ManagedObject(faded)->GetComponent<OrvexEngine::Renderer>()->get_material();
    material->set_color(OrvexEngine::Color{1.0f, 1.0f, 1.0f, 1.0f});
    // The id is kept in place of a pointer because the object gets destroyed; looking the id up
    // then gives null, while a stored pointer would dangle.
    const int id = faded.GetInstanceID();
    faded.SetActive(true);
    constexpr float kStep = 3.5f / 60.0f;
    Frame();
    const float first = material->get_color().a;
    EXPECT_LT(first, 1.0f) << "its first step at the start";
    Frames(10);
    EXPECT_NEAR(material->get_color().a, first - 10.0f * kStep, 1e-4f);
    int frames = 0;
    // The counter does not advance on the check that finds the alpha below 0, so it ends as the
    // exact number of steps taken.
    while (material->get_color().a >= 0.0f && frames++ < 60)
        Frame();
    // If the first step left 0.9417, ten more leave 0.3583; divided by 0.0583 that is 6.14, so the
    // seventh frame crosses 0.
    EXPECT_EQ(frames, int(std::ceil((first - 10.0f * kStep) / kStep)));
    ASSERT_NE(Object::IDToPointer(id), nullptr) << "the step that crossed 0 is written first";
    // One more frame is needed because the object goes on the frame after its alpha has fallen
    // below 0.
    Frame();
    EXPECT_EQ(Object::IDToPointer(id), nullptr) << "destroyed once the alpha is below 0";
}
}  // namespace
