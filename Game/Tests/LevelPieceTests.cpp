// The level's small pieces: the drifting fragment's lifetime drawn around its last draw, the
// layered armour's break and the part of a hit it passes on, the hit-counted part, and the row
// of random slots with its draw rule and end piece.

#include <cmath>
#include <vector>

#include "Game/Gameplay/Level/CountHolder.h"
#include "Game/Gameplay/Level/HealthRecord.h"
#include "Game/Gameplay/Pieces/DriftingFragment.h"
#include "Game/Gameplay/Pieces/HitCounterPart.h"
#include "Game/Gameplay/Pieces/LayeredArmour.h"
#include "Game/Gameplay/Pieces/RandomSlot.h"
#include "Game/Gameplay/Pieces/RowStarter.h"
#include "Game/Tests/CallRecorder.h"
#include "Game/Tests/PlayPhysicsWorld.h"
#include "Managed/EngineAPI/Components/Collider2D.h"
#include "Managed/EngineAPI/Components/Renderer.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Managed/EngineAPI/Transform.h"
#include "Runtime/CoreServices/Utilities/Rand.h"
#include "Runtime/MeshesRenderers/SpriteRenderer.h"
#include "Runtime/PhysicsIntegration/Physics2D/BoxCollider2D.h"
#include "Tests/Support/LogCapture.h"

