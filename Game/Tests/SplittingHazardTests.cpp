// The splitting hazards, seeded, through 2D physics: the size table, the split of a size-4 rock
// into 32 pieces in all, a powered shot breaking a size-2 rock at once, and what each layer's
// contact costs.

#include <map>
#include <set>

#include "Game/Gameplay/GameNames.h"
#include "Game/Gameplay/Hazards/DamageReceiver.h"
#include "Game/Gameplay/Hazards/HazardHitHandler.h"
#include "Game/Gameplay/Hazards/SplittingHazard.h"
#include "Game/Gameplay/Level/HealthRecord.h"
#include "Game/Gameplay/Ship/PlayerProjectile.h"
#include "Managed/EngineAPI/Components/Sprite.h"
#include "Game/Tests/TargetTestWorld.h"
#include "Managed/EngineAPI/Components/Collider2D.h"
#include "Managed/EngineAPI/Transform.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Runtime/CoreServices/Utilities/Rand.h"
#include "Runtime/MeshesRenderers/SpriteRenderer.h"
#include "Tests/Support/LogCapture.h"
#include "Runtime/PhysicsIntegration/Physics2D/BoxCollider2D.h"
#include "Runtime/PhysicsIntegration/Physics2D/CircleCollider2D.h"
#include "Runtime/PhysicsIntegration/Physics2D/Rigidbody2D.h"

namespace
{
using OrvexEngine::Vector3;

// Builds one hazard prefab with its health, splitting, damage and contact scripts. Tests spawn it
// from the rubble pool at a chosen size, hurt it through its receiver or through contacts, and
// count what the rubble, smoke and effect pools then hold.
class SplittingHazardTest : public TargetWorldTest
{
protected:
    void SetUp() override
    {
        // Must come first, since the lines below use the effect prefab without making it.
        TargetWorldTest::SetUp();
        GetGlobalRandom().SetSeed(120);
        m_HazardPrefab = &MakePrefab("Hazard");
        // Without gravity a rock stays where it is spawned until something pushes it.
        AddNative<Rigidbody2D>(*m_HazardPrefab).SetGravityScale(0.0f);
        AddNative<CircleCollider2D>(*m_HazardPrefab);
        AddNative<SpriteRenderer>(*m_HazardPrefab);
        auto* record = Add<Game::HealthRecord>(*m_HazardPrefab);
        auto* hazard = Add<Game::SplittingHazard>(*m_HazardPrefab);
        hazard->health = record;
        hazard->breakEffect = TransformOf(*m_EffectPrefab);
        // One entry for each of the four sizes; the pictures themselves don't matter here and are
        // left null.
        for (int i = 0; i < 4; ++i)
            hazard->sprites->Add(nullptr);
        auto* receiver = Add<Game::DamageReceiver>(*m_HazardPrefab);
        // The receiver and the hazard share one record, so damage is taken from the very health
        // that the size has set.
        receiver->health = record;
        receiver->hazard = hazard;
        Add<Game::HazardHitHandler>(*m_HazardPrefab)->hitEffect = TransformOf(*m_EffectPrefab);
    }
    // The size is set before the frame that runs the start-up, so the hazard returned has both its
    // size and its own transform recorded.
    Game::SplittingHazard* SpawnHazard(int32_t size, Vector3 at = Vector3{0.0f, 0.0f, 0.0f})
    {
        Transform* spawned = m_Rubble->Spawn(TransformOf(*m_HazardPrefab), at, OrvexEngine::Quaternion::get_identity());
        auto* hazard = spawned->GetComponent<Game::SplittingHazard>();
        hazard->SetSize(size);
        Frame();
        return hazard;
    }
    static float HealthOf(Game::SplittingHazard* hazard) { return hazard->GetComponent<Game::HealthRecord>()->health; }
    static Game::DamageReceiver* ReceiverOf(Game::SplittingHazard* hazard) { return hazard->GetComponent<Game::DamageReceiver>(); }
    // Returns a copy of the pool's present content. Breaking a rock takes it out of the pool and
    // adds its pieces, which would disturb a loop over the pool itself.
    std::vector<Game::SplittingHazard*> ActiveHazards()
    {
        std::vector<Game::SplittingHazard*> active;
        for (int32_t i = 0; i < m_Rubble->get_Count(); ++i)
            active.push_back(m_Rubble->get_Item(i)->GetComponent<Game::SplittingHazard>());
        return active;
    }

