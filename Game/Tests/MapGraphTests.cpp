// The map's building blocks: the progress store and its file, the connector table, the node
// countdowns, the stage kinds and the map's pawn.

#include <filesystem>
#include <string>
#include <vector>

#include "Game/FrontEnd/GameDataManager.h"
#include "Game/FrontEnd/Map/LineDrawer.h"
#include "Game/FrontEnd/Map/MapGraph.h"
#include "Game/FrontEnd/Map/MapMarker.h"
#include "Game/FrontEnd/Map/MapNode.h"
#include "Game/FrontEnd/Map/MapProgressStore.h"
#include "Game/FrontEnd/Map/StageTypeRoller.h"
#include "Game/FrontEnd/Panels/MarkerMover.h"
#include "Game/FrontEnd/Saves/MapProgressData.h"
#include "Game/FrontEnd/Saves/SavedGameFile.h"
#include "Game/Gameplay/GameNames.h"
#include "Game/Tests/CallRecorder.h"
#include "Game/Tests/MapTestWorld.h"
#include "Managed/EngineAPI/Components/RectTransform.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Managed/UIGraphicsLayout/Text/Text.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Platform/Xelcor/ClassLibrary/System/Type.h"
#include "Tests/Support/LogCapture.h"

namespace
{
using Game::MapProgressData;
using Game::MapProgressStore;
using Ids = std::vector<int32_t>;

// Reads the map back from the file with the game's own reader, so a test sees what was saved and
// not what the store holds in memory. The cast relies on asking the reader for this same type.
MapProgressData* StoredMap()
{
    return reinterpret_cast<MapProgressData*>(
        Game::SavedGameFile::Read(Game::Names::kMapProgressFile, System::Type::Of<MapProgressData*>()));
}

// Clears first, so the list ends up holding exactly these ids whatever it held before.
void FillIds(MapProgressStore::IdList* list, const Ids& ids)
{
    list->Clear();
    for (int32_t id : ids)
        list->Add(id);
}

using MapGraphTest = MapTest;

TEST_F(MapGraphTest, EnsureDefaultsGivesTheStartAndTheGoalAndSavesThem)
{
    m_Store->EnsureDefaults();
    EXPECT_EQ(Ids{0}, IdsOf(m_Store->visited));
    EXPECT_EQ(Ids{20}, IdsOf(m_Store->goalPath));
    // Read from the file, which shows that the defaults are saved by the same call that sets them.
    MapProgressData* stored = StoredMap();
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(Ids{0}, IdsOf(stored->visited));
    EXPECT_EQ(Ids{20}, IdsOf(stored->goalPath));

    m_Store->AddSpecial(7);
    m_Store->AddSpecial(7);
    EXPECT_EQ(Ids{7}, IdsOf(m_Store->specialStages)) << "a special node is listed once";
}

// A saved map is taken whole or not at all: one bad list also keeps the step counter and the
// target world from being loaded.
TEST_F(MapGraphTest, AWalkedMapComesBackAndAFileThatDoesNotFitTheMapIsRefused)
{
    struct Case
    {
        const char* what;
        Ids visited;
        Ids goalPath;
        Ids listD;
        Ids listE;
        bool accepted;
    };
    // Ids run from 0 to 20, so 20 is accepted as a goal and 21 is refused. The countdown lists are
    // read in pairs, entry by entry, and must be equally long.
    const Case cases[] = {
        {"a walk along neighbours", {0, 1, 6}, {20, 16}, {6}, {2}, true},
        {"a node id past the map", {0, 1, 21}, {20}, {}, {}, false},
        {"a negative goal", {0, 1}, {-1}, {}, {}, false},
        {"a countdown off the map", {0, 1}, {20}, {99}, {1}, false},
        {"a jump between nodes that are not neighbours", {0, 20}, {20}, {}, {}, false},
        {"countdown lists of different lengths", {0, 1}, {20}, {6}, {}, false},
    };
    for (const Case& c : cases)
    {
        auto* saved = xelcor::New<MapProgressData>();
        FillIds(saved->visited, c.visited);
        FillIds(saved->goalPath, c.goalPath);
        FillIds(saved->listD, c.listD);
        FillIds(saved->listE, c.listE);
        // Both differ from 0, the value a new store holds, so a refused file can be told from an
        // accepted one.
        saved->stepCounter = 4;
        saved->targetWorld = 3;
        Game::SavedGameFile::Write(Game::Names::kMapProgressFile, saved);
        // A new store for each case, so nothing loaded earlier can pass for the result.
        auto* store = Add<MapProgressStore>(MakeGameObject("Store"));
        LogCapture logs;
        store->Load();
        EXPECT_EQ(IdsOf(store->visited), c.accepted ? c.visited : Ids{}) << c.what;
        EXPECT_EQ(store->stepCounter, c.accepted ? 4 : 0) << c.what;
        EXPECT_EQ(store->targetWorld, c.accepted ? 3 : 0) << c.what;
        EXPECT_EQ(logs.ContainsSubstring(MapProgressStore::kRefusedFileLog), !c.accepted) << c.what;
    }
}

TEST_F(MapGraphTest, AnEdgeShowsItsConnectorOnlyInTheOrderTheMapListsIt)
{
    struct Case
    {
        int32_t first;
        int32_t second;
        Ids shown;
    };
    // The order of the two nodes matters: 0 to 1 shows connector 1, while 1 to 0 shows nothing.
    // The listed order need not start at the node nearer the start, as 19 to 18 shows.
    const Case cases[] = {{0, 1, {1}}, {1, 0, {}}, {20, 15, {}}, {15, 20, {36}}, {19, 18, {43}}};
    for (const Case& c : cases)
    {
        // Hides what the case before showed, so that the list holds this edge alone.
        m_Graph->HideConnectors();
        m_Graph->ShowEdge(c.first, c.second, 0.3f);
        EXPECT_EQ(ShownConnectors(), c.shown) << c.first << " to " << c.second;
    }
}

TEST_F(MapGraphTest, ACountdownStartedAtStepThreeOfLengthTwoShowsTwoThenOneAndCompletesAtStepFive)
{
    m_Graph->RecordPositions();
    // Set before the countdown is added, because the countdown runs from the current step: begun
    // at 3 with length 2, it has 2 left at step 3, 1 at step 4 and none at step 5.
    m_Store->stepCounter = 3;
    m_Store->AddCountdown(6);
    Game::MapNode* node = Node(6);
    node->get_gameObject()->SetActive(true);
    node->StartCountdown();
    EXPECT_TRUE(node->isCountingDown);
    EXPECT_FALSE(node->clickBehaviour->get_enabled()) << "a node counting down cannot be clicked";
    EXPECT_EQ(System::String::ToUtf8(node->countLabel->get_text()), "2");
    m_Store->stepCounter = 4;
    node->RefreshCountdown();
    EXPECT_EQ(System::String::ToUtf8(node->countLabel->get_text()), "1");
    EXPECT_FALSE(node->completionObject->get_activeSelf());

    // Drops the calls recorded so far, so the list checked below holds those of the completion, in
    // their order.
    GameTest::RecordedCalls().clear();
    m_Store->stepCounter = 5;
    node->RefreshCountdown();
    // Both lists lose their entry together, which keeps them equally long as a load requires.
    EXPECT_TRUE(m_Store->listD->get_Count() == 0 && m_Store->listE->get_Count() == 0);
    EXPECT_TRUE(node->isVisited);
    EXPECT_FALSE(node->isCountingDown || node->isSpecial);
    EXPECT_TRUE(node->completionObject->get_activeSelf());
    EXPECT_EQ(GameTest::RecordedCalls(), (std::vector<std::string>{"StartShake", "StopSoon"}));
    EXPECT_EQ(IdsOf(StoredMap()->listD), Ids{}) << "the completion is saved";
}

TEST_F(MapGraphTest, StageKindsFollowTheWeightsAndTheEndsArePlain)
{
    auto* roller = Add<Game::StageTypeRoller>(MakeGameObject("Roller"));
    // Added up, the weights split the rolls into 0 to 49, 50 to 79 and 80 to 99. The cases below
    // test both ends of each range.
    for (int32_t weight : {50, 30, 20})
        roller->weights->Add(weight);
    struct Case
    {
        int32_t roll;
        int32_t kind;
    };
    // Begins with a kind other than the one the first roll should give, so a roll that fell
    // through to the previous kind would fail.
    roller->pickedKind = 2;
    for (const Case c : {Case{0, 0}, Case{49, 0}, Case{50, 1}, Case{79, 1}, Case{80, 2}, Case{99, 2}})
        EXPECT_EQ(roller->KindOfRoll(c.roll), c.kind) << c.roll;
    roller->pickedKind = 1;
    EXPECT_EQ(roller->KindOfRoll(100), 1) << "a roll past every range keeps the previous kind";

    // A map with just two nodes has nothing but its ends, so applying the kinds should give 0 to
    // both without a roll.
    auto* twoNodes = Add<Game::MapGraph>(MakeUiObject("TwoNodes"));
    twoNodes->nodes->Add(m_Graph->nodes->get_Item(0));
    twoNodes->nodes->Add(m_Graph->nodes->get_Item(1));
    roller->graph = twoNodes;
    roller->progress = m_Store;
    for (int i = 0; i < 3; ++i)
        roller->kindSprites->Add(nullptr);
    // A value outside the range of rolls: if it is still there afterwards, no roll was made.
    roller->roll = -7;
    roller->Apply();
    EXPECT_EQ(IdsOf(m_Store->stageKinds), (Ids{0, 0}));
    EXPECT_EQ(roller->roll, -7) << "no kind is rolled";
}

TEST_F(MapGraphTest, WeightsThatDoNotAddUpToAHundredAreLoggedAtStart)
{
    LogCapture logs;
    // The weights are filled in before the roller starts, because the sum is checked at the start.
    // Here it is 50 + 40 = 90.
    auto* roller = AddAsleep<Game::StageTypeRoller>(MakeGameObject("Roller"), [](Game::StageTypeRoller* r) {
        r->weights->Add(50);
        r->weights->Add(40);
    });
    RunFrame();
    EXPECT_EQ(logs.CountOf(Game::StageTypeRoller::kWeightsLog), 1u);
    (void)roller;
}

// Joins a marker to the map, the progress store and a pawn whose mover reports to a call recorder
// in place of the map screen. The defaults put the player on node 0 and the marker on node 20.
class MapMarkerTest : public MapTest
{
protected:
    void SetUp() override
    {
        MapTest::SetUp();
        // The positions and the default lists are in place before the marker's first frame.
        m_Graph->RecordPositions();
        m_Store->EnsureDefaults();
        GameObject& pawn = MakeUiObject("MarkerPawn");
        Add<Game::LineDrawer>(MakeUiObject("Mark", &pawn));
        m_Mover = Add<Game::MarkerMover>(pawn);
        m_Recorder = Add<GameTest::CallRecorder>(MakeGameObject("Screen"));
        m_Mover->mapScreen = m_Recorder;
        m_Mover->alternateReport = true;
        m_Mover->speed = 12.0f;
        m_Marker = Add<Game::MapMarker>(MakeGameObject("Marker"));
        m_Marker->pawn = RectOf(pawn);
        m_Marker->pawnMover = m_Mover;
        m_Marker->graph = m_Graph;
        m_Marker->progress = m_Store;
        m_Marker->cues = m_Audio;
        // Steps from one move to the next: a move made at step 4 makes the next one due at step 6.
        m_Marker->stepCost = 2;
        m_Marker->hiddenBehaviour = Add<Game::LineDrawer>(MakeGameObject("Hidden"));
        // Runs last, so that the components start with all their links set.
        RunFrame();
    }

