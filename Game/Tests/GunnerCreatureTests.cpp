// The gunner through Box2D: its shot interval and turn rate by difficulty (and the difficulty
// read the shooters' way), the muzzle turning onto the ship and firing at that interval, the end
// of the aim when the ship is gone, and the seeded teleport next to the ship on a close shot.

#include "Game/FrontEnd/GameDataManager.h"
#include "Game/Gameplay/Creatures/CreatureSpawner.h"
#include "Game/Gameplay/Creatures/GunnerAnimation.h"
#include "Game/Gameplay/Creatures/GunnerHit.h"
#include "Game/Gameplay/Creatures/GunnerMotion.h"
#include "Game/Gameplay/Creatures/VisualTint.h"
#include "Game/Gameplay/GameNames.h"
#include "Game/Tests/CargoTestWorld.h"
#include "Managed/EngineAPI/Components/Collider2D.h"
#include "Managed/EngineAPI/Components/Renderer.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Managed/EngineAPI/Transform.h"
#include "Runtime/CoreServices/Utilities/Rand.h"
#include "Runtime/MeshesRenderers/SpriteRenderer.h"
#include "Runtime/PhysicsIntegration/Physics2D/BoxCollider2D.h"
#include "Runtime/PhysicsIntegration/Physics2D/Rigidbody2D.h"

namespace
{
class GunnerCreatureTest : public CargoWorldTest
{
protected:
    struct Gunner
    {
        Creature creature;
        Game::GunnerMotion* motion = nullptr;
        Game::GunnerHit* hit = nullptr;
    };

    void SetUp() override
    {
        CargoWorldTest::SetUp();
        GetGlobalRandom().SetSeed(105);
        m_Shots = MakePool(Game::Names::kShotPool);
        m_Shot = &MakeGameObject("CreatureShot");
        m_Shot->SetActive(false);
        m_SmokePuff = &MakeGameObject("TeleportSmoke");
        m_SmokePuff->SetActive(false);
        m_Prefab = &MakeGunnerPrefab();
        m_Ship = MakeShip(Vector3{6.0f, 5.0f, 0.0f});
        MakeCargoController(*m_Prefab);
        m_Data->damageFactor = 1;
    }

    // The visible part is a child of its own, so that hiding it leaves the scripts running.
    GameObject& MakeGunnerPrefab()
    {
        GameObject& root = MakeCreaturePrefab("Gunner", Game::GunnerMotion::Class(), Game::GunnerAnimation::Class(), Game::GunnerHit::Class());
        GameTest::AddNative<Rigidbody2D>(root).SetIsKinematic(true);
        GameTest::AddNative<BoxCollider2D>(root);
        GameObject& body = *static_cast<::Transform*>(root.GetTransform())->GetChild(0).GetGameObject();
        GameObject& muzzle = MakeGameObject("Muzzle", &body);
        GameObject& look = MakeGameObject("Look", &body);
        GameTest::AddNative<SpriteRenderer>(look);
        OrvexEngine::GameObject* scripts = ManagedObject(body);
        scripts->GetComponent<Game::VisualTint>()->sprite = ManagedObject(look)->GetComponent<OrvexEngine::SpriteRenderer>();
        auto* motion = scripts->GetComponent<Game::GunnerMotion>();
        motion->muzzle = ManagedObject(muzzle)->get_transform();
        motion->projectilePrefab = ManagedObject(*m_Shot);
        motion->smokePrefab = ManagedObject(*m_SmokePuff);
        return root;
    }

    Gunner Spawn(Vector3 place)
    {
        Gunner gunner;
        gunner.creature = ScriptsOf(m_Creatures->Spawn(GameTest::Managed<Transform>(m_Prefab->GetTransform()), place,
                                                       OrvexEngine::Quaternion::get_identity()));
        m_Spawner->liveCreatures->Add(gunner.creature.root);
        // A new instance of the inactive prefab comes out as inactive as the prefab is.
        gunner.creature.root->get_gameObject()->SetActive(true);
        Transform* body = gunner.creature.root->GetChild(0);
        gunner.motion = body->GetComponent<Game::GunnerMotion>();
        gunner.hit = body->GetComponent<Game::GunnerHit>();
        RunFrame();
        return gunner;
    }

    void Engage(const Gunner& gunner) { gunner.hit->OnTriggerEnter2D(ManagedObject(*m_Ship.object)->GetComponent<OrvexEngine::Collider2D>()); }

    // Frames until the first shot (false when none comes within two seconds).
    bool FirstShot() { return RunUntil([&] { return m_Shots->get_Count() > 0; }, 2.0); }
    // The seconds from one shot to the next (from a frame just after a shot).
    double SecondsToTheNextShot()
    {
        const int before = m_Shots->get_Count();
        double passed = 0.0;
        while (m_Shots->get_Count() == before && passed < 3.0)
        {
            RunFrame();
            passed += kFrameSeconds;
        }
        return passed;
    }

