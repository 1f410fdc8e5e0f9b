#pragma once

// The player's progress on the world map: the path walked (its last node is where the player
// stands), the pawn's path (its last node is the goal), the stage kind of every node, the
// running countdowns (node ids, and the step each started at, index for index), the special
// nodes, the step counter with the step the pawn may move again at, and the world this map
// leads to. Kept in the map-progress file.
//
// A file that names node ids outside the map, walks between nodes that are not neighbours or
// whose countdown lists disagree is refused with a log, and the store keeps what it holds.

#include <cstdint>

#include "Managed/EngineAPI/Component.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/Generic/List.h"

namespace Game
{
struct MapProgressData;

struct MapProgressStore : OrvexEngine::MonoBehaviour
{
    using IdList = System::Collections::Generic::List<int32_t>;

    static constexpr char kRefusedFileLog[] = "MapProgressStore: the map-progress file does not fit the map and is ignored: ";

    IdList* visited;
    IdList* goalPath;
    IdList* stageKinds;
    IdList* listD;
    IdList* listE;
    IdList* specialStages;
    IdList* listG;
    int32_t stepCounter;
    int32_t nextStepAt;
    int32_t targetWorld;

    XELCOR_MANAGED_CLASS();

    void _ctor();
    void Save();
    // Restores the lists only when the file's path holds at least two nodes; the integers always.
    void Load();
    void EnsureDefaults();
    void AddVisited(int32_t node) { visited->Add(node); }
    void AddStageKind(int32_t kind) { stageKinds->Add(kind); }
    void AddGoal(int32_t node) { goalPath->Add(node); }
    void AddSpecial(int32_t node);
    void RemoveSpecial(int32_t node);
    void AddCountdown(int32_t node);
    // Removes the countdown entry at the index from both countdown lists.
    void RemoveCountdownAt(int32_t index);
    int32_t CurrentNode() { return LastOf(visited); }
    int32_t GoalNode() { return LastOf(goalPath); }
    // Deletes the map file and sends the player back to world 1 (saving the main file).
    static void DeleteMapProgress();

    static int32_t LastOf(IdList* list);
};
}
