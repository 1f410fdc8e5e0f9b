// The level's spawners: the timed burst's four releases, its notice and its completion of the
// level at each spawn, the rubble scatter's count, places and sizes, the decoration scatter's
// count, placement and the special wave mode, and the fade cycler's choice without repeats.

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "Game/FrontEnd/GameDataManager.h"
#include "Game/Gameplay/Effects/SpriteTintFader.h"
#include "Game/Gameplay/GameNames.h"
#include "Game/Gameplay/Level/LevelController.h"
#include "Game/Gameplay/Spawners/DecorationScatter.h"
#include "Game/Gameplay/Spawners/RandomFadeCycler.h"
#include "Game/Gameplay/Spawners/RubbleScatter.h"
#include "Game/Gameplay/Spawners/TimedBurst.h"
#include "Game/Tests/CallRecorder.h"
#include "Game/Tests/LevelStandIns.h"
#include "Game/Tests/LevelTestWorld.h"
#include "Managed/EngineAPI/Components/Renderer.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Managed/EngineAPI/Transform.h"
#include "Runtime/MeshesRenderers/SpriteRenderer.h"
#include "Tests/Support/LogCapture.h"

namespace
{
using OrvexEngine::Color;
using OrvexEngine::Vector3;

// Adds inactive prefabs to the level's test world. The tests configure a spawner, let it run and
// then read the results from the pools, the parent's children or the recorded calls.
class SpawnerTest : public LevelWorldTest
{
protected:
    // Active itself under an inactive holder: its copies are active and it runs nothing.
    GameObject& MakePrefab(const char* name)
    {
        // The holder is made on first use and shared by all prefabs of one test.
        if (m_Prefabs == nullptr)
        {
            m_Prefabs = &MakeGameObject("Prefabs");
            m_Prefabs->SetActive(false);
        }
        return MakeGameObject(name, m_Prefabs);
    }

    static OrvexEngine::GameObject* ManagedObject(GameObject& gameObject) { return GameTest::Managed<OrvexEngine::GameObject>(&gameObject); }

