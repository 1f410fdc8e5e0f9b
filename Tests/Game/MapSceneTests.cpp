// The world map scene as the player runs it: loaded by name over the first level, it builds its
// graph of 21 nodes with the map's fixed neighbours, shows the path walked so far (node 0 on a
// first start) under the opening button, slides in at a tap on that button and reveals the
// current node's neighbours; a tap on a neighbour's button walks the pawn there, and the walked
// path reaches the map-progress file; the stage launch panel then starts the node's level. The workshop of test tools loads the same way.
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Game/FrontEnd/Map/MapConnectorTable.h"
#include "Game/FrontEnd/Map/MapGraph.h"
#include "Game/FrontEnd/Map/MapNode.h"
#include "Game/FrontEnd/Map/MapProgressStore.h"
#include "Game/FrontEnd/Map/StageLaunchScreen.h"
#include "Game/FrontEnd/GameDataManager.h"
#include "Game/FrontEnd/Screens/LevelLoader.h"
#include "Game/FrontEnd/Screens/LevelSelect.h"
#include "Game/FrontEnd/Saves/MapProgressData.h"
#include "Game/FrontEnd/Saves/SavedGameFile.h"
#include "Game/Gameplay/Level/HealthRecord.h"
#include "Game/Gameplay/Tools/TouchRaycastProbe.h"
#include "Game/Gameplay/GameNames.h"
#include "Managed/EngineAPI/Components/Mesh.h"
#include "Managed/EngineAPI/Components/RectTransform.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Managed/EngineAPI/Math/Vector2.h"
#include "Managed/EngineAPI/SceneManagement/Scene.h"
#include "Managed/EngineAPI/SceneManagement/SceneManager.h"
#include "Managed/UIGraphicsLayout/Images/Image.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Platform/Xelcor/ClassLibrary/System/Type.h"
#include "Tests/Game/FramePixels.h"
#include "Tests/Game/GameSession.h"
#include "Tests/Support/LogCapture.h"

namespace
{
using Game::MapLayout::kNodeCount;
using OrvexEngine::Vector2;

// The map's canvas is laid out for 1136 x 640 and scaled to the frame: a unit a point, the board's
// origin at the frame's centre once the screen has slid in (FramePixels::CanvasPixel).
constexpr double kCanvasWidth = 1136.0;
constexpr double kCanvasHeight = 640.0;
// The pawn stands with its pivot on the node; its body shows some nine units above that.
constexpr float kPawnBodyAbovePivot = 9.0f;
// Frames enough for the screen's slide, the intro's waits (0.75 s and 0.5 s) and the reveal of
// up to six neighbours 0.04 s apart.
constexpr long kIntroFrames = 150;
constexpr long kWalkFrames = 240;

// The screen slides; the board sits at its origin.
Vector2 ScreenOffset()
{
    OrvexEngine::GameObject* screen = GameSession::FindGameObject(Game::Names::kMapScreenObject);
    return screen != nullptr ? screen->GetComponent<OrvexEngine::RectTransform>()->get_anchoredPosition() : Vector2{};
}

FramePixels::Pixel FramePixelOf(const GameSession::Frame& frame, Vector2 onBoard)
{
    const Vector2 offset = ScreenOffset();
    return FramePixels::CanvasPixel(frame, int(onBoard.x + offset.x), int(onBoard.y + offset.y));
}

// Where a touch script taps a position of the canvas (from its centre): fractions of the view from its
// top left.
std::string TapAt(long frame, Vector2 onScreen)
{
    const std::string where = " 0 " + std::to_string(0.5 + int(onScreen.x) / kCanvasWidth) + " " +
                              std::to_string(0.5 - int(onScreen.y) / kCanvasHeight);
    return std::to_string(frame) + " down" + where + "\n" + std::to_string(frame + 2) + " up" + where + "\n";
}

bool IsPawnRed(FramePixels::Rgb colour)
{
    return colour.r > 150 && colour.g < 110 && colour.b < 120;
}

Game::MapGraph* Graph()
{
    OrvexEngine::GameObject* board = GameSession::FindGameObject("Board");
    return board != nullptr ? board->GetComponent<Game::MapGraph>() : nullptr;
}

Game::MapProgressStore* Store()
{
    OrvexEngine::GameObject* screen = GameSession::FindGameObject(Game::Names::kMapScreenObject);
    return screen != nullptr ? screen->GetComponent<Game::MapProgressStore>() : nullptr;
}

OrvexEngine::RectTransform* PawnRect()
{
    OrvexEngine::GameObject* pawn = GameSession::FindGameObject("Pawn");
    return pawn != nullptr ? pawn->GetComponent<OrvexEngine::RectTransform>() : nullptr;
}

std::vector<int32_t> Ids(System::Collections::Generic::List<int32_t>* list)
{
    std::vector<int32_t> ids;
    for (int32_t i = 0; i < list->get_Count(); ++i)
        ids.push_back(list->get_Item(i));
    return ids;
}

GameSession& LoadMap()
{
    GameSession& session = GameSession::Start({.firstScene = "Level"});
    OrvexEngine::SceneManagement::SceneManager::LoadScene(System::String::FromUtf8(Game::Names::kMapScene));
    EXPECT_TRUE(session.Step(3));
    return session;
}

// A neighbour of the pawn's node that the walk ends on with a stage to play: revealed, not yet
// walked to, neither counting down nor of the kind that plays its reveal instead.
int32_t PlayableNeighbourOf(Game::MapGraph* graph, Game::MapProgressStore* store)
{
    const int32_t standing = store->CurrentNode();
    for (int32_t i = 0; i < kNodeCount; ++i)
    {
        Game::MapNode* node = graph->NodeAt(i);
        if (Game::MapLayout::AreNeighbours(standing, i) && node->get_gameObject()->get_activeSelf() && !node->isCountingDown &&
            !node->isSpecial && node->nodeState != Game::MapNode::kSpecialKind && !store->visited->Contains(i))
            return i;
    }
    return -1;
}

// Taps the opening button at the frame's centre and lets the intro reveal the neighbours.
void OpenTheMap(GameSession& session)
{
    ASSERT_TRUE(session.Play(TapAt(1, Vector2{0.0f, 0.0f}), kIntroFrames));
}
}  // namespace