    SpawnPool* m_Shots = nullptr;
    GameObject* m_Shot = nullptr;
    GameObject* m_SmokePuff = nullptr;
    GameObject* m_Prefab = nullptr;
    Ship m_Ship;
};

TEST_F(GunnerCreatureTest, TheShotIntervalFallsToZeroAtDifficulty15AndBelowZeroAboveAsTheTurnQuickens)
{
    struct Case
    {
        bool difficultyMode;
        float difficultyValue;
        int32_t levelNumber;
        float difficulty;
        float shotInterval;
        float turnRate;
    };
    const Case cases[] = {
        {false, 0.0f, 7, 0.0f, 1.0f, 9.0f},     {false, 7.5f, 0, 7.5f, 0.5f, 14.0f},   {false, 15.0f, 0, 15.0f, 0.0f, 19.0f},
        {false, 22.5f, 0, 22.5f, -0.5f, 24.0f}, {true, 3.0f, 30, 30.0f, -1.0f, 29.0f},
    };
    for (const Case& c : cases)
    {
        m_Data->difficultyFlag = c.difficultyMode;
        m_Data->difficultyValue = c.difficultyValue;
        m_Data->levelNumber = c.levelNumber;
        // A fresh instance each time, as the others stay out: the difficulty is read at start-up.
        Gunner gunner = Spawn(Vector3{0.0f, 5.0f, 0.0f});
        EXPECT_FLOAT_EQ(gunner.motion->difficulty, c.difficulty) << c.difficultyValue;
        EXPECT_FLOAT_EQ(gunner.motion->shotInterval, c.shotInterval) << c.difficultyValue;
        EXPECT_FLOAT_EQ(gunner.motion->turnRate, c.turnRate) << c.difficultyValue;
    }
}

TEST_F(GunnerCreatureTest, TheMuzzleTurnsOntoTheShipAndFiresAtItsIntervalAndAGunnerBackFromItsPoolEngagesAgain)
{
    struct Case
    {
        float difficulty;
        double gap;
    };
    // The wait starts in the frame of the shot; a negative one ends in the next frame.
    const Case cases[] = {{0.0f, 1.0}, {7.5f, 0.5}, {15.0f, kFrameSeconds}, {30.0f, kFrameSeconds}};
    for (const Case& c : cases)
    {
        Gunner gunner = Spawn(Vector3{0.0f, 5.0f, 0.0f});
        gunner.motion->difficulty = c.difficulty;
        gunner.motion->Configure();
        m_Shots->DespawnAll();
        Engage(gunner);
        ASSERT_TRUE(FirstShot()) << c.difficulty;
        EXPECT_LT(OrvexEngine::Vector3::Angle(gunner.motion->muzzle->get_forward(), OrvexEngine::Vector3::get_right()), 20.0f);
        const double gap = SecondsToTheNextShot();
        EXPECT_GE(gap, c.gap - kFrameSeconds / 2) << c.difficulty;
        EXPECT_LE(gap, c.gap + 2.5 * kFrameSeconds) << c.difficulty;
        DespawnLiveCreatures();
        m_Spawner->liveCreatures->Clear();
        RunFrame();
    }
}

TEST_F(GunnerCreatureTest, TheAimEndsWhenTheShipIsGone)
{
    Gunner gunner = Spawn(Vector3{0.0f, 5.0f, 0.0f});
    gunner.motion->difficulty = 30.0f;
    gunner.motion->Configure();
    Engage(gunner);
    ASSERT_TRUE(FirstShot());
    m_Ship.object->SetActive(false);
    RunFrame();
    EXPECT_FALSE(gunner.motion->engaged);
    const int shots = m_Shots->get_Count();
    RunUntil([] { return false; }, 0.5);
    EXPECT_EQ(m_Shots->get_Count(), shots);
}

TEST_F(GunnerCreatureTest, ACloseShotMakesItTeleportToTheShipInSmokeAndAShotTenBelowDoesNot)
{
    struct Case
    {
        float below;
        bool teleports;
    };
    const Case cases[] = {{3.0f, true}, {9.9f, true}, {10.0f, false}};
    GameObject& shot = MakeGameObject("PlayerShot");
    shot.SetLayer(Game::Names::kPlayerShotLayer);
    GameTest::AddNative<BoxCollider2D>(shot);
    for (const Case& c : cases)
    {
        Gunner gunner = Spawn(Vector3{0.0f, 15.0f, 0.0f});
        // At 30 the draw is from [0, 0): the threat always counts.
        gunner.motion->difficulty = 30.0f;
        Engage(gunner);
        const int smoke = m_Smoke->get_Count();
        PlaceAt(shot, Vector3{0.0f, 15.0f - c.below, 0.0f});
        gunner.hit->OnTriggerEnter2D(ManagedObject(shot)->GetComponent<OrvexEngine::Collider2D>());
        const Vector3 at = gunner.creature.root->get_position();
        EXPECT_FLOAT_EQ(at.y, c.teleports ? 5.0f : 15.0f) << c.below;
        EXPECT_FLOAT_EQ(at.x, c.teleports ? 6.0f : 0.0f) << c.below;
        EXPECT_EQ(m_Smoke->get_Count(), smoke + (c.teleports ? 2 : 0)) << "smoke at both ends, " << c.below;
        EXPECT_TRUE(gunner.motion->visual->get_activeSelf()) << c.below;
        EXPECT_TRUE(gunner.creature.root->GetComponent<OrvexEngine::Collider2D>()->get_enabled()) << c.below;
        DespawnLiveCreatures();
        m_Spawner->liveCreatures->Clear();
        RunFrame();
    }
}
}
