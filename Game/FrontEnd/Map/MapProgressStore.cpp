/*
 * Holds the map's progress in memory and moves it to and from the map-progress file. Load checks
 * the record before it touches the store, and Save writes the whole state. EnsureDefaults has to
 * run after Load and before CurrentNode or GoalNode is read, because those need non-empty lists.
 * listD and listE are one table in two lists and must change together. Apart from AddCountdown,
 * the Add and Remove calls alter memory alone, so their caller saves.
 */
#include "Game/FrontEnd/Map/MapProgressStore.h"

#include <string>

#include "Game/FrontEnd/Map/MapConnectorTable.h"
#include "Game/FrontEnd/RequiredGameData.h"
#include "Game/FrontEnd/Saves/MapProgressData.h"
#include "Game/FrontEnd/Saves/SavedGameFile.h"
#include "Game/GameScripts/GameAssembly.h"
#include "Game/Gameplay/GameNames.h"
#include "Managed/EngineAPI/Diagnostics/Debug.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Platform/Xelcor/ClassLibrary/System/Type.h"

XELCOR_DEFINE_CLASS(Game::MapProgressStore, GameScripts::kGameAssemblyName, "", "MapProgressStore", OrvexEngine::MonoBehaviour)
{
    using Game::MapProgressStore;
    c.Flags(kTypeAttributePublic);
    c.Field<&MapProgressStore::visited>("visited");
    c.Field<&MapProgressStore::goalPath>("goalPath");
    c.Field<&MapProgressStore::stageKinds>("stageKinds");
    c.Field<&MapProgressStore::listD>("listD");
    c.Field<&MapProgressStore::listE>("listE");
    c.Field<&MapProgressStore::specialStages>("specialStages");
    c.Field<&MapProgressStore::listG>("listG");
    c.Field<&MapProgressStore::stepCounter>("stepCounter");
    c.Field<&MapProgressStore::nextStepAt>("nextStepAt");
    c.Field<&MapProgressStore::targetWorld>("targetWorld");
    c.Constructor<&MapProgressStore::_ctor>();
    c.Method<&MapProgressStore::Save>("Save");
    c.Method<&MapProgressStore::Load>("Load");
    c.Method<&MapProgressStore::EnsureDefaults>("EnsureDefaults");
    c.Method<&MapProgressStore::AddVisited>("AddVisited");
    c.Method<&MapProgressStore::AddStageKind>("AddStageKind");
    c.Method<&MapProgressStore::AddGoal>("AddGoal");
    c.Method<&MapProgressStore::AddSpecial>("AddSpecial");
    c.Method<&MapProgressStore::RemoveSpecial>("RemoveSpecial");
    c.Method<&MapProgressStore::AddCountdown>("AddCountdown");
    c.Method<&MapProgressStore::DeleteMapProgress>("DeleteMapProgress");
}

