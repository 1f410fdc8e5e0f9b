// The fuse creature through Box2D: the seeded split on a close shot in front, its explosion
// (the armed flag, the sticker hidden only under a shield, one end per life), and the blast that
// hurts the ship and a hazard target it touches through their float TakeDamage.

#include "Game/FrontEnd/GameDataManager.h"
#include "Game/Gameplay/Creatures/ArmedFlag.h"
#include "Game/Gameplay/Creatures/CreatureDamageReceiver.h"
#include "Game/Gameplay/Creatures/CreatureSpawner.h"
#include "Game/Gameplay/Creatures/DetonateReceiver.h"
#include "Game/Gameplay/Creatures/ExplosionBlast.h"
#include "Game/Gameplay/Creatures/FuseContactRelay.h"
#include "Game/Gameplay/Creatures/FuseCreatureAnimation.h"
#include "Game/Gameplay/Creatures/FuseCreatureMotion.h"
#include "Game/Gameplay/Creatures/ShieldHolder.h"
#include "Game/Gameplay/Creatures/ShieldSticker.h"
#include "Game/Gameplay/Creatures/ShipContactHitB.h"
#include "Game/Gameplay/GameNames.h"
#include "Game/Gameplay/Level/HealthRecord.h"
#include "Game/Gameplay/Level/ScoreCounter.h"
#include "Game/Tests/CallRecorder.h"
#include "Game/Tests/CargoTestWorld.h"
#include "Game/Tests/LevelStandIns.h"
#include "Managed/EngineAPI/Components/AudioSource.h"
#include "Managed/EngineAPI/Components/Collider2D.h"
#include "Managed/EngineAPI/Components/Renderer.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Managed/EngineAPI/Transform.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Runtime/MeshesRenderers/SpriteRenderer.h"
#include "Runtime/PhysicsIntegration/Physics2D/BoxCollider2D.h"
#include "Runtime/PhysicsIntegration/Physics2D/CircleCollider2D.h"
#include "Runtime/PhysicsIntegration/Physics2D/Rigidbody2D.h"
#include "Tests/Support/RaisedManagedException.h"

namespace
{
// Builds the fuse creature, its blast, a target and a sticker as templates, then spawns copies
// from the creature pool for each test. The motion script sits on the root's first child, while
// the armed flag, shield holder, contact relay and detonate receiver sit on the root, so the tests
// reach them by different paths.
class FuseCreatureTest : public CargoWorldTest
{
protected:
    // One spawned creature: the scripts gathered from its root, and the motion script taken from
    // its first child.
    struct Fuse
    {
        Creature creature;
        Game::FuseCreatureMotion* motion = nullptr;
    };

    // The order matters: the blast must exist before the fuse prefab, which stores it as its
    // explosion, and the fuse prefab before the cargo controller, which is made from it.
    void SetUp() override
    {
        CargoWorldTest::SetUp();
        m_Blast = &MakeGameObject("Blast");
        // Put to sleep before its scripts are added, so the template itself does not wake and act
        // as a blast.
        m_Blast->SetActive(false);
        auto& blastBody = GameTest::AddNative<Rigidbody2D>(*m_Blast);
        // A kinematic body is not moved by gravity or contacts, and its trigger circle reports
        // overlaps without pushing what it touches.
        blastBody.SetIsKinematic(true);
        auto& blastTrigger = GameTest::AddNative<CircleCollider2D>(*m_Blast);
        blastTrigger.SetRadius(0.1f);
        blastTrigger.SetIsTrigger(true);
        Add<Game::ExplosionBlast>(*m_Blast);
        m_Prefab = &MakeFusePrefab();
        m_TargetPrefab = &MakeCreaturePrefab("Target");
        GameTest::AddNative<Rigidbody2D>(*m_TargetPrefab).SetGravityScale(0.0f);
        GameTest::AddNative<BoxCollider2D>(*m_TargetPrefab);
        ManagedObject(*m_TargetPrefab)->set_tag(System::String::FromUtf8(Game::Names::kHazardTargetTag));
        m_Ship = &MakeTouchable("Ship", Game::Names::kShipTag, Vector3{0.0f, 5.0f, 0.0f});
        Add<GameTest::ShipHealthStandIn>(*m_Ship);
        MakeCargoController(*m_Prefab);
        m_Data->damageFactor = 1;
        m_StickerPrefab = &MakeStickerPrefab(OrvexEngine::Color{1.0f, 1.0f, 1.0f, 1.0f});
    }

