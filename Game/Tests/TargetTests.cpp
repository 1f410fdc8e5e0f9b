// The damageable targets and their relays: a structure's shield takes hits silently, a debris
// target throws ⌈10 × damage⌉ pieces, a drifting target hit past its points is destroyed once and
// tells the objective, and a player shot's contact hurts a debris target once through 2D physics.

#include <string>

#include "Game/FrontEnd/GameDataManager.h"
#include "Game/FrontEnd/SoundEffectsPlayer.h"
#include "Game/Gameplay/Creatures/CreatureSpawner.h"
#include "Game/Gameplay/GameNames.h"
#include "Game/Gameplay/Level/HealthRecord.h"
#include "Game/Gameplay/Level/LevelController.h"
#include "Game/Gameplay/Level/LevelObjective.h"
#include "Game/Gameplay/Targets/DebrisTarget.h"
#include "Game/Gameplay/Targets/DebrisTargetHitbox.h"
#include "Game/Gameplay/Targets/DefendedStructure.h"
#include "Game/Gameplay/Targets/DefendedStructureHitbox.h"
#include "Game/Gameplay/Targets/DriftingTarget.h"
#include "Game/Gameplay/Targets/DriftingTargetHitbox.h"
#include "Game/Tests/TargetTestWorld.h"
#include "Managed/EngineAPI/Components/Sprite.h"
#include "Managed/EngineAPI/Components/AudioSource.h"
#include "Managed/EngineAPI/Transform.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Runtime/ObjectModel/TagManager.h"
#include "Runtime/CoreServices/Utilities/Rand.h"
#include "Runtime/MeshesRenderers/SpriteRenderer.h"
#include "Runtime/PhysicsIntegration/Physics2D/BoxCollider2D.h"
#include "Runtime/PhysicsIntegration/Physics2D/CircleCollider2D.h"
#include "Runtime/PhysicsIntegration/Physics2D/Rigidbody2D.h"