TEST(MapScene, LoadsWithoutErrorsAndItsNodesHoldTheMapsFixedNeighbours)
{
    LogCapture log;
    GameSession& session = LoadMap();
    ASSERT_TRUE(session.Step(10));
    EXPECT_EQ(log.ErrorMessages(), std::vector<std::string>{});

    Game::MapGraph* graph = Graph();
    ASSERT_NE(graph, nullptr);
    ASSERT_EQ(graph->NodeCount(), kNodeCount);
    EXPECT_EQ(graph->connectors->get_Count(), Game::MapLayout::kStartConnector + 1);
    for (int32_t i = 0; i < kNodeCount; ++i)
    {
        Game::MapNode* node = graph->NodeAt(i);
        EXPECT_EQ(node->nodeIndex, i);
        std::set<int32_t> shown, expected;
        for (int32_t n = 0; n < node->neighbours->get_Count(); ++n)
            shown.insert(node->NeighbourAt(n)->nodeIndex);
        for (int32_t j = 0; j < kNodeCount; ++j)
            if (Game::MapLayout::AreNeighbours(i, j))
                expected.insert(j);
        EXPECT_EQ(shown, expected) << "the neighbours of node " << i;
    }

    // A first start: the walked path is node 0 alone, the goal node 20, and only node 0 and the
    // start connector show.
    Game::MapProgressStore* store = Store();
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(Ids(store->visited), std::vector<int32_t>{0});
    EXPECT_EQ(Ids(store->goalPath), std::vector<int32_t>{Game::MapLayout::kGoalNode});
    EXPECT_TRUE(graph->NodeAt(0)->get_gameObject()->get_activeSelf());
    EXPECT_FALSE(graph->NodeAt(1)->get_gameObject()->get_activeSelf());
    EXPECT_TRUE(graph->connectors->get_Item(Game::MapLayout::kStartConnector)->get_activeSelf());
    EXPECT_FALSE(graph->connectors->get_Item(0)->get_activeSelf());
}

