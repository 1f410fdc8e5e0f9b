#pragma once

// Gives every map node its stage kind once, the first time the map is built: the first and the
// last node are plain (kind 0), the others are drawn from a table of percentage weights. The
// kinds are kept in the map store and applied, with their sprites, on every build.

#include <cstdint>

#include "Managed/EngineAPI/Component.h"
#include "Managed/EngineAPI/Components/Sprite.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/Generic/List.h"

namespace Game
{
struct MapGraph;
struct MapProgressStore;

struct StageTypeRoller : OrvexEngine::MonoBehaviour
{
    using SpriteList = System::Collections::Generic::List<OrvexEngine::Sprite*>;
    using WeightList = System::Collections::Generic::List<int32_t>;

    static constexpr char kWeightsLog[] = "StageTypeRoller: the stage kind weights do not add up to 100";
    static constexpr int32_t kFullWeight = 100;

    MapProgressStore* progress;
    MapGraph* graph;
    SpriteList* kindSprites;
    WeightList* weights;
    int32_t pickedKind;
    int32_t roll;

    XELCOR_MANAGED_CLASS();

    void _ctor();
    void Start() { CheckWeights(); }
    void Apply();
    void CheckWeights();
    // The kind whose weight range holds the roll; a roll past every range keeps the last kind.
    int32_t KindOfRoll(int32_t rolled);

private:
    void GenerateKinds();
};
}
