// The spawn weight table: draws from 0 to 100 mapped through the weights, the pick that a draw
// no weight covers repeats, the sources BuildWeights takes for a difficulty, and the log of
// weights that do not make 100.

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "Game/FrontEnd/GameDataManager.h"
#include "Game/Gameplay/Creatures/SpawnWeightTable.h"
#include "Game/Gameplay/GameNames.h"
#include "Game/Gameplay/Level/LevelLayout.h"
#include "Game/Tests/GameTestWorld.h"
#include "Managed/EngineAPI/Transform.h"
#include "Runtime/CoreServices/Utilities/Rand.h"
#include "Tests/Support/LogCapture.h"

namespace
{
using Game::SpawnWeightTable;

// An expectation returns this when the previous pick should come again. It differs from the -2 of
// IndexOf, so an unknown pick can't pass for a repeat.
constexpr int kRepeat = -1;
// About 30 draws for each of the 101 values if they come evenly, enough for the check that none
// was missed.
constexpr int kDraws = 3000;

class SpawnWeightTableTest : public GameWorldTest
{
protected:
    // Forgets the prefabs of the table before, so IndexOf knows only those of the newest table.
    // The weights are added as given and need not match the prefabs in number.
    SpawnWeightTable* MakeTable(int prefabCount, const std::vector<int32_t>& weights)
    {
        GameObject& holder = MakeGameObject("Table");
        auto* table = Add<SpawnWeightTable>(holder);
        m_Prefabs.clear();
        for (int i = 0; i < prefabCount; ++i)
        {
            GameObject& prefab = MakeGameObject(("Prefab" + std::to_string(i)).c_str());
            m_Prefabs.push_back(GameTest::Managed<OrvexEngine::Transform>(prefab.GetTransform()));
            table->prefabs->Add(m_Prefabs.back());
        }
        for (int32_t weight : weights)
            table->weights->Add(weight);
        return table;
    }
    // A null pick or a prefab of an earlier table gives -2, which equals no expected index and so
    // fails the comparison.
    int IndexOf(OrvexEngine::Transform* pick) const
    {
        for (size_t i = 0; i < m_Prefabs.size(); ++i)
            if (m_Prefabs[i] == pick)
                return int(i);
        return -2;
    }