    GameObject* m_Prefabs = nullptr;
};

TEST_F(SpawnerTest, EachSpawnedTimedBurstReleasesFourEffectsFlashesTheNoticeThenCompletesTheLevelAndReturns)
{
    MakeController(MakeCreaturePrefab("Drifter"));
    // The controller's wake meets far more of a level than is here; the notice's flash needs
    // only these two.
    LogCapture quiet;
    WakeController();
    GameObject& notice = MakeGameObject("Notice");
    notice.SetActive(false);
    m_Level->noticeObject = ManagedObject(notice);
    m_Level->soundEffects = m_Sound;
    SpawnPool* objects = MakePool(Game::Names::kObjectsPool);
    GameObject& prefab = MakePrefab("Burst");
    auto* settings = Add<Game::TimedBurst>(prefab);
    // Three steps follow the release made at the spawn itself, which gives the four effects
    // counted below.
    EXPECT_EQ(settings->steps, 3);
    settings->firstDelay = 0.5f;
    settings->prefab = ManagedObject(MakePrefab("Spark"));
    const Vector3 place{1.0f, 2.0f, 0.0f};
    // The second round shows that a spawn after the first burst has gone back runs the whole
    // sequence again.
    for (int spawn = 1; spawn <= 2; ++spawn)
    {
        // Cleared so that the wait at the end of the second round can't be met by the completion
        // of the first.
        m_Level->completionConfirmed = false;
        Transform* burst = objects->Spawn(ManagedObject(prefab)->get_transform(), place, OrvexEngine::Quaternion::get_identity());
        auto* timed = burst->GetComponent<Game::TimedBurst>();
        EXPECT_TRUE(timed->interval >= 0.05f && timed->interval <= 0.1f) << timed->interval;
        // No frame has run since the spawn, so this effect and the notice must come from the spawn
        // itself.
        EXPECT_EQ(m_Effects->get_Count(), 1) << "the first at once";
        EXPECT_TRUE(notice.IsActive());
        // The result of the wait is checked indirectly: if the notice stayed on for the whole
        // second, the 0.5 s delay would have ended, and the count below would no longer be 1.
        RunUntil([&] { return !notice.IsActive(); }, 1.0);
        EXPECT_EQ(m_Effects->get_Count(), 1) << "the notice goes 0.125 s before the first delay ends";
        // The burst going inactive is the sign that it has returned, and by then all its releases
        // must have been made.
        ASSERT_TRUE(RunUntil([&] { return !burst->get_gameObject()->get_activeSelf(); }, 2.0));
        ASSERT_EQ(m_Effects->get_Count(), 4) << spawn;
        for (int32_t i = 0; i < 4; ++i)
        {
            // The first two effects appear exactly at the burst. The others may lie up to 8 across
            // and 4 up or down from it: around x 1 and y 2 that is -7 to 9 and -2 to 6.
            const Vector3 at = m_Effects->get_Item(i)->get_position();
            if (i < 2)
                EXPECT_TRUE(Vector3::op_Equality(at, place)) << i;
            else
                EXPECT_TRUE(at.x >= -7.0f && at.x <= 9.0f && at.y >= -2.0f && at.y <= 6.0f && at.z == 0.0f) << i;
        }
        EXPECT_TRUE(RunUntil([&] { return m_Level->completionConfirmed; }, 3.0)) << "the level's settled completion ran";
        // The counts of 1 and 4 are totals of the pool, so the next round has to begin with it
        // empty.
        m_Effects->DespawnAll();
    }
}

TEST_F(SpawnerTest, TheRubbleScatterSpreadsFiveToFourteenSizedPiecesAcrossItsWidthAtWholeHeights)
{
    SpawnPool* rubble = MakePool(Game::Names::kRubblePool);
    GameObject& prefab = MakePrefab("Rubble");
    Add<GameTest::RubbleStandIn>(prefab);
    GameObject& holder = MakeGameObject("Scatter");
    // Kept inactive until the width and the prefab are set, so that the script doesn't wake with
    // its fields unset.
    holder.SetActive(false);
    auto* scatter = Add<Game::RubbleScatter>(holder);
    scatter->width = 20.0f;
    scatter->prefab = ManagedObject(prefab)->get_transform();
    holder.SetActive(true);
    std::set<int32_t> counts;
    std::set<std::string> sizes;
    // Start is called directly, again and again, to sample the random ranges. With ten possible
    // counts drawn evenly, the chance that 200 runs miss a given one is 0.9 to the power of 200,
    // less than one in a billion.
    for (int run = 0; run < 200; ++run)
    {
        // The calls are recorded outside the scatter, so they are cleared for the size check to
        // count this run alone.
        GameTest::RecordedCalls().clear();
        scatter->Start();
        counts.insert(scatter->count);
        ASSERT_EQ(rubble->get_Count(), scatter->count);
        ASSERT_EQ(GameTest::RecordedCalls().size(), size_t(scatter->count)) << "each piece sized";
        sizes.insert(GameTest::RecordedCalls().begin(), GameTest::RecordedCalls().end());
        for (int32_t i = 0; i < rubble->get_Count(); ++i)
        {
            const Vector3 at = rubble->get_Item(i)->get_position();
            // A width of 20 reaches 10 to each side of the centre. Casting the height to int and
            // back changes it unless it is whole, so 7.5 would become 7 and fail.
            ASSERT_TRUE(at.x >= -10.0f && at.x <= 10.0f && at.y >= 5.0f && at.y <= 19.0f && at.y == float(int(at.y)) && at.z == 0.0f)
                << at.x << " " << at.y;
        }
        // Without this the pool would still hold the last run's pieces, and its count would exceed
        // that of the next run.
        rubble->DespawnAll();
    }
    // The set is sorted, so its first and last entries are the lowest and highest counts seen.
    EXPECT_EQ(*counts.begin(), 5);
    EXPECT_EQ(*counts.rbegin(), 14);
    EXPECT_EQ(sizes, (std::set<std::string>{"SetSize 1", "SetSize 2", "SetSize 3", "SetSize 4"}));
}

TEST_F(SpawnerTest, TheDecorationScatterPlacesCountPlusOneTintedTiltedDecorationsOutsideTheSpecialWaveMode)
{
    struct Case
    {
        int32_t count;
        bool specialWaveMode;
        int32_t placed;
    };
    GameObject& rock = MakePrefab("Rock");
    GameObject& plant = MakePrefab("Plant");
    for (GameObject* decoration : {&rock, &plant})
    {
        GameTest::AddNative<SpriteRenderer>(*decoration);
        ManagedObject(*decoration)->get_transform()->set_localScale(Vector3{2.0f, 2.0f, 1.0f});
    }
    const Color tint{0.5f, 0.6f, 0.7f, 1.0f};
    // One more than the count is placed: 0 gives 1, 4 gives 5, and -1 gives none. The last row
    // repeats the 4 with the mode on, so only the mode can account for the missing decorations.
    for (const Case c : {Case{0, false, 1}, Case{4, false, 5}, Case{-1, false, 0}, Case{4, true, 0}})
    {
        m_Data->specialWaveMode = c.specialWaveMode;
        // Each row has its own parent, so the children counted below are from that row alone.
        GameObject& strip = MakeGameObject("Strip");
        // The strip lies away from the origin so that local and world places differ: a local x of
        // -15 to 15 is 85 to 115 in the world.
        ManagedObject(strip)->get_transform()->set_position(Vector3{100.0f, 0.0f, 0.0f});
        GameObject& holder = MakeGameObject("Scatter");
        holder.SetActive(false);
        auto* scatter = Add<Game::DecorationScatter>(holder);
        scatter->width = 30.0f;
        scatter->count = c.count;
        scatter->tint = tint;
        scatter->parent = ManagedObject(strip)->get_transform();
        scatter->prefabs->Add(ManagedObject(rock));
        scatter->prefabs->Add(ManagedObject(plant));
        holder.SetActive(true);
        // The placing needs this frame after the holder is switched on; the children are read only
        // afterwards.
        RunFrame();
        Transform* parent = ManagedObject(strip)->get_transform();
        ASSERT_EQ(parent->get_childCount(), c.placed) << c.count << " " << c.specialWaveMode;
        for (int32_t i = 0; i < parent->get_childCount(); ++i)
        {
            Transform* placed = parent->GetChild(i);
            const Vector3 scale = placed->get_localScale();
            EXPECT_TRUE(scale.x >= 0.5f && scale.x <= 1.0f) << scale.x;
            EXPECT_FLOAT_EQ(scale.y, 2.25f);
            EXPECT_FLOAT_EQ(scale.z, 1.0f);
            const float tilt = placed->get_eulerAngles().z;
            // Angles are read back as 0 to 360, so a tilt of -10 degrees comes out as 350. The
            // range of -30 to 0 therefore becomes 330 to 360, or about 0 at its upper end, with
            // 0.01 allowed for rounding.
            EXPECT_TRUE((tilt >= 329.99f && tilt <= 360.0f) || tilt <= 0.01f) << tilt;
            const Vector3 local = placed->get_localPosition();
            EXPECT_TRUE(local.x >= -15.0f && local.x <= 15.0f) << local.x;
            EXPECT_FLOAT_EQ(local.y, -3.0f);
            EXPECT_FLOAT_EQ(local.z, -35.0f);
            auto* sprite = placed->GetComponent<OrvexEngine::SpriteRenderer>();
            EXPECT_TRUE(Color::op_Equality(sprite->get_color(), tint));
            EXPECT_EQ(sprite->get_sortingOrder(), 3);
        }
    }
}

class FadeCyclerTest : public SpawnerTest
{
protected:
    // Fills the cycler while it is asleep, then wakes it and runs one frame. The first choice has
    // been made when this returns, so a test can read it at once.
    Game::RandomFadeCycler* MakeCycler(int32_t candidates, int32_t chosenCount)
    {
        GameObject& holder = MakeGameObject("Cycler");
        holder.SetActive(false);
        auto* cycler = Add<Game::RandomFadeCycler>(holder);
        cycler->candidates = Game::RandomFadeCycler::FaderList::New();
        for (int32_t i = 0; i < candidates; ++i)
        {
            GameObject& star = MakeGameObject(("Star" + std::to_string(i)).c_str());
            auto* fader = Add<Game::SpriteTintFader>(star);
            fader->sprite = GameTest::Managed<OrvexEngine::SpriteRenderer>(&GameTest::AddNative<SpriteRenderer>(star));
            fader->fadeSpeed = 5.0f;
            cycler->candidates->Add(fader);
        }
        cycler->chosenCount = chosenCount;
        cycler->cycleInterval = 1.0f;
        holder.SetActive(true);
        RunFrame();
        return cycler;
    }