    // Assembles the template in two levels: body, collider and receivers on the root, then audio,
    // sprite and growth on the first child, where the motion script is found.
    GameObject& MakeFusePrefab()
    {
        GameObject& root = MakeCreaturePrefab("Fuse", Game::FuseCreatureMotion::Class(), Game::FuseCreatureAnimation::Class(),
                                              Game::ShipContactHitB::Class());
        GameTest::AddNative<Rigidbody2D>(root).SetGravityScale(0.0f);
        GameTest::AddNative<BoxCollider2D>(root);
        // Starts armed, so that the explosion test can see the flag being cleared.
        Add<Game::ArmedFlag>(root)->armed = true;
        Add<Game::DetonateReceiver>(root);
        Add<Game::ShieldHolder>(root);
        Add<Game::FuseContactRelay>(root);
        Transform* body = ManagedObject(root)->get_transform()->GetChild(0);
        // The same child as the line above, reached from the native side, because the audio source
        // and the Grow object are attached to native objects.
        GameObject& bodyObject = *static_cast<::Transform*>(root.GetTransform())->GetChild(0).GetGameObject();
        GameObject& grow = MakeGameObject("Grow", &bodyObject);
        AddAudioSource(bodyObject, ToneClip("fuse", 0.1));
        auto* motion = body->GetComponent<Game::FuseCreatureMotion>();
        motion->sprite = body->GetComponent<OrvexEngine::SpriteRenderer>();
        motion->growTransform = ManagedObject(grow)->get_transform();
        motion->explosionPrefab = ManagedObject(*m_Blast);
        return root;
    }

    // Takes a copy straight from the pool and runs one frame, so its scripts have started before a
    // test calls them.
    Fuse Spawn(Vector3 place)
    {
        Fuse fuse;
        Transform* root = m_Creatures->Spawn(GameTest::Managed<Transform>(m_Prefab->GetTransform()), place, OrvexEngine::Quaternion::get_identity());
        // The pool is used directly here, so the creature is put on the live list by hand;
        // LiveFuses counts that list, and ending a creature is expected to take it off again.
        m_Spawner->liveCreatures->Add(root);
        fuse.creature = ScriptsOf(root);
        fuse.motion = root->GetChild(0)->GetComponent<Game::FuseCreatureMotion>();
        RunFrame();
        return fuse;
    }

    // A dynamic, weightless box with the tag, as what a blast may touch.
    GameObject& MakeTouchable(const char* name, const char* tag, Vector3 place)
    {
        GameObject& object = MakeGameObject(name);
        ManagedObject(object)->set_tag(System::String::FromUtf8(tag));
        PlaceAt(object, place);
        GameTest::AddNative<Rigidbody2D>(object).SetGravityScale(0.0f);
        GameTest::AddNative<BoxCollider2D>(object);
        return object;
    }

    int LiveFuses() { return m_Spawner->liveCreatures->get_Count(); }