namespace Game
{
namespace
{
using IdList = MapProgressStore::IdList;

bool AllNodeIds(IdList* list)
{
    for (int32_t i = 0; i < xelcor::NullCheck(list)->get_Count(); ++i)
        if (!MapLayout::IsNodeId(list->get_Item(i)))
            return false;
    return true;
}

// Tests each adjacent pair, so 0, 3, 7 asks about 0-3 and 3-7. An empty or one-node path passes.
bool WalksBetweenNeighbours(IdList* path)
{
    for (int32_t i = 1; i < path->get_Count(); ++i)
        if (!MapLayout::AreNeighbours(path->get_Item(i - 1), path->get_Item(i)))
            return false;
    return true;
}

bool KindsFitTheMap(IdList* kinds)
{
    const int32_t count = xelcor::NullCheck(kinds)->get_Count();
    // A list of zero or one kind passes; a longer one needs exactly one entry per node.
    if (count > 1 && count != MapLayout::kNodeCount)
        return false;
    for (int32_t i = 0; i < count; ++i)
        if (kinds->get_Item(i) < 0)
            return false;
    return true;
}

// Why the record cannot be laid on the map, or empty when it can.
std::string MisfitOf(MapProgressData* read)
{
    // The ids are tested before the path, so AreNeighbours gets no id outside the map.
    for (IdList* ids : {read->visited, read->goalPath, read->listD, read->specialStages})
        if (!AllNodeIds(ids))
            return "a node id outside 0 to 20";
    if (!WalksBetweenNeighbours(read->visited))
        return "a step of the walked path between nodes that are not neighbours";
    // listE holds steps, not node ids, so its length is what gets checked: an index found in listD
    // is also used on listE.
    if (xelcor::NullCheck(read->listE)->get_Count() != read->listD->get_Count())
        return "countdown lists of different lengths";
    if (!KindsFitTheMap(read->stageKinds))
        return "stage kinds that do not fit the map's nodes";
    return {};
}
}

void MapProgressStore::_ctor()
{
    for (IdList** list : {&visited, &goalPath, &stageKinds, &listD, &listE, &specialStages, &listG})
        *list = IdList::New();
}

void MapProgressStore::Save()
{
    auto* record = xelcor::New<MapProgressData>();
    // The record takes the store's own list pointers, not copies.
    record->visited = visited;
    record->goalPath = goalPath;
    record->stageKinds = stageKinds;
    record->listD = listD;
    record->listE = listE;
    record->specialStages = specialStages;
    record->listG = listG;
    record->stepCounter = stepCounter;
    record->nextStepAt = nextStepAt;
    record->targetWorld = targetWorld;
    SavedGameFile::Write(Names::kMapProgressFile, record);
}

void MapProgressStore::Load()
{
    System::Object* read = SavedGameFile::Read(Names::kMapProgressFile, System::Type::Of<MapProgressData*>());
    if (read == nullptr)
        return;
    auto* record = xelcor::CastClass<MapProgressData>(read);
    const std::string misfit = MisfitOf(record);
    if (!misfit.empty())
    {
        OrvexEngine::Debug::LogError(System::String::FromUtf8(kRefusedFileLog + misfit));
        // Returns before anything is restored, so a refused record changes none of the store's
        // values.
        return;
    }
    // The lists share one type, so the compiler would not notice two of them swapped here; the
    // order has to be the one RestoreInto expects.
    IdList* const lists[] = {visited, goalPath, stageKinds, listD, listE, specialStages, listG};
    record->RestoreInto(lists, stepCounter, nextStepAt, targetWorld);
}

void MapProgressStore::EnsureDefaults()
{
    // CurrentNode and GoalNode read the last entry, so each path needs at least one. A new walk
    // starts on node 0.
    if (visited->get_Count() == 0)
    {
        visited->Add(0);
        Save();
    }
    if (goalPath->get_Count() == 0)
    {
        goalPath->Add(MapLayout::kGoalNode);
        Save();
    }
}

void MapProgressStore::AddSpecial(int32_t node)
{
    // Keeps ids unique, so one Remove in RemoveSpecial is enough for a node added here.
    if (!specialStages->Contains(node))
        specialStages->Add(node);
}

void MapProgressStore::RemoveSpecial(int32_t node)
{
    specialStages->Remove(node);
}

// The start step is stored, not the steps left: a node added at step 3 with a countdownLength of 4
// runs out when stepCounter reaches 7. Duplicates are not checked for, so the caller tests listD
// first.
void MapProgressStore::AddCountdown(int32_t node)
{
    listD->Add(node);
    listE->Add(stepCounter);
    Save();
}

void MapProgressStore::RemoveCountdownAt(int32_t index)
{
    listD->RemoveAt(index);
    listE->RemoveAt(index);
}

void MapProgressStore::DeleteMapProgress()
{
    // Removes the file alone; lists held by a live store stay, and its next Save writes them
    // again.
    SavedGameFile::Delete(Names::kMapProgressFile);
    GameDataManager* data = RequiredGameData();
    data->worldNumber = 1;
    data->Save();
}

int32_t MapProgressStore::LastOf(IdList* list)
{
    IdList* checked = xelcor::NullCheck(list);
    // The list must not be empty: a count of 0 would ask for index -1.
    return checked->get_Item(checked->get_Count() - 1);
}
}