TEST(MapScene, ATapOnANeighbourWalksThePawnThereAndTheWalkedPathIsSaved)
{
    GameSession& session = LoadMap();
    const GameSession::Frame opening = session.Shoot("map-opening");
    // The opening button, blue, at the frame's centre while the map waits off screen (sampled
    // beside its label).
    const FramePixels::Pixel beside = FramePixels::CanvasPixel(opening, -170, 40);
    const FramePixels::Rgb button = FramePixels::ColourAt(opening, beside.x, beside.y);
    EXPECT_GT(button.b, button.r + 80) << "the opening button";

    ASSERT_NO_FATAL_FAILURE(OpenTheMap(session));
    Game::MapGraph* graph = Graph();
    Game::MapProgressStore* store = Store();
    OrvexEngine::RectTransform* pawn = PawnRect();
    ASSERT_TRUE(graph != nullptr && store != nullptr && pawn != nullptr);
    ASSERT_TRUE(pawn->get_gameObject()->get_activeSelf()) << "the intro shows the pawn";
    EXPECT_NEAR(ScreenOffset().x, 0.0f, 1.0f) << "the screen has slid in, to within the slide's arrival distance";
    const Vector2 start = graph->PositionOf(0);
    EXPECT_EQ(pawn->get_anchoredPosition().x, start.x);

    // The reveal shows node 0's three neighbours, bright, or black under their count while they
    // count down; the first that does not (its button stays enabled) is walked to.
    const GameSession::Frame revealed = session.Shoot("map-revealed");
    int32_t target = -1;
    for (int32_t neighbour : {1, 3, 5})
    {
        Game::MapNode* node = graph->NodeAt(neighbour);
        EXPECT_TRUE(node->get_gameObject()->get_activeSelf()) << "node " << neighbour << " revealed";
        // Half way from the centre to the rim, clear of a count's digits.
        Vector2 place = graph->PositionOf(neighbour);
        place.x -= 10.0f;
        place.y -= 10.0f;
        const FramePixels::Pixel pixel = FramePixelOf(revealed, place);
        const FramePixels::Rgb colour = FramePixels::ColourAt(revealed, pixel.x, pixel.y);
        if (node->isCountingDown)
            EXPECT_LT(colour.r + colour.g + colour.b, 60) << "node " << neighbour << " counts down in black";
        else
            EXPECT_GT(colour.r + colour.g + colour.b, 250) << "node " << neighbour << " shows at its place";
        if (target < 0 && !node->isCountingDown)
            target = neighbour;
    }
    const FramePixels::Pixel standing = FramePixelOf(revealed, Vector2{start.x, start.y + kPawnBodyAbovePivot});
    EXPECT_TRUE(IsPawnRed(FramePixels::ColourAt(revealed, standing.x, standing.y))) << "the pawn on node 0";
    ASSERT_GE(target, 0);

    const Vector2 goal = graph->PositionOf(target);
    ASSERT_TRUE(session.Play(TapAt(1, goal), 12));
    EXPECT_EQ(Ids(store->visited), (std::vector<int32_t>{0, target}));
    const GameSession::Frame walking = session.Shoot("map-pawn-walking");
    const Vector2 between = pawn->get_anchoredPosition();
    EXPECT_NE(between.x, start.x) << "the pawn has set off";
    EXPECT_NE(between.x, goal.x) << "the pawn is still on its way";
    const FramePixels::Pixel onTheWay = FramePixelOf(walking, Vector2{between.x, between.y + kPawnBodyAbovePivot});
    EXPECT_TRUE(IsPawnRed(FramePixels::ColourAt(walking, onTheWay.x, onTheWay.y))) << "the pawn between the nodes";

    for (long frame = 0; frame < kWalkFrames && pawn->get_anchoredPosition().y != goal.y; ++frame)
        ASSERT_TRUE(session.Step(1));
    const GameSession::Frame arrived = session.Shoot("map-pawn-arrived");
    EXPECT_EQ(pawn->get_anchoredPosition().x, goal.x);
    EXPECT_EQ(pawn->get_anchoredPosition().y, goal.y);
    const FramePixels::Pixel there = FramePixelOf(arrived, Vector2{goal.x, goal.y + kPawnBodyAbovePivot});
    EXPECT_TRUE(IsPawnRed(FramePixels::ColourAt(arrived, there.x, there.y))) << "the pawn on node " << target;
    auto* saved = reinterpret_cast<Game::MapProgressData*>(
        Game::SavedGameFile::Read(Game::Names::kMapProgressFile, System::Type::Of<Game::MapProgressData*>()));
    ASSERT_NE(saved, nullptr) << "the map-progress file";
    EXPECT_EQ(Ids(saved->visited), (std::vector<int32_t>{0, target})) << "the walked path, saved";
}

