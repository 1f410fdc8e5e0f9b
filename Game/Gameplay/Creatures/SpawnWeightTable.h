#pragma once

// Candidate creature prefabs with integer weights per difficulty that add up to 100: a uniform
// draw from 0 to 100 picks a prefab. A draw that no weight covers (100, or any draw with no
// weights) repeats the previous pick; before any pick it gives the second prefab, or the only
// one of a one-prefab table.

#include "Managed/EngineAPI/Component.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/Generic/List.h"

namespace Game
{
struct GameDataManager;
struct LevelLayout;

struct SpawnWeightTable : OrvexEngine::MonoBehaviour
{
    using PrefabList = System::Collections::Generic::List<OrvexEngine::Transform*>;
    using WeightList = System::Collections::Generic::List<int32_t>;

    PrefabList* prefabs;
    WeightList* modeOneWeights;
    WeightList* modeOneAltWeights;
    WeightList* weightsDifficulty1;
    WeightList* weightsDifficulty2;
    WeightList* weightsDifficulty3;
    WeightList* weightsDifficulty4;
    WeightList* weightsDifficulty5;
    // The weights in use; a table never rebuilt draws with the scene's.
    WeightList* weights;
    WeightList* customWeights;
    OrvexEngine::Transform* lastPick;
    // Mode 1 takes the alternative weights while this layout's target-level flag is set.
    LevelLayout* modeSwitch;
    bool useCustomWeights;
    int32_t lastDraw;
    float difficulty;
    GameDataManager* gameData;

    XELCOR_MANAGED_CLASS();

    void _ctor();
    // Takes the weights for the game data's difficulty (or the custom or mode 1 weights); a
    // difficulty with no list of its own keeps the weights as they are.
    void BuildWeights(int32_t mode);
    OrvexEngine::Transform* ChoosePrefab();

private:
    WeightList* SourceFor(int32_t mode);
    void LogUnlessWeightsMakeAHundred();
};
}
