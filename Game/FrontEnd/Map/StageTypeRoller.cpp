/*
 * Fills the progress store with a kind for each node and copies the stored kinds onto the map.
 * Apply is the entry point: it generates kinds only while the store holds at most one, then walks
 * the graph and sets each node from the entry at the same index. The stored list must therefore be
 * at least as long as the graph. Start only checks the weights, and a wrong sum is logged without
 * stopping anything.
 */
#include "Game/FrontEnd/Map/StageTypeRoller.h"

#include "Game/FrontEnd/Map/MapGraph.h"
#include "Game/FrontEnd/Map/MapNode.h"
#include "Game/FrontEnd/Map/MapProgressStore.h"
#include "Game/GameScripts/GameAssembly.h"
#include "Managed/EngineAPI/Diagnostics/Debug.h"
#include "Managed/EngineAPI/Math/Random.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"

XELCOR_DEFINE_CLASS(Game::StageTypeRoller, GameScripts::kGameAssemblyName, "", "StageTypeRoller", OrvexEngine::MonoBehaviour)
{
    using Game::StageTypeRoller;
    c.Flags(kTypeAttributePublic);
    c.Field<&StageTypeRoller::progress>("progress");
    c.Field<&StageTypeRoller::graph>("graph");
    c.Field<&StageTypeRoller::kindSprites>("kindSprites");
    c.Field<&StageTypeRoller::weights>("weights");
    c.Field<&StageTypeRoller::pickedKind>("pickedKind");
    c.Field<&StageTypeRoller::roll>("roll");
    c.Constructor<&StageTypeRoller::_ctor>();
    c.Method<&StageTypeRoller::Start>("Start", kMethodPrivate);
    c.Method<&StageTypeRoller::Apply>("Apply");
    c.Method<&StageTypeRoller::CheckWeights>("CheckWeights");
}

namespace Game
{
void StageTypeRoller::_ctor()
{
    kindSprites = SpriteList::New();
    weights = WeightList::New();
}

void StageTypeRoller::Apply()
{
    MapProgressStore* store = xelcor::NullCheck(progress);
    if (store->stageKinds->get_Count() <= 1)
        GenerateKinds();
    MapGraph* map = xelcor::NullCheck(graph);
    for (int32_t i = 0; i < map->NodeCount(); ++i)
    {
        MapNode* node = map->NodeAt(i);
        node->nodeState = store->stageKinds->get_Item(i);
        node->nodeIndex = i;
        // The kind doubles as the index into kindSprites, so that list needs a sprite for each
        // kind the weights can yield.
        node->normalSprite = xelcor::NullCheck(kindSprites)->get_Item(node->nodeState);
        node->UpdateSprite();
        if (store->specialStages->Contains(i))
            node->isSpecial = true;
    }
}

void StageTypeRoller::GenerateKinds()
{
    // A single stored kind is dropped, so that every node's kind stays at its own index.
    const int32_t count = xelcor::NullCheck(graph)->NodeCount();
    progress->stageKinds->Clear();
    progress->AddStageKind(0);
    // The loop covers the inner nodes only. With 5 nodes it adds entries 1 to 3, and the zeros
    // before and after it bring the list to 5.
    for (int32_t i = 1; i < count - 1; ++i)
    {
        roll = OrvexEngine::Random::Range(0, kFullWeight + 1);
        progress->AddStageKind(KindOfRoll(roll));
    }
    progress->AddStageKind(0);
}

int32_t StageTypeRoller::KindOfRoll(int32_t rolled)
{
    int32_t sum = 0;
    for (int32_t i = 0; i < xelcor::NullCheck(weights)->get_Count(); ++i)
    {
        // The weights are laid end to end as half-open ranges, so neighbours never overlap. With
        // weights 50, 30 and 20, a roll of 65 misses 0 to 49, falls in 50 to 79 and gives kind 1.
        // A weight of 0 makes an empty range that no roll can hit.
        const int32_t next = sum + weights->get_Item(i);
        if (rolled >= sum && rolled < next)
        {
            pickedKind = i;
            break;
        }
        sum = next;
    }
    return pickedKind;
}

void StageTypeRoller::CheckWeights()
{
    int32_t sum = 0;
    for (int32_t i = 0; i < xelcor::NullCheck(weights)->get_Count(); ++i)
        sum += weights->get_Item(i);
    if (sum != kFullWeight)
        OrvexEngine::Debug::Log(System::String::FromUtf8(kWeightsLog));
}
}
