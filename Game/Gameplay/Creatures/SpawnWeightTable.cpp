/*
 * Picks creature prefabs at random by weight. BuildWeights reads the difficulty, chooses one
 * source list and copies it into the working list; ChoosePrefab lays those weights end to end and
 * takes the prefab whose slice holds the draw. Prefabs and weights are matched by index, so their
 * order must agree. ChoosePrefab looks at neither mode nor difficulty, so a change in them takes
 * effect only through another BuildWeights.
 */
#include "Game/Gameplay/Creatures/SpawnWeightTable.h"

#include <algorithm>
#include <string>

#include "Game/FrontEnd/GameDataManager.h"
#include "Game/GameScripts/GameAssembly.h"
#include "Game/Gameplay/Creatures/CreatureDifficulty.h"
#include "Game/Gameplay/Level/LevelLayout.h"
#include "Managed/EngineAPI/Diagnostics/Debug.h"
#include "Managed/EngineAPI/Math/Random.h"
#include "Managed/EngineAPI/Transform.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Platform/Xelcor/SemanticChecks.h"

XELCOR_DEFINE_CLASS(Game::SpawnWeightTable, GameScripts::kGameAssemblyName, "", "SpawnWeightTable", OrvexEngine::MonoBehaviour)
{
    using Game::SpawnWeightTable;
    c.Flags(kTypeAttributePublic);
    c.Field<&SpawnWeightTable::prefabs>("prefabs");
    c.Field<&SpawnWeightTable::modeOneWeights>("modeOneWeights");
    c.Field<&SpawnWeightTable::modeOneAltWeights>("modeOneAltWeights");
    c.Field<&SpawnWeightTable::weightsDifficulty1>("weightsDifficulty1");
    c.Field<&SpawnWeightTable::weightsDifficulty2>("weightsDifficulty2");
    c.Field<&SpawnWeightTable::weightsDifficulty3>("weightsDifficulty3");
    c.Field<&SpawnWeightTable::weightsDifficulty4>("weightsDifficulty4");
    c.Field<&SpawnWeightTable::weightsDifficulty5>("weightsDifficulty5");
    c.Field<&SpawnWeightTable::weights>("weights");
    c.Field<&SpawnWeightTable::customWeights>("customWeights");
    c.Field<&SpawnWeightTable::lastPick>("lastPick");
    c.Field<&SpawnWeightTable::modeSwitch>("modeSwitch");
    c.Field<&SpawnWeightTable::useCustomWeights>("useCustomWeights");
    c.Field<&SpawnWeightTable::lastDraw>("lastDraw");
    c.Field<&SpawnWeightTable::difficulty>("difficulty");
    c.Field<&SpawnWeightTable::gameData>("gameData");
    c.Constructor<&SpawnWeightTable::_ctor>();
    c.Method<&SpawnWeightTable::BuildWeights>("BuildWeights");
    c.Method<&SpawnWeightTable::ChoosePrefab>("ChoosePrefab");
}

namespace Game
{
namespace
{
constexpr int32_t kWeightTotal = 100;
// The integer Range leaves out its upper bound, so 101 lets 100 be drawn, one more value than
// weights adding up to 100 cover.
constexpr int32_t kDrawsPastLast = kWeightTotal + 1;
constexpr int32_t kModeOne = 1;

// The weights add as managed ints do, wrapping.
int32_t WrappingAdd(int32_t a, int32_t b)
{
    // Unsigned addition wraps by definition, while signed overflow is undefined in C++.
    return int32_t(uint32_t(a) + uint32_t(b));
}
}

void SpawnWeightTable::_ctor()
{
    prefabs = PrefabList::New();
    for (WeightList** list : {&modeOneWeights, &modeOneAltWeights, &weightsDifficulty1, &weightsDifficulty2,
                              &weightsDifficulty3, &weightsDifficulty4, &weightsDifficulty5, &weights, &customWeights})
        *list = WeightList::New();
}

void SpawnWeightTable::BuildWeights(int32_t mode)
{
    gameData = FindGameData();
    difficulty = SpawnDifficultyOf(gameData);
    if (WeightList* source = SourceFor(mode))
    {
        // The values are copied and the list is not shared, so the next Clear leaves the source
        // whole.
        xelcor::NullCheck(weights)->Clear();
        for (int32_t i = 0; i < source->get_Count(); ++i)
            weights->Add(source->get_Item(i));
    }
    LogUnlessWeightsMakeAHundred();
}

// Custom weights win over mode 1, and mode 1 over the difficulty. modeSwitch is needed in mode 1
// alone, and only without custom weights.
SpawnWeightTable::WeightList* SpawnWeightTable::SourceFor(int32_t mode)
{
    if (useCustomWeights)
        return xelcor::NullCheck(customWeights);
    if (mode == kModeOne)
        return xelcor::NullCheck(xelcor::NullCheck(modeSwitch)->targetLevel ? modeOneAltWeights : modeOneWeights);
    WeightList* const byDifficulty[] = {weightsDifficulty1, weightsDifficulty2, weightsDifficulty3, weightsDifficulty4,
                                        weightsDifficulty5};
    if (difficulty <= 1.0f)
        return xelcor::NullCheck(byDifficulty[0]);
    // The match is exact: 3 takes the list at index 2, while 2.5 or 6 finds none and yields null.
    for (int32_t level = 2; level <= 5; ++level)
        if (difficulty == float(level))
            return xelcor::NullCheck(byDifficulty[level - 1]);
    return nullptr;
}

void SpawnWeightTable::LogUnlessWeightsMakeAHundred()
{
    int32_t sum = 0;
    for (int32_t i = 0; i < xelcor::NullCheck(weights)->get_Count(); ++i)
        sum = WrappingAdd(sum, weights->get_Item(i));
    // A wrong sum is only logged and draws go on: with a sum of 80, draws from 80 to 100 match
    // nothing.
    if (sum == kWeightTotal)
        return;
    const std::string line = "SpawnWeightTable '" + System::String::ToUtf8(get_gameObject()->get_name()) +
                             "': the weights add up to " + std::to_string(sum) + ", not 100";
    OrvexEngine::Debug::Log(reinterpret_cast<System::Object*>(System::String::FromUtf8(line)));
}

OrvexEngine::Transform* SpawnWeightTable::ChoosePrefab()
{
    lastDraw = OrvexEngine::Random::Range(0, kDrawsPastLast);
    int32_t below = 0;
    for (int32_t i = 0; i < xelcor::NullCheck(weights)->get_Count(); ++i)
    {
        // Weights 50, 30, 20 give the slices 0 to 49, 50 to 79 and 80 to 99, so a draw of 60 takes
        // the second prefab. A weight of 0 makes an empty slice that no draw hits.
        const int32_t above = WrappingAdd(below, weights->get_Item(i));
        // Every matching entry is taken: with negative weights the last match wins.
        if (below <= lastDraw && lastDraw < above)
            lastPick = xelcor::NullCheck(prefabs)->get_Item(i);
        below = above;
    }
    // The engine's equality also holds for a destroyed pick, which is then replaced.
    if (OrvexEngine::Object::op_Equality(lastPick, nullptr))
    {
        // The second prefab, or the only one: a one-prefab table has no second.
        const int32_t count = xelcor::NullCheck(prefabs)->get_Count();
        // Five prefabs give index 1 and a single one gives min(1, 0) = 0; an empty list gives -1,
        // so the table needs at least one prefab.
        lastPick = prefabs->get_Item(std::min(1, count - 1));
    }
    return lastPick;
}
}