    GameObject* m_HazardPrefab = nullptr;
};

TEST_F(SplittingHazardTest, TheSizeSetsScaleHealthRadiusAndAWholeDegreeTurn)
{
    struct Case
    {
        int32_t size;
        float scale;
        float health;
        float radius;
    };
    // The scale is the size plus 2. Health and radius follow no such rule, and sizes 2 and 3 share
    // the radius 0.9, so each value is listed.
    for (const Case& c : {Case{1, 3.0f, 2.0f, 0.5f}, Case{2, 4.0f, 4.0f, 0.9f}, Case{3, 5.0f, 7.0f, 0.9f}, Case{4, 6.0f, 10.0f, 1.22f}})
    {
        Game::SplittingHazard* hazard = SpawnHazard(c.size);
        EXPECT_EQ(hazard->get_transform()->get_localScale().y, c.scale) << c.size;
        EXPECT_EQ(HealthOf(hazard), c.health) << c.size;
        EXPECT_FLOAT_EQ(hazard->GetComponent<OrvexEngine::CircleCollider2D>()->get_radius(), c.radius) << c.size;
        const Vector3 euler = hazard->get_transform()->get_eulerAngles();
        // The turn is read back from a rotation, so a whole degree may come out slightly off.
        EXPECT_NEAR(euler.z, std::round(euler.z), 1e-3f) << c.size;
        EXPECT_EQ(hazard->self, hazard->get_transform());
    }
}

TEST_F(SplittingHazardTest, ASize4HazardEndsAs32PiecesThatFlyApart)
{
    SpawnHazard(4);
    std::set<Transform*> seen;
    std::map<int32_t, int> piecesBySize;
    // One round for each size from 4 down to 1. The rock breaks into 2 of size 3, these into 3
    // each, or 6 of size 2, and those into 4 each, or 24 of size 1: 2 + 6 + 24 = 32 pieces. Size 1
    // leaves nothing behind.
    for (int round = 0; round < 4; ++round)
    {
        for (Game::SplittingHazard* hazard : ActiveHazards())
        {
            // Round 0 sees only the rock it began with, which is remembered but not counted as a
            // piece.
            if (seen.insert(hazard->get_transform()).second && round > 0)
                ++piecesBySize[hazard->size];
        }
        // The list is taken before any rock is hit, so pieces born in this round wait for the next
        // one. The damage of 100 is above the highest health, 10, and breaks each rock in one
        // blow.
        for (Game::SplittingHazard* hazard : ActiveHazards())
            ReceiverOf(hazard)->TakeDamage(100);
        Frame();
    }
    EXPECT_EQ(piecesBySize[3], 2);
    EXPECT_EQ(piecesBySize[2], 6);
    EXPECT_EQ(piecesBySize[1], 24);
    EXPECT_EQ(m_Rubble->get_Count(), 0);
    // The 32 pieces and the first rock.
    EXPECT_EQ(m_Smoke->get_Count(), 33) << "one break effect per rock";
}

TEST_F(SplittingHazardTest, PiecesStartAtTheBrokenRockAndAreDrivenApart)
{
    Game::SplittingHazard* hazard = SpawnHazard(3, Vector3{5.0f, 2.0f, 0.0f});
    // Exactly the health of size 3, so a rock breaks when its health reaches 0 and not only below
    // it.
    ReceiverOf(hazard)->TakeDamage(7);
    ASSERT_EQ(m_Rubble->get_Count(), 3);
    for (Game::SplittingHazard* piece : ActiveHazards())
    {
        EXPECT_EQ(piece->size, 2);
        EXPECT_EQ(HealthOf(piece), 4.0f);
        // No frame has run since the break, so physics hasn't moved the pieces yet.
        EXPECT_EQ(piece->get_transform()->get_position().x, 5.0f);
    }
    Frames(3);
    // Sums the distances from the place of the break; pieces still lying on one another there
    // would give 0.
    float spread = 0.0f;
    for (Game::SplittingHazard* piece : ActiveHazards())
        spread += std::abs(piece->get_transform()->get_position().x - 5.0f) + std::abs(piece->get_transform()->get_position().y - 2.0f);
    EXPECT_GT(spread, 0.0f);
}

TEST_F(SplittingHazardTest, APowerFourShotBreaksASize2HazardAtOnceIntoFourEvenBeforeItsStartUp)
{
    // A size-2 rock has a health of 4, which the shot's power of 4 uses up in one hit.
    Game::SplittingHazard* hazard = SpawnHazard(2, Vector3{0.0f, 10.0f, 0.0f});
    // A player shot's trigger, held inactive so that it neither flies nor counts its own hits.
    GameObject& shot = MakeGameObject("PowerShot");
    shot.SetActive(false);
    shot.SetLayer(Game::Names::kPlayerShotLayer);
    PlaceAt(shot, Vector3{0.5f, 10.0f, 0.0f});
    AddNative<CircleCollider2D>(shot).SetIsTrigger(true);
    Add<Game::PlayerProjectile>(shot)->power = 4;
    // As a rock hit in the physics step before its start-up has run: no receiver found yet.
    hazard->GetComponent<Game::HazardHitHandler>()->receiver = nullptr;
    // Called directly because the inactive shot makes no contact of its own in the physics step.
    hazard->GetComponent<Game::HazardHitHandler>()->OnTriggerEnter2D(
        GameTest::Managed<OrvexEngine::Collider2D>(shot.FindComponentDerivedFrom(CircleCollider2D::kClassID)));
    EXPECT_FALSE(hazard->get_gameObject()->get_activeSelf());
    EXPECT_EQ(m_Rubble->get_Count(), 4);
    for (Game::SplittingHazard* piece : ActiveHazards())
        EXPECT_EQ(piece->size, 1);
    ASSERT_EQ(m_Effects->get_Count(), 1) << "the trigger's hit effect";
    // The effect appears at the shot's x of 0.5, not at the rock's 0. Break effects go to the
    // smoke pool, so they don't add to this count.
    EXPECT_EQ(m_Effects->get_Item(0)->get_position().x, 0.5f);
}

// A hazard placed in the scene (no pool spawned it) and broken before its start-up has run: its
// pieces still come from the rubble pool, and it leaves the play without a pool fault.
TEST_F(SplittingHazardTest, AHazardPlacedInTheSceneAndBrokenBeforeItsStartUpSplitsAndLeavesThePlay)
{
    auto* placed = xelcor::CastClass<OrvexEngine::GameObject>(OrvexEngine::Object::Instantiate(
        ManagedObject(*m_HazardPrefab), Vector3{0.0f, 30.0f, 0.0f}, OrvexEngine::Quaternion::get_identity()));
    auto* hazard = placed->GetComponent<Game::SplittingHazard>();
    hazard->SetSize(2);
    // No frame may run between the copy's creation and the blow, or the start-up would fill this
    // field and the case would be lost.
    ASSERT_EQ(hazard->self, nullptr) << "no start-up yet";
    LogCapture log;
    ReceiverOf(hazard)->TakeDamage(100.0f);
    EXPECT_FALSE(placed->get_activeSelf());
    EXPECT_EQ(m_Rubble->get_Count(), 4);
    // The message after the check is evaluated only when it fails, so front() isn't called on an
    // empty list.
    EXPECT_TRUE(log.ErrorMessages().empty()) << log.ErrorMessages().front();
}

TEST_F(SplittingHazardTest, EachContactLayerCostsOneAndOnlyShotsShowAnEffect)
{
    struct Case
    {
        uint32_t layer;
        const char* tag;
        float healthAfter;
        int effects;
        bool shotTakenBack;
    };
    // Each row starts from the 10 health of size 4. The ship's layer costs nothing and shows no
    // effect, and only the tagged player shot goes back to its pool.
    const Case cases[] = {{Game::Names::kContactHazardLayer, nullptr, 9.0f, 0, false},
                          {Game::Names::kPlayerShotLayer, Game::Names::kShotTag, 9.0f, 1, true},
                          {Game::Names::kCreatureShotLayer, nullptr, 9.0f, 1, false},
                          {Game::Names::kShipLayer, nullptr, 10.0f, 0, false}};
    float x = 0.0f;
    for (const Case& c : cases)
    {
        // Rocks of earlier rows stay in the world, so each row is set 40 further on, out of their
        // reach.
        x += 40.0f;
        // Effects of earlier rows remain in the pool, so only the increase belongs to this row.
        const int effectsBefore = m_Effects->get_Count();
        Game::SplittingHazard* hazard = SpawnHazard(4, Vector3{x, 0.0f, 0.0f});
        GameObject* other = nullptr;
        if (c.tag != nullptr)
        {
            // This shot is spawned from the shot pool rather than simply made, so that its return
            // can be seen in the pool's count.
            GameObject& shotPrefab = MakePrefab("PooledShot");
            shotPrefab.SetLayer(c.layer);
            ManagedObject(shotPrefab)->set_tag(System::String::FromUtf8(c.tag));
            AddNative<BoxCollider2D>(shotPrefab).SetSize(Vector2f(6.0f, 4.0f));
            Transform* shot = m_Shots->Spawn(TransformOf(shotPrefab), Vector3{x, 0.0f, 0.0f}, OrvexEngine::Quaternion::get_identity());
            // Finds the native object behind the managed one by its instance ID, so both branches
            // leave the same kind of pointer.
            other = static_cast<GameObject*>(Object::IDToPointer(shot->get_gameObject()->GetInstanceID()));
        }
        else
            other = &MakeBody("Other", Vector3{x, 0.0f, 0.0f}, c.layer, false);
        Frames(2);
        EXPECT_EQ(HealthOf(hazard), c.healthAfter) << c.layer;
        EXPECT_EQ(m_Effects->get_Count() - effectsBefore, c.effects) << c.layer;
        // Where no health was lost, as with the ship, the last collision object isn't checked.
        if (c.healthAfter < 10.0f)
            EXPECT_EQ(hazard->GetComponent<Game::HazardHitHandler>()->lastCollisionObject, ManagedObject(*other)) << c.layer;
        if (c.tag != nullptr)
            EXPECT_EQ(m_Shots->get_Count(), c.shotTakenBack ? 0 : 1) << c.layer;
    }
}
}