    Game::MarkerMover* m_Mover = nullptr;
    GameTest::CallRecorder* m_Recorder = nullptr;
    Game::MapMarker* m_Marker = nullptr;
};

TEST_F(MapMarkerTest, AMoveBeforeTheNextStepIsDueChangesNothingButSaves)
{
    // Step 1 comes before step 3, when the next move is due.
    m_Store->stepCounter = 1;
    m_Store->nextStepAt = 3;
    // The fixture's defaults have already written this file. Removing it shows that the refused
    // move saves again.
    std::filesystem::remove(SavePath(Game::Names::kMapProgressFile));
    LogCapture logs;
    m_Marker->MoveToward(0);
    EXPECT_EQ(IdsOf(m_Store->goalPath), Ids{20});
    EXPECT_EQ(m_Store->nextStepAt, 3);
    EXPECT_FALSE(m_Mover->movingX || m_Mover->movingY);
    EXPECT_EQ(logs.CountOf(Game::Names::kMoveRefusedLog), 1u);
    EXPECT_TRUE(std::filesystem::exists(SavePath(Game::Names::kMapProgressFile)));
}

TEST_F(MapMarkerTest, AMoveStepsToTheNeighbourNearestTheChosenNodeAndReachingThePlayerSetsTheGoal)
{
    // From 20 the neighbours are 15, 16 and 18; the player stands on 15.
    m_Store->visited->Add(5);
    // With node 0 from the defaults this makes the walk 0, 5, 10, 15, and the last entry is where
    // the player stands.
    m_Store->visited->Add(10);
    m_Store->visited->Add(15);
    m_Store->stepCounter = 4;
    // Node 15 is itself a neighbour of 20, so it is the nearest one to the chosen node and a
    // single step reaches it.
    m_Marker->MoveToward(15);
    EXPECT_EQ(IdsOf(m_Store->goalPath), (Ids{20, 15}));
    // The mover gets its target within the call, and the goal is reported reached before the pawn
    // has travelled.
    EXPECT_EQ(m_Mover->targetX, GridPosition(15).x);
    EXPECT_EQ(m_Mover->targetY, GridPosition(15).y);
    EXPECT_TRUE(m_Data->goalReached);
    EXPECT_EQ(m_Store->nextStepAt, 6);
    // The new path is already in the file when the call returns.
    EXPECT_EQ(IdsOf(StoredMap()->goalPath), (Ids{20, 15}));
}
}