    // Returns a copy, so a choice can be kept and compared after the next cycle has changed the
    // cycler's own list.
    static std::vector<Game::SpriteTintFader*> Chosen(Game::RandomFadeCycler* cycler)
    {
        std::vector<Game::SpriteTintFader*> chosen;
        for (int32_t i = 0; i < cycler->chosen->get_Count(); ++i)
            chosen.push_back(cycler->chosen->get_Item(i));
        return chosen;
    }
};

TEST_F(FadeCyclerTest, ACycleNeverChoosesOneMarkerTwiceButMayChooseOneOfTheLastCycleAgain)
{
    Game::RandomFadeCycler* cycler = MakeCycler(5, 3);
    int repeatsOfTheLast = 0;
    std::vector<Game::SpriteTintFader*> last = Chosen(cycler);
    for (int cycle = 0; cycle < 300; ++cycle)
    {
        cycler->Cycle();
        std::vector<Game::SpriteTintFader*> chosen = Chosen(cycler);
        ASSERT_EQ(chosen.size(), 3u);
        ASSERT_EQ(std::set<Game::SpriteTintFader*>(chosen.begin(), chosen.end()).size(), 3u) << "cycle " << cycle;
        // Overlap with the last choice is certain here: two choices of 3 out of 5 share at least 3
        // + 3 - 5 = 1 marker. Had the last three been barred, only two would be left for three
        // places.
        for (Game::SpriteTintFader* marker : chosen)
            repeatsOfTheLast += std::count(last.begin(), last.end(), marker) > 0 ? 1 : 0;
        last = chosen;
    }
    EXPECT_GT(repeatsOfTheLast, 0);
}

TEST_F(FadeCyclerTest, TheChoiceIsLitTheLastOneDimmedAndANewCycleComesAfterTheInterval)
{
    Game::RandomFadeCycler* cycler = MakeCycler(4, 1);
    Game::SpriteTintFader* first = Chosen(cycler).front();
    EXPECT_TRUE(Color::op_Equality(first->targetColor, first->litColor));
    const float started = cycler->lastCycleTime;
    // The two loops lie on either side of the 1 s interval. At 60 frames a second, 50 frames take
    // 0.83 s and 65 take 1.08 s; a much different frame time would need other counts.
    for (int frame = 0; frame < 50; ++frame)
        RunFrame();
    EXPECT_FLOAT_EQ(cycler->lastCycleTime, started) << "not before a second";
    for (int frame = 0; frame < 15; ++frame)
        RunFrame();
    EXPECT_GT(cycler->lastCycleTime, started);
    Game::SpriteTintFader* second = Chosen(cycler).front();
    // One of four is drawn afresh, so the same marker may come again and stay lit. The dimming can
    // be checked only when the choice has moved.
    if (second != first)
        EXPECT_TRUE(Color::op_Equality(first->targetColor, first->dimColor));
}

TEST_F(FadeCyclerTest, AChosenCountAboveTheCandidatesIsLoweredToThemWithAWarningInsteadOfDrawingForever)
{
    // Has to exist before the cycler is made, because the warning comes while MakeCycler wakes it
    // and runs its first frame.
    LogCapture log;
    Game::RandomFadeCycler* cycler = MakeCycler(5, 7);
    EXPECT_EQ(cycler->chosenCount, 5);
    EXPECT_EQ(Chosen(cycler).size(), 5u);
    EXPECT_TRUE(log.Contains(std::string(Game::Names::kChosenCountClampedLog) + "5", kLogTypeWarning));
    EXPECT_EQ(cycler->PickUnchosen(), nullptr) << "every candidate is chosen";
    cycler->Cycle();
    // The lowered count of 5 was stored, so the second cycle finds nothing to lower and the
    // warning isn't repeated.
    EXPECT_EQ(log.CountOf(std::string(Game::Names::kChosenCountClampedLog) + "5"), 1u);
}
}  // namespace