// After the walk the map slides away and the stage launch panel shows the node's stage kind; its
// start plays the stage in the kind's mode, and the loader's held load is the node's level.
TEST(MapScene, AfterTheWalkTheStageLaunchPanelShowsAndItsStartLoadsTheNodesLevel)
{
    GameSession& session = LoadMap();
    ASSERT_NO_FATAL_FAILURE(OpenTheMap(session));
    Game::MapGraph* graph = Graph();
    Game::MapProgressStore* store = Store();
    auto* launchScreen = GameSession::FindGameObject(Game::Names::kMapScreenObject)->GetComponent<Game::StageLaunchScreen>();
    ASSERT_TRUE(graph != nullptr && store != nullptr && launchScreen != nullptr);
    OrvexEngine::GameObject* panel = launchScreen->panel;
    EXPECT_FALSE(panel->get_activeSelf()) << "the panel waits for a walk";
    const int32_t target = PlayableNeighbourOf(graph, store);
    ASSERT_GE(target, 0) << "a neighbour with a stage";

    ASSERT_TRUE(session.Play(TapAt(1, graph->PositionOf(target)), 3));
    for (long frame = 0; frame < 2 * kWalkFrames && !panel->get_activeSelf(); ++frame)
        ASSERT_TRUE(session.Step(1));
    ASSERT_TRUE(panel->get_activeSelf()) << "the panel shows after the walk and the slide";
    const GameSession::Frame launch = session.Shoot("map-stage-launch");
    const FramePixels::Pixel panelFrame = FramePixels::CanvasPixel(launch, -180, -100);
    const FramePixels::Rgb frameColour = FramePixels::ColourAt(launch, panelFrame.x, panelFrame.y);
    EXPECT_GT(frameColour.b, 150) << "the panel's bright blue frame at the centre, over the dark backdrop";
    const FramePixels::Pixel besidePanel = FramePixels::CanvasPixel(launch, -300, 0);
    const FramePixels::Rgb backdrop = FramePixels::ColourAt(launch, besidePanel.x, besidePanel.y);
    EXPECT_LT(backdrop.b, 120) << "the backdrop beside the panel";
    EXPECT_LT(ScreenOffset().x, -1000.0f) << "the map has slid away";
    EXPECT_EQ(launchScreen->node, target);
    EXPECT_EQ(launchScreen->kindImage->get_sprite(), graph->NodeAt(target)->normalSprite) << "the node's stage kind";
    const FramePixels::Pixel startButton = FramePixels::CanvasPixel(launch, -90, -98);
    const FramePixels::Rgb start = FramePixels::ColourAt(launch, startButton.x, startButton.y);
    EXPECT_GT(start.g, start.r + 60) << "the green start button";

    ASSERT_TRUE(session.Play(TapAt(1, Vector2{0.0f, -98.0f}), 4));
    auto* loader = GameSession::FindGameObject(Game::Names::kMapScreenObject)->GetComponent<Game::LevelLoader>();
    ASSERT_NE(loader, nullptr);
    EXPECT_TRUE(loader->loadStarted) << "the start asks the loader";
    Game::GameDataManager* data = GameSession::FindGameObject(Game::Names::kGameDataObject)->GetComponent<Game::GameDataManager>();
    const Game::PlayMode mode = Game::LevelSelect::ModeOfStageKind(graph->NodeAt(target)->nodeState);
    EXPECT_EQ(data->specialWaveMode, mode == Game::PlayMode::Cargo);
    EXPECT_EQ(data->beamBossPending, mode == Game::PlayMode::BeamBoss);
    const int32_t expected = Game::LevelLoader::SceneIndexOf(data, target);
    // The map has no fade to end: the start itself lets the held load go, or the level would
    // never come.
    EXPECT_TRUE(loader->transitionDone) << "the start lets the held load go";
    for (long frame = 0; frame < 600 && GameSession::FindGameObject(Game::Names::kMapScreenObject) != nullptr; ++frame)
        ASSERT_TRUE(session.Step(1));
    ASSERT_EQ(GameSession::FindGameObject(Game::Names::kMapScreenObject), nullptr) << "the map gave way";
    EXPECT_EQ(OrvexEngine::SceneManagement::SceneManager::GetSceneAt(0).get_buildIndex(), expected) << "the node's level";
}

// The workshop, the other scene of the build loaded by name: its tools answer a scripted E and a
// touch on the target creature, and the hex grid's built mesh replaces the cube it started with.
TEST(WorkshopScene, LoadsWithoutErrorsAndItsToolsAnswerTheKeyAndTheTouch)
{
    LogCapture log;
    GameSession& session = GameSession::Start({.firstScene = "Level"});
    OrvexEngine::SceneManagement::SceneManager::LoadScene(System::String::FromUtf8("Workshop"));
    ASSERT_TRUE(session.Step(5));
    // E down and up (the hold spawner's copy goes again), then a tap on the creature.
    ASSERT_TRUE(session.Play("1 key down 101\n3 key up 101\n5 down 0 0.64 0.55\n7 up 0 0.64 0.55\n", 10));
    EXPECT_EQ(log.ErrorMessages(), std::vector<std::string>{});

    OrvexEngine::GameObject* target = GameSession::FindGameObject("Target");
    ASSERT_NE(target, nullptr);
    EXPECT_LT(target->GetComponent<Game::HealthRecord>()->health, 100.0f) << "the damage key's message reached the creature";
    EXPECT_TRUE(log.ContainsSubstring(std::string(Game::TouchRaycastProbe::kHitLog) + "Target"));
    OrvexEngine::GameObject* hex = GameSession::FindGameObject("HexGrid");
    ASSERT_NE(hex, nullptr);
    // Ten by ten points in place of the cube's 24 corners.
    EXPECT_EQ(hex->GetComponent<OrvexEngine::MeshFilter>()->get_mesh()->get_vertices()->Length(), 100);
}