    GameObject* m_Blast = nullptr;
    GameObject* m_Prefab = nullptr;
    GameObject* m_Ship = nullptr;
    GameObject* m_TargetPrefab = nullptr;
    GameObject* m_StickerPrefab = nullptr;
};

TEST_F(FuseCreatureTest, AtDifficulty28Point5EveryShotInFrontSplitsItAndNoneBehindOrFarBelow)
{
    struct Case
    {
        const char* name;
        bool inFront;
        float below;
        int splits;
    };
    // Five shots are fired per case. A threat 3 below, at height 15 - 3 = 12, splits the creature
    // each time when it is in front, leaving 1 + 5 = 6 on the live list; from behind, or 10 below,
    // the count stays at 1.
    const Case cases[] = {{"in front", true, 3.0f, 5}, {"behind", false, 3.0f, 0}, {"ten below", true, 10.0f, 0}};
    for (const Case& c : cases)
    {
        Fuse fuse = Spawn(Vector3{0.0f, 15.0f, 0.0f});
        fuse.motion->difficulty = 28.5f;
        for (int shot = 0; shot < 5; ++shot)
        {
            fuse.motion->targetInFront = c.inFront;
            fuse.motion->ReactToThreat(Vector3{1.0f, 15.0f - c.below, 0.0f});
        }
        EXPECT_EQ(LiveFuses(), 1 + c.splits) << c.name;
        // The speed-up does not build up: after five splits the speed is still twice the base
        // speed, not doubled five times.
        if (c.splits > 0)
            EXPECT_FLOAT_EQ(fuse.motion->speed, 2.0f * fuse.motion->baseSpeed) << c.name;
        // Empties both the pool's live creatures and the list, so the next case counts from its
        // own single creature again.
        DespawnLiveCreatures();
        m_Spawner->liveCreatures->Clear();
        RunFrame();
    }
}

TEST_F(FuseCreatureTest, AnExplosionHidesTheStickerOnlyUnderAShieldAndEndsTheCreatureOnce)
{
    for (float shield : {0.0f, 1.0f})
    {
        Fuse fuse = Spawn(Vector3{0.0f, 15.0f, 0.0f});
        Transform* stickerTransform = m_Stickers->Spawn(GameTest::Managed<Transform>(m_StickerPrefab->GetTransform()));
        auto* sticker = stickerTransform->GetComponent<Game::ShieldSticker>();
        // The link is made in both directions, sticker to creature and holder to sticker, before
        // the shield value is set and the explosion runs.
        sticker->creature = fuse.creature.root->get_gameObject();
        OrvexEngine::GameObject* stickerObject = stickerTransform->get_gameObject();
        fuse.creature.root->GetComponent<Game::ShieldHolder>()->TakeSticker(sticker);
        fuse.creature.health->shield = shield;
        // Taken just before the explosion, so the checks below measure what it adds and not what
        // earlier rounds left.
        const int32_t score = m_Score->score;
        const int32_t effects = m_Effects->get_Count();

        // Three attempts to end one life, two by Explode and one by Detonate. Just the first may
        // count, so the score rises by 10 and not 30, and one effect appears instead of three.
        fuse.motion->Explode();
        fuse.motion->Explode();
        fuse.creature.root->GetComponent<Game::DetonateReceiver>()->Detonate(5.0f);
        // With shield 0 the sticker stays active and spawned; with shield 1 it is hidden and
        // returned to its pool.
        EXPECT_EQ(stickerObject->get_activeSelf(), shield <= 0.0f) << shield;
        EXPECT_EQ(m_Stickers->IsSpawned(stickerTransform), shield <= 0.0f) << "back in its pool, " << shield;
        EXPECT_FALSE(fuse.creature.root->GetComponent<Game::ArmedFlag>()->armed);
        EXPECT_EQ(m_Effects->get_Count(), effects + 1) << "one explosion, " << shield;
        EXPECT_EQ(m_Score->score, score + 10) << "one end, " << shield;
        EXPECT_FALSE(m_Creatures->IsSpawned(fuse.creature.root));
        EXPECT_EQ(LiveFuses(), 0) << "off the live list";
        // The condition is never true, so this runs for the full 0.3, long enough for the blast to
        // leave the effects pool's count.
        RunUntil([] { return false; }, 0.3);
        EXPECT_EQ(m_Effects->get_Count(), effects) << "the blast expired into its pool";
        m_Spawner->liveCreatures->Clear();
    }
}

TEST_F(FuseCreatureTest, TouchingTheShipSetsItOffAndTheOneBlastHurtsTheShipAndAHazardTarget)
{
    GameObject& ship = *m_Ship;
    // The ship at height 5 is 1.2 below the creature, and the target is 1.2 to its right, so both
    // are equally far from where it goes off.
    Fuse fuse = Spawn(Vector3{0.0f, 6.2f, 0.0f});
    Creature target = ScriptsOf(m_Creatures->Spawn(GameTest::Managed<Transform>(m_TargetPrefab->GetTransform()), Vector3{1.2f, 6.2f, 0.0f},
                                                   OrvexEngine::Quaternion::get_identity()));
    // Lets the target's scripts start first, so that the health of 5 set next is what the blast
    // meets.
    RunFrame();
    target.health->health = 5.0f;
    GameTest::RecordedCalls().clear();
    const int32_t score = m_Score->score;

    auto* relay = fuse.creature.root->GetComponent<Game::FuseContactRelay>();
    // The prefab never fills in this field, so the relay must have found the motion script by
    // itself.
    ASSERT_NE(relay->motion, nullptr);
    // The contact handler is called directly with the ship's collider, and an exception raised
    // inside is captured, so an empty class name means that none was.
    const RaisedException raised = RaisedBy([&] {
        fuse.creature.root->GetComponent<Game::FuseContactRelay>()->OnTriggerEnter2D(
            ManagedObject(ship)->get_transform()->GetComponent<OrvexEngine::Collider2D>());
    });
    EXPECT_EQ(raised.className, "") << raised.message;
    // The blast does its harm through physics contacts, which need frames to be reported.
    RunFrame();
    RunFrame();
    EXPECT_EQ(m_Score->score, score + 10) << "the fuse creature ended once";
    EXPECT_FALSE(m_Creatures->IsSpawned(fuse.creature.root));
    // One recorded call over both frames shows that the ship is hurt once. The target's loss
    // appears in its health instead, 5 - 3 = 2.
    ASSERT_EQ(GameTest::RecordedCalls().size(), 1u);
    EXPECT_EQ(GameTest::RecordedCalls()[0], "TakeDamage 3");
    EXPECT_FLOAT_EQ(target.health->health, 2.0f) << "the hazard target lost 3";
    EXPECT_TRUE(m_Creatures->IsSpawned(target.root));
}
}