    std::vector<OrvexEngine::Transform*> m_Prefabs;
};

// A table and the prefab each draw picks (kRepeat: the previous pick, the second prefab or the
// only one at first).
struct ChoiceCase
{
    const char* name;
    int prefabCount;
    std::vector<int32_t> weights;
    std::function<int(int draw)> expected;
    int firstFallback;
};

TEST_F(SpawnWeightTableTest, EveryDrawPicksThePrefabWhoseWeightCoversItOrRepeatsThePreviousPick)
{
    // The weights are laid end to end with the upper end left out: 30/30/40 ends at 30, 60 and
    // 100, so a draw of 59 picks index 1, 60 picks index 2, and 100 falls outside and repeats.
    // With 50/-20/70 the third range begins at 50 - 20 = 30 and overlaps the first, and draws 30
    // to 49 are expected to go to the later prefab.
    const ChoiceCase cases[] = {
        {"30/30/40", 3, {30, 30, 40}, [](int d) { return d < 30 ? 0 : d < 60 ? 1 : d < 100 ? 2 : kRepeat; }, 1},
        {"no weights", 3, {}, [](int) { return kRepeat; }, 1},
        {"a zero weight", 3, {50, 0, 50}, [](int d) { return d < 50 ? 0 : d < 100 ? 2 : kRepeat; }, 1},
        {"overlap of a negative weight", 3, {50, -20, 70}, [](int d) { return d < 30 ? 0 : d < 100 ? 2 : kRepeat; }, 1},
        {"one prefab, no weights", 1, {}, [](int) { return kRepeat; }, 0},
        {"short of 100", 2, {10, 20}, [](int d) { return d < 10 ? 0 : d < 30 ? 1 : kRepeat; }, 1},
    };
    for (const ChoiceCase& c : cases)
    {
        // Each row starts from the same random state, so a failure in it comes back on the next
        // run.
        GetGlobalRandom().SetSeed(17);
        SpawnWeightTable* table = MakeTable(c.prefabCount, c.weights);
        int previous = c.firstFallback;
        std::vector<bool> seen(101, false);
        for (int i = 0; i < kDraws; ++i)
        {
            const int picked = IndexOf(table->ChoosePrefab());
            const int draw = table->lastDraw;
            ASSERT_GE(draw, 0) << c.name;
            ASSERT_LE(draw, 100) << c.name;
            seen[size_t(draw)] = true;
            const int expected = c.expected(draw) == kRepeat ? previous : c.expected(draw);
            ASSERT_EQ(picked, expected) << c.name << ", call " << i << ", draw " << draw;
            // A repeat follows the actual last pick, not the first fallback: with 10/20, a draw of
            // 5 and then one of 30 give index 0 twice.
            previous = picked;
        }
        EXPECT_EQ(std::count(seen.begin(), seen.end(), true), 101) << c.name << ": every draw from 0 to 100 came";
    }
}

TEST_F(SpawnWeightTableTest, TheFirstDrawOf100GivesTheSecondPrefab)
{
    // Seeds until the first draw is 100, so the fallback itself is seen on a first call.
    for (uint32_t seed = 1; seed < 5000; ++seed)
    {
        GetGlobalRandom().SetSeed(seed);
        // A new table for each seed, since the fallback to the second prefab shows only while
        // there is no previous pick.
        SpawnWeightTable* table = MakeTable(3, {30, 30, 40});
        OrvexEngine::Transform* pick = table->ChoosePrefab();
        if (table->lastDraw != 100)
            continue;
        EXPECT_EQ(pick, m_Prefabs[1]);
        return;
    }
    FAIL() << "no seed drew 100 first";
}

TEST_F(SpawnWeightTableTest, BuildWeightsTakesTheListOfTheDifficultyAndLogsASumOtherThan100)
{
    GameObject& data = MakeGameObject(Game::Names::kGameDataObject);
    auto* gameData = Add<Game::GameDataManager>(data);
    // The 7 must be gone after the first build; were the new list added to the old one, the first
    // row would read 7, 100.
    SpawnWeightTable* table = MakeTable(2, {7});
    table->weightsDifficulty1->Add(100);
    table->weightsDifficulty2->Add(40);
    table->weightsDifficulty2->Add(60);
    table->weightsDifficulty3->Add(90);
    table->customWeights->Add(1);
    auto* layout = Add<Game::LevelLayout>(MakeGameObject("Layout"));
    table->modeSwitch = layout;
    table->modeOneWeights->Add(100);
    table->modeOneAltWeights->Add(50);
    table->modeOneAltWeights->Add(50);
    table->modeOneAltWeights->Add(0);

    struct Case
    {
        const char* name;
        bool difficultyFlag;
        float difficultyValue;
        int32_t levelNumber;
        int32_t mode;
        bool custom;
        bool switchSet;
        std::vector<int32_t> weights;
        bool logged;
    };
    // The rows share one table, so their order matters. The values 2.5 and 6 belong to no list, so
    // the 90 left by the row before stays, and its sum is logged again. Without the flag the level
    // number decides, and the 9 of the first row is ignored.
    const Case cases[] = {
        {"level 0", false, 9.0f, 0, 2, false, false, {100}, false},
        {"level 2", false, 0.0f, 2, 2, false, false, {40, 60}, false},
        {"difficulty 3", true, 3.0f, 1, 2, false, false, {90}, true},
        {"difficulty 2.5 keeps the weights", true, 2.5f, 1, 2, false, false, {90}, true},
        {"difficulty 6 keeps the weights", true, 6.0f, 1, 2, false, false, {90}, true},
        {"mode 1", true, 3.0f, 1, 1, false, false, {100}, false},
        {"mode 1, switch set", true, 3.0f, 1, 1, false, true, {50, 50, 0}, false},
        {"custom before all", false, 0.0f, 2, 1, true, true, {1}, true},
    };
    for (const Case& c : cases)
    {
        gameData->difficultyFlag = c.difficultyFlag;
        gameData->difficultyValue = c.difficultyValue;
        gameData->levelNumber = c.levelNumber;
        table->useCustomWeights = c.custom;
        layout->targetLevel = c.switchSet;
        // Made anew for each row, so a message from an earlier build can't satisfy this one.
        LogCapture log;
        table->BuildWeights(c.mode);
        std::vector<int32_t> weights;
        for (int32_t i = 0; i < table->weights->get_Count(); ++i)
            weights.push_back(table->weights->get_Item(i));
        EXPECT_EQ(weights, c.weights) << c.name;
        EXPECT_EQ(table->gameData, gameData) << c.name;
        EXPECT_EQ(log.ContainsSubstring("not 100"), c.logged) << c.name;
    }
}
}  // namespace
