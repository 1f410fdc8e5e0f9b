// The leech through Box2D: the ship's speeds scaled by its distance (minFactor close by, its own
// at 20 or more), the blob dropped at each contact and fading back into the sticker pool, and
// the speeds coming back when the ship leaves or the leech dies.

#include "Game/Gameplay/Creatures/CreatureDeathRelay.h"
#include "Game/Gameplay/Creatures/CreatureSpawner.h"
#include "Game/Gameplay/Creatures/LeechAnimation.h"
#include "Game/Gameplay/Creatures/LeechDeathRelay.h"
#include "Game/Gameplay/Creatures/LeechHit.h"
#include "Game/Gameplay/Creatures/LeechMotion.h"
#include "Game/Gameplay/Effects/FadingBlob.h"
#include "Game/Gameplay/Ship/ShipMover.h"
#include "Game/Tests/CargoTestWorld.h"
#include "Managed/EngineAPI/Components/Collider2D.h"
#include "Managed/EngineAPI/Components/Renderer.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Managed/EngineAPI/Transform.h"
#include "Runtime/MeshesRenderers/SpriteRenderer.h"

namespace
{
// Spawns leeches from a pooled prefab, brings the ship into contact and checks the ship's speeds
// and the blobs left behind. SetUp builds the blob, the prefab and the ship before it creates the
// cargo controller. Enter and Leave call the hit script's trigger handlers directly with the
// ship's collider, so a contact begins exactly when a test says so. The effect on the speeds is
// read after a frame has run, while the blob is dropped within the contact call itself.
class LeechCreatureTest : public CargoWorldTest
{
protected:
    static constexpr float kMinFactor = 0.25f;
    static constexpr float kBaseMaxSpeed = 25.0f;

    void SetUp() override
    {
        CargoWorldTest::SetUp();
        m_Blob = &MakeGameObject("Blob");
        // The template stays inactive; the blobs seen in the tests are instances handed out by the
        // sticker pool.
        m_Blob->SetActive(false);
        GameTest::AddNative<SpriteRenderer>(*m_Blob);
        auto* blob = Add<Game::FadingBlob>(*m_Blob);
        blob->fadeColor = OrvexEngine::Color{0.2f, 0.8f, 0.2f, 1.0f};
        blob->fadeSpeed = 6.0f;
        blob->targetScale = 2.0f;
        m_Prefab = &MakeCreaturePrefab("Leech", Game::LeechMotion::Class(), Game::LeechAnimation::Class(), Game::LeechHit::Class(),
                                       Game::LeechDeathRelay::Class());
        // The motion script sits on the prefab's first child, not on its root, so it is reached
        // through the transform hierarchy.
        auto* motion = static_cast<::Transform*>(m_Prefab->GetTransform())->GetChild(0).GetGameObject();
        auto* leech = GameTest::Managed<OrvexEngine::GameObject>(motion)->GetComponent<Game::LeechMotion>();
        leech->minFactor = kMinFactor;
        leech->dropPrefab = ManagedObject(*m_Blob);
        m_Ship = MakeShip(Vector3{0.0f, 5.0f, 0.0f});
        // Set to a known value, so the scaled speed can be compared with a constant just like
        // thrust and climb speed.
        m_Ship.mover->maxSpeed = kBaseMaxSpeed;
        MakeCargoController(*m_Prefab);
        m_Data->damageFactor = 1;
    }

    // Takes an instance from the creature pool and enters it in the spawner's live list, which the
    // death test expects to be empty again. One frame then runs before the creature is used.
    Creature Spawn(Vector3 place)
    {
        Creature creature = ScriptsOf(m_Creatures->Spawn(GameTest::Managed<Transform>(m_Prefab->GetTransform()), place,
                                                         OrvexEngine::Quaternion::get_identity()));
        m_Spawner->liveCreatures->Add(creature.root);
        RunFrame();
        return creature;
    }

    OrvexEngine::Collider2D* ShipCollider() { return ManagedObject(*m_Ship.object)->GetComponent<OrvexEngine::Collider2D>(); }

    void Enter(const Creature& leech) { static_cast<Game::LeechHit*>(leech.hit)->OnTriggerEnter2D(ShipCollider()); }
    void Leave(const Creature& leech) { static_cast<Game::LeechHit*>(leech.hit)->OnTriggerExit2D(ShipCollider()); }