namespace
{
using OrvexEngine::Vector3;

// Adds a ready level and a way to spawn standing targets. Targets come out of a pool rather than
// being made in place, so the tests can read from the pool's count whether a destroyed target was
// handed back.
class TargetTest : public TargetWorldTest
{
protected:
    void SetUp() override
    {
        TargetWorldTest::SetUp();
        // A fixed seed makes random picks, such as a drifting target's speed, the same on each run
        // and independent of the tests before.
        GetGlobalRandom().SetSeed(150);
        MakeLevel();
    }
    // A pooled target object from the objects pool: health record, a 2D body and box collider.
    template <typename T>
    T* SpawnStanding(float health, float shield, Vector3 at = Vector3{0.0f, 0.0f, 0.0f})
    {
        // Each prefab has a name of its own: the pool keeps its prefabs by name.
        GameObject& prefab = MakePrefab(("Standing" + std::to_string(++m_Prefabs)).c_str());
        AddNative<Rigidbody2D>(prefab).SetGravityScale(0.0f);
        AddNative<BoxCollider2D>(prefab).SetSize(Vector2f(6.0f, 4.0f));
        auto* vitals = Add<Game::HealthRecord>(prefab);
        auto* target = Add<T>(prefab);
        target->vitals = vitals;
        target->hitEffectPrefab = ManagedObject(*m_EffectPrefab);
        // Health and shield are set on the prefab before the spawn, so the copy starts with them.
        vitals->health = health;
        vitals->shield = shield;
        Transform* spawned = PoolFor<T>()->Spawn(TransformOf(prefab), at, OrvexEngine::Quaternion::get_identity());
        // A frame lets the copy start and find its partners, such as the structure's level
        // controller, before a test hits it.
        Frame();
        // The copy's component is returned, not the prefab's, so hits never touch the prefab.
        return spawned->GetComponent<T>();
    }
    template <typename T>
    SpawnPool* PoolFor()
    {
        // The type alone picks the pool, and it has to be the one the target goes back to when
        // destroyed. Debris targets use the creature pool and structures the objects pool;
        // otherwise the counts checked after a kill would be wrong.
        return std::is_same_v<T, Game::DebrisTarget> ? m_Creatures : m_Objects;
    }
    int m_Prefabs = 0;
};

TEST_F(TargetTest, AStructuresPositiveShieldTakesHitsSilently)
{
    // Each hit counts double. The shield goes 3, 1, -1: the second hit finds 1 left, which is
    // still above 0, so the shield takes all 2 points and none carries over to health.
    m_GameData->damageFactor = 2;
    auto* structure = SpawnStanding<Game::DefendedStructure>(5.0f, 3.0f);
    EXPECT_EQ(structure->levelController, m_Level);
    structure->TakeDamage(1.0f);
    structure->TakeDamage(1.0f);
    EXPECT_EQ(structure->vitals->shield, -1.0f) << "a shield above 0 takes the whole multiplied hit";
    EXPECT_EQ(structure->vitals->health, 5.0f);
    EXPECT_EQ(m_Effects->get_Count(), 0);
    EXPECT_FALSE(m_Sounds->source03->get_isPlaying());
    // The shield is now -1, so this hit reaches health, 5 - 2 = 3, and brings the first effect and
    // sound.
    structure->TakeDamage(1.0f);
    EXPECT_EQ(structure->vitals->health, 3.0f);
    EXPECT_EQ(m_Effects->get_Count(), 1);
    EXPECT_TRUE(m_Sounds->source03->get_isPlaying());
    // Doubled to 4 against 3 health, this hit destroys the structure, and it still shows its own
    // effect.
    structure->TakeDamage(2.0f);
    EXPECT_EQ(m_Level->cargoRemaining, 2) << "a destroyed structure is a lost cargo";
    EXPECT_EQ(m_Objects->get_Count(), 0);
    EXPECT_EQ(m_Effects->get_Count(), 2);
}

TEST_F(TargetTest, AStructureOfTheBossSceneIsDeactivatedNotDespawned)
{
    // The same kill as in an ordinary scene, but the structure is only switched off, so the pool
    // goes on counting it.
    m_GameData->bossScene = true;
    auto* structure = SpawnStanding<Game::DefendedStructure>(1.0f, 0.0f);
    structure->TakeDamage(1.0f);
    EXPECT_FALSE(structure->get_gameObject()->get_activeSelf());
    EXPECT_EQ(m_Objects->get_Count(), 1) << "still counted as handed out";
}

TEST_F(TargetTest, ADebrisTargetThrowsTenPiecesPerDamageRoundedUp)
{
    struct Case
    {
        float damage;
        int pieces;
    };
    // The count is ten times the damage, rounded up: 0.35 gives 3.5 and so 4 pieces, and 0.01
    // gives 0.1 and so 1. Zero and negative damage throw nothing and must not raise an exception
    // either.
    for (const Case& c : {Case{0.35f, 4}, Case{0.0f, 0}, Case{-1.0f, 0}, Case{1.0f, 10}, Case{0.01f, 1}})
    {
        SCOPED_TRACE(c.damage);
        // A new target each round, with 100 health so that none of these hits destroys it.
        auto* target = SpawnStanding<Game::DebrisTarget>(100.0f, 0.0f);
        target->debrisPrefab = TransformOf(*m_DebrisPrefab);
        // Pieces from earlier rounds may still be out, so only the increase is compared.
        const int before = m_Coins->get_Count();
        EXPECT_EQ(GameTest::RaisedClassOf([&] { target->TakeDamage(c.damage); }), "(nothing raised)") << c.damage;
        EXPECT_EQ(m_Coins->get_Count() - before, c.pieces) << c.damage;
    }
}

TEST_F(TargetTest, ADestroyedDebrisTargetGoesToTheCreaturePoolWithoutCountingACargo)
{
    auto* target = SpawnStanding<Game::DebrisTarget>(1.0f, 0.0f);
    target->debrisPrefab = TransformOf(*m_DebrisPrefab);
    target->TakeDamage(1.0f);
    EXPECT_EQ(m_Creatures->get_Count(), 0);
    // Unlike a destroyed structure, a debris target leaves the cargo count at its starting 3.
    EXPECT_EQ(m_Level->cargoRemaining, 3);
}

TEST_F(TargetTest, APlayerShotsContactHurtsADebrisTargetOnce)
{
    auto* target = SpawnStanding<Game::DebrisTarget>(5.0f, 0.0f, Vector3{20.0f, 0.0f, 0.0f});
    target->debrisPrefab = TransformOf(*m_DebrisPrefab);
    // Components are added to the native object, so it is looked up from the managed one by
    // instance ID. The hitbox is given no target here; the check after the next frame shows that
    // it finds the one on its own object.
    auto* hitbox = Add<Game::DebrisTargetHitbox>(*static_cast<GameObject*>(Object::IDToPointer(target->get_gameObject()->GetInstanceID())));
    Frame();
    EXPECT_EQ(hitbox->target, target);
    GameObject& shotPrefab = MakePrefab("Shot");
    shotPrefab.SetLayer(Game::Names::kPlayerShotLayer);
    // The shot gets a collider but no body here; the body on the target is what lets 2D physics
    // report the contact.
    AddNative<BoxCollider2D>(shotPrefab).SetSize(Vector2f(1.0f, 1.0f));
    // Spawned right on the target, so they touch without the shot having to move.
    Transform* shot = m_Shots->Spawn(TransformOf(shotPrefab), Vector3{20.0f, 0.0f, 0.0f}, OrvexEngine::Quaternion::get_identity());
    // Several physics steps pass while the two overlap, so a loss of just 1 health shows that one
    // shot hurts once.
    Frames(3);
    EXPECT_EQ(target->vitals->health, 4.0f);
    EXPECT_EQ(hitbox->lastHit, shot->get_gameObject());
    EXPECT_EQ(m_Shots->get_Count(), 0);
    // One point of damage throws ten pieces.
    EXPECT_EQ(m_Coins->get_Count(), 10);
}

TEST_F(TargetTest, ACreatureShotHurtsAStructureThroughItsHitbox)
{
    auto* structure = SpawnStanding<Game::DefendedStructure>(5.0f, 0.0f, Vector3{-20.0f, 0.0f, 0.0f});
    GameObject& native = *static_cast<GameObject*>(Object::IDToPointer(structure->get_gameObject()->GetInstanceID()));
    // Here the link to the structure is set by hand.
    Add<Game::DefendedStructureHitbox>(native)->structure = structure;
    GameObject& shotPrefab = MakePrefab("CreatureShot");
    // The layer is what marks the shot as a creature's; the rest of the setup matches the player's
    // shot.
    shotPrefab.SetLayer(Game::Names::kCreatureShotLayer);
    AddNative<BoxCollider2D>(shotPrefab).SetSize(Vector2f(1.0f, 1.0f));
    m_Shots->Spawn(TransformOf(shotPrefab), Vector3{-20.0f, 0.0f, 0.0f}, OrvexEngine::Quaternion::get_identity());
    Frames(3);
    EXPECT_EQ(structure->vitals->health, 4.0f);
    EXPECT_EQ(m_Shots->get_Count(), 0);
}

TEST_F(TargetTest, ADriftingTargetHitPastItsPointsIsDestroyedOnce)
{
    // Must come before the targets are made, because they read the level number as they wake.
    m_GameData->levelNumber = 2;
    Game::DriftingTarget* target = MakeDriftingTarget(1);
    // A second target stays in play, so losing the first does not finish the level, and no
    // coroutine starts on the level controller.
    MakeDriftingTarget(1);
    EXPECT_EQ(target->hitPoints, 3) << "raised by the level number";
    EXPECT_LE(target->speed, -0.1f);
    EXPECT_GE(target->speed, -0.2f);
    EXPECT_EQ(target->objective, m_Objective);
    target->TakeDamage(5);
    EXPECT_FALSE(target->get_gameObject()->get_activeSelf());
    EXPECT_EQ(m_Level->cargoRemaining, 2);
    EXPECT_TRUE(m_Objective->targetDestroyed);
    EXPECT_EQ(CoroutinesOf(m_Level), 0) << "another target is still in play";
    // The object is already inactive, but a direct call still reaches it; the hit must not cost a
    // second cargo or show another effect.
    target->TakeDamage(5);
    EXPECT_EQ(m_Level->cargoRemaining, 2) << "a destroyed target takes no further hits";
    EXPECT_EQ(m_Effects->get_Count(), 1);
}

TEST_F(TargetTest, ADriftingTargetDriftsAFixedStepAFrameAndSlowsAtItsLastPoint)
{
    Game::DriftingTarget* target = MakeDriftingTarget(2);
    // With no rotation the drift runs along the x axis, so the x position alone measures it.
    target->get_transform()->set_eulerAngles(Vector3{0.0f, 0.0f, 0.0f});
    // Set after the target is awake, because waking picks a random speed. A negative speed moves
    // it towards positive x: -0.5 gives +0.5 a frame, not scaled by the frame's time.
    target->speed = -0.5f;
    target->slowSpeed = -0.1f;
    const float x = target->get_transform()->get_position().x;
    Frame();
    EXPECT_NEAR(target->get_transform()->get_position().x - x, 0.5f, 1e-5f);
    EXPECT_EQ(target->speed, -0.5f);
    // One of the two points is lost, leaving the last. Only a rise of the speed above -0.5 is
    // checked, not how fast it nears slowSpeed.
    target->TakeDamage(1);
    Frame();
    EXPECT_GT(target->speed, -0.5f);
}

TEST_F(TargetTest, OnlyPlayerShotsReachADriftingTarget)
{
    Game::DriftingTarget* target = MakeDriftingTarget(3);
    auto* hitbox = target->GetComponent<Game::DriftingTargetHitbox>();
    struct Case
    {
        const char* tag;
        int32_t pointsAfter;
    };
    // The rounds share one target, so the expected points run on: untagged leaves 3, the player's
    // shot tag takes one, and the plain shot tag must leave the 2 that remain. Changing the order
    // changes the numbers.
    for (const Case& c : {Case{nullptr, 3}, Case{Game::Names::kPlayerShotTag, 2}, Case{Game::Names::kShotTag, 2}})
    {
        GameObject& shot = MakeGameObject("Touching");
        if (c.tag != nullptr)
            ManagedObject(shot)->set_tag(System::String::FromUtf8(c.tag));
        auto& collider = AddNative<CircleCollider2D>(shot);
        // The handler is called directly, so the result depends on the collider's tag alone, not
        // on layers or physics steps.
        hitbox->OnTriggerEnter2D(GameTest::Managed<OrvexEngine::Collider2D>(&collider));
        EXPECT_EQ(target->hitPoints, c.pointsAfter) << (c.tag ? c.tag : "untagged");
    }
}
}