namespace
{
using OrvexEngine::Vector3;

// Fixture whose helpers look up the managed side of a native object at each call, so the tests can
// hold plain GameObject references. ColliderOn needs an object that has a Collider2D, as it reads
// the component without a check.
class LevelPieceTest : public PlayPhysicsWorldTest
{
protected:
    static int ChildCount(GameObject& gameObject) { return ManagedObject(gameObject)->get_transform()->get_childCount(); }
    static bool ColliderOn(GameObject& gameObject) { return ManagedObject(gameObject)->GetComponent<OrvexEngine::Collider2D>()->get_enabled(); }
};

TEST_F(LevelPieceTest, AFragmentReusedManyTimesDrawsItsLifetimeDownByAHalfPerReuseOnAverage)
{
    GameObject& chip = MakeGameObject("Chip");
    auto* fragment = Add<Game::DriftingFragment>(chip);
    Frame();
    constexpr int kReuses = 2000;
    // High enough to stay above zero: 2000 reuses take off 1000 on average, which leaves about
    // 500.
    fragment->lifetime = 1500.0f;
    for (int i = 0; i < kReuses; ++i)
        fragment->OnTakenFromPool(nullptr);
    // Each draw is uniform in [-2, +1] about the last: mean -0.5, spread sqrt(3/4) per draw.
    const float sigma = std::sqrt(0.75f * float(kReuses));
    // Sigma is sqrt(1500), about 38.7, so the result may lie some 116 either side of 500.
    EXPECT_NEAR(fragment->lifetime, 1500.0f - 0.5f * float(kReuses), 3.0f * sigma);
    EXPECT_TRUE(fragment->drifting);
    // Still 0.25 after 2000 spawns, so a spawn sets the scale afresh and does not multiply the one
    // it finds.
    EXPECT_FLOAT_EQ(ManagedObject(chip)->get_transform()->get_localScale().x, 0.25f) << "the base scale at every spawn";
}

// Each hit takes one layer, whatever its damage. The hit that takes the last layer passes on its
// damage less the one layer still standing, so a hit of 3 on a single layer costs the core 2 of
// its 10 health.
TEST_F(LevelPieceTest, ThreeArmourLayersHitByOneBreakOnTheThirdHitAndTheCoreLosesOnlyWhatTheLayersDidNotStop)
{
    GameObject& chip = MakePrefab("Chip");
    GameObject& effect = MakePrefab("Break");
    GameObject& shell = MakePrefab("Shell");
    struct Case
    {
        int32_t layers;
        std::vector<float> hits;
        int breakingHit;  // 1-based
        float healthAfter;
    };
    const Case cases[] = {
        {3, {1.0f, 1.0f, 1.0f}, 3, 10.0f},  // 3 - 1 > 0, 2 - 1 > 0, 1 - 1 = 0: nothing left over
        {1, {3.0f}, 1, 8.0f},               // two beyond the layer
        {2, {0.5f, 4.0f}, 2, 7.0f},         // one layer per hit whatever the damage; then 4 - 1
    };
    for (const Case& c : cases)
    {
        // Every case gets a new core and plate, since a broken plate can't be used again; the
        // three prefabs are shared.
        GameObject& core = MakeGameObject("Core");
        AddNative<BoxCollider2D>(core);
        Add<Game::HealthRecord>(core)->health = 10.0f;
        // No field of the armour is given the core here, so the plate's place under it is the link
        // between the two.
        GameObject& plate = MakeGameObject("Plate", &core);
        AddNative<BoxCollider2D>(plate);
        auto* armour = Add<Game::LayeredArmour>(plate);
        armour->layers = c.layers;
        armour->chipPrefab = ManagedObject(chip);
        armour->breakEffectPrefab = ManagedObject(effect);
        armour->shellPrefab = ManagedObject(shell);
        // The core starts out of reach behind its plate. The breaking hit is expected to swap the
        // two colliders: plate off, core on.
        ManagedObject(core)->GetComponent<OrvexEngine::Collider2D>()->set_enabled(false);
        Frame();
        for (size_t hit = 0; hit < c.hits.size(); ++hit)
        {
            // The loop counts hits from 0 and breakingHit from 1, hence the added one.
            const bool breaks = int(hit) + 1 == c.breakingHit;
            armour->TakeHit(c.hits[hit]);
            EXPECT_EQ(ColliderOn(plate), !breaks) << c.layers << " hit " << hit;
            EXPECT_EQ(ColliderOn(core), breaks) << c.layers << " hit " << hit;
        }
        EXPECT_EQ(armour->layers, 0);
        // For three hits on three layers this is 1 + 3 - 1 = 3: the plate and two chips. The
        // breaking hit adds no child to the core, and the plate itself is still counted.
        EXPECT_EQ(ChildCount(core), 1 + c.breakingHit - 1) << "the plate and a chip per hit that left layers";
        EXPECT_FLOAT_EQ(ManagedObject(core)->GetComponent<Game::HealthRecord>()->health, c.healthAfter) << c.layers;
    }
}

// The part's own hits are multiplied by the count its parent holds, 2 * 3 = 6, by the end of the
// first frame. Hits before that frame would be taken from the unscaled number.
TEST_F(LevelPieceTest, AHitCountedPartOfTwoHitsUnderAStrengthOfThreeBreaksOnTheSixthHit)
{
    GameObject& structure = MakeGameObject("Structure");
    Add<Game::CountHolder>(structure)->count = 3;
    Add<GameTest::CallRecorder>(structure);
    GameObject& part = MakeGameObject("Part", &structure);
    auto* counter = Add<Game::HitCounterPart>(part);
    counter->hits = 2.0f;
    // Taken while the part is alive, because the checks below ask this managed reference whether
    // its native object still exists.
    OrvexEngine::GameObject* managedPart = ManagedObject(part);
    Frame();
    EXPECT_FLOAT_EQ(counter->hits, 6.0f);
    // The record is shared by all recorders, so calls noted during setup are dropped before the
    // hits are counted.
    GameTest::RecordedCalls().clear();
    LogCapture quiet;
    for (int hit = 1; hit <= 5; ++hit)
        counter->OnPartHit();
    // Destruction takes effect at the end of a frame, so a frame must pass before the part can be
    // said to have survived five hits.
    Frame();
    EXPECT_TRUE(OrvexEngine::Object::op_Implicit(managedPart));
    EXPECT_TRUE(GameTest::RecordedCalls().empty());
    counter->OnPartHit();
    Frame();
    EXPECT_FALSE(OrvexEngine::Object::op_Implicit(managedPart));
    // The parent is told once, by the sixth hit alone.
    EXPECT_EQ(GameTest::RecordedCalls(), std::vector<std::string>{"OnPartDestroyed"});
}

TEST_F(LevelPieceTest, ASlotNeverRepeatsANeighboursZeroAndRepeatsAnotherIndexOnlyWhenBothDrawsHitIt)
{
    constexpr int kRows = 30000;
    // Seeded so that the counts, and with them the three-sigma check, come out the same on every
    // run.
    GetGlobalRandom().SetSeed(151);
    int zeroRepeats = 0;
    int repeats = 0;
    int afterNonZero = 0;
    for (int row = 0; row < kRows; ++row)
    {
        // The first slot has no neighbour, so kCandidates is passed where the others pass the
        // index drawn before them.
        const int32_t first = Game::RandomSlot::DrawIndex(Game::RandomSlot::kCandidates);
        const int32_t second = Game::RandomSlot::DrawIndex(first);
        const int32_t third = Game::RandomSlot::DrawIndex(second);
        for (int32_t drawn : {first, second, third})
            ASSERT_TRUE(drawn >= 0 && drawn < 6);
        zeroRepeats += (first == 0 && second == 0) || (second == 0 && third == 0) ? 1 : 0;
        // The row's first pair only: the second shares its middle draw, so the two pairs of a
        // row are not independent and would widen the spread past the binomial one.
        afterNonZero += first != 0 ? 1 : 0;
        // Only rows whose first index is not 0 count as trials, because a 0 can't be repeated and
        // would pull the rate below 1/30.
        repeats += first != 0 && first == second ? 1 : 0;
    }
    EXPECT_EQ(zeroRepeats, 0);
    // A pair after a non-zero index repeats it when the first draw hits it (1/6) and so does the
    // draw again (1/5).
    const double expected = double(afterNonZero) / 30.0;
    // The binomial spread sqrt(n * p * (1 - p)) with p = 1/30. Of 30000 rows about 25000 start
    // with a non-zero index, which gives some 833 repeats, a sigma near 28 and a tolerance near
    // 85.
    const double sigma = std::sqrt(double(afterNonZero) * (1.0 / 30.0) * (29.0 / 30.0));
    EXPECT_NEAR(double(repeats), expected, 3.0 * sigma);
}

TEST_F(LevelPieceTest, ARowOfThreeSlotsFillsEachSlotAndPlacesTheEndPieceOneSlotWidthRight)
{
    std::vector<GameObject*> candidates;
    for (int i = 0; i < 6; ++i)
        candidates.push_back(&MakePrefab("Piece"));
    GameObject& endPiece = MakePrefab("End");
    GameObject& row = MakeGameObject("Row");
    std::vector<GameObject*> slots;
    std::vector<Game::RandomSlot*> scripts;
    for (int i = 0; i < 3; ++i)
    {
        GameObject& slot = MakeGameObject("Slot", &row);
        // The slots stand at x = 0, 4 and 8, so the end piece is measured from 8.
        PlaceAt(slot, Vector3{4.0f * float(i), -2.0f, 0.0f});
        // Gives the slot bounds, from which the width is read below.
        AddNative<SpriteRenderer>(slot);
        auto* script = Add<Game::RandomSlot>(slot);
        script->piecePrefabs = System::SZArray<OrvexEngine::GameObject*>::New(6);
        for (int k = 0; k < 6; ++k)
            script->piecePrefabs->Set(k, ManagedObject(*candidates[size_t(k)]));
        slots.push_back(&slot);
        scripts.push_back(script);
    }
    // The slots form a chain: the starter is given the first, each slot names the next, and the
    // last has an end piece instead of a follower.
    scripts[0]->nextSlot = ManagedObject(*slots[1]);
    scripts[1]->nextSlot = ManagedObject(*slots[2]);
    scripts[2]->endPiecePrefab = ManagedObject(endPiece);
    Add<Game::RowStarter>(MakeGameObject("Starter"))->firstSlot = ManagedObject(*slots[0]);
    LogCapture quiet;
    Frames(6);
    for (GameObject* slot : slots)
        EXPECT_EQ(ChildCount(*slot), 1) << "one piece in each slot";
    // The end piece becomes a child of the row, beside the slots, and not of the last slot, whose
    // own child count stays 1.
    EXPECT_EQ(ChildCount(row), 4) << "three slots and the end piece";
    // The slots were added first and hold places 0 to 2, so the end piece is at 3.
    OrvexEngine::Transform* end = ManagedObject(row)->get_transform()->GetChild(3);
    const float width = ManagedObject(*slots[2])->GetComponent<OrvexEngine::Renderer>()->get_bounds().get_size().x;
    EXPECT_FLOAT_EQ(end->get_position().x, 8.0f + width);
    EXPECT_FLOAT_EQ(end->get_position().y, -2.0f);
}

TEST_F(LevelPieceTest, ASlotWithFewerThanSixPiecesLogsTheSceneFaultOnceAndPlacesNothing)
{
    GameObject& slot = MakeGameObject("ShortSlot");
    auto* script = Add<Game::RandomSlot>(slot);
    // Three entries where six are needed. The length alone should stop the slot, so the entries
    // are left unset.
    script->piecePrefabs = System::SZArray<OrvexEngine::GameObject*>::New(3);
    Add<Game::RowStarter>(MakeGameObject("Starter"))->firstSlot = ManagedObject(slot);
    LogCapture log;
    Frames(3);
    // One message over three frames shows that the fault is not logged again each frame.
    EXPECT_EQ(log.Count(), 1u);
    EXPECT_TRUE(log.ContainsSubstring("RandomSlot: fewer than six pieces on ShortSlot"));
    EXPECT_EQ(ChildCount(slot), 0);
}
}  // namespace