    // Compares with the fixed base speeds, not the previous ones, so a slowdown applied twice or
    // not fully undone would show.
    void ExpectShipSpeedsScaledBy(float factor, const char* what)
    {
        EXPECT_FLOAT_EQ(m_Ship.mover->thrust, factor * kBaseThrust) << what;
        EXPECT_FLOAT_EQ(m_Ship.mover->climbSpeed, factor * kBaseClimbSpeed) << what;
        EXPECT_FLOAT_EQ(m_Ship.mover->maxSpeed, factor * kBaseMaxSpeed) << what;
    }

    GameObject* m_Blob = nullptr;
    GameObject* m_Prefab = nullptr;
    Ship m_Ship;
};

TEST_F(LeechCreatureTest, TheShipIsSlowedByItsDistanceWhileInTheTriggerAndGetsItsSpeedsBackWhenItLeaves)
{
    struct Case
    {
        float distance;
        float factor;
    };
    // The factor is the distance divided by 20, held between 0.25 and 1: at 4 the quotient 0.2 is
    // raised to 0.25, 10 gives 0.5, and 30 stays at 1.
    const Case cases[] = {{0.0f, kMinFactor}, {4.0f, kMinFactor}, {10.0f, 0.5f}, {15.0f, 0.75f}, {20.0f, 1.0f}, {30.0f, 1.0f}};
    // The leech and the ship share y 5, so the ship's x is the whole distance between them.
    Creature leech = Spawn(Vector3{0.0f, 5.0f, 0.0f});
    int drops = 0;
    for (const Case& c : cases)
    {
        PlaceAt(*m_Ship.object, Vector3{c.distance, 5.0f, 0.0f});
        Enter(leech);
        ++drops;
        RunFrame();
        ExpectShipSpeedsScaledBy(c.factor, "in the trigger");
        // Leaving does not take a blob back, so the count rises by one with each row, and the rows
        // pass quickly enough for no blob to finish fading.
        EXPECT_EQ(m_Stickers->get_Count(), drops) << "one blob per contact, at " << c.distance;

        Leave(leech);
        RunFrame();
        ExpectShipSpeedsScaledBy(1.0f, "after leaving");
        EXPECT_FALSE(leech.hit->contact);
    }
}

TEST_F(LeechCreatureTest, TheLeechDyingGivesTheShipItsSpeedsBack)
{
    Creature leech = Spawn(Vector3{0.0f, 5.0f, 0.0f});
    // A distance of 2 would give 0.1, so the lower limit of 0.25 applies.
    PlaceAt(*m_Ship.object, Vector3{2.0f, 5.0f, 0.0f});
    Enter(leech);
    RunFrame();
    ExpectShipSpeedsScaledBy(kMinFactor, "slowed");

    // No Leave is called and the ship stays where it is, so the speeds can come back only through
    // the leech's death.
    leech.relay->DieVirtual();
    RunFrame();
    RunFrame();
    ExpectShipSpeedsScaledBy(1.0f, "after the leech died");
    EXPECT_FALSE(m_Creatures->IsSpawned(leech.root));
    EXPECT_EQ(m_Spawner->liveCreatures->get_Count(), 0);
}

TEST_F(LeechCreatureTest, TheDroppedBlobFadesOutAndGoesBackIntoItsPool)
{
    Creature leech = Spawn(Vector3{0.0f, 5.0f, 0.0f});
    Enter(leech);
    // Checked without a frame in between, and asserted because the next line reads the first
    // entry.
    ASSERT_EQ(m_Stickers->get_Count(), 1);
    Transform* blob = m_Stickers->spawnedInstances->get_Item(0);
    auto* renderer = blob->GetComponent<OrvexEngine::SpriteRenderer>();
    EXPECT_FLOAT_EQ(renderer->get_color().g, 0.8f) << "handed out in its fade colour";
    // Sampled before the first frame, because fading lowers the alpha from then on.
    const float handedOutAlpha = renderer->get_color().a;
    RunFrame();
    EXPECT_LT(renderer->get_color().a, handedOutAlpha) << "fading";
    EXPECT_GT(blob->get_localScale().x, 1.0f) << "growing towards its target scale";

    EXPECT_TRUE(RunUntil([&] { return !m_Stickers->IsSpawned(blob); }, 3.0));
    // The blob is switched off, not destroyed, when it goes back to the pool, so its transform can
    // still be read here.
    EXPECT_FALSE(blob->get_gameObject()->get_activeSelf());
}
}
