// The map screen: its first start, the revealed map, the walk to the goal with the next intro,
// and the return mode's way back to the menu.

#include <algorithm>
#include <string>
#include <vector>

#include "Game/FrontEnd/Audio/MenuAudio.h"
#include "Game/FrontEnd/GameDataManager.h"
#include "Game/FrontEnd/Map/LineDrawer.h"
#include "Game/FrontEnd/Map/MapConnectorTable.h"
#include "Game/FrontEnd/Map/MapGraph.h"
#include "Game/FrontEnd/Map/MapMarker.h"
#include "Game/FrontEnd/Map/MapNode.h"
#include "Game/FrontEnd/Map/MapProgressStore.h"
#include "Game/FrontEnd/Map/MapScreenController.h"
#include "Game/FrontEnd/Map/StageLaunchScreen.h"
#include "Game/FrontEnd/Map/StageTypeRoller.h"
#include "Game/FrontEnd/MusicPlayer.h"
#include "Game/FrontEnd/Panels/MarkerMover.h"
#include "Game/FrontEnd/Saves/MapProgressData.h"
#include "Game/FrontEnd/Saves/SavedGameFile.h"
#include "Game/FrontEnd/Widgets/AnchoredMover.h"
#include "Game/Gameplay/GameNames.h"
#include "Game/Tests/CallRecorder.h"
#include "Game/Tests/MapStandIns.h"
#include "Game/Tests/MapTestWorld.h"
#include "Managed/EngineAPI/Components/AudioSource.h"
#include "Managed/EngineAPI/Components/RectTransform.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Managed/UIGraphicsLayout/Images/Image.h"
#include "Platform/Xelcor/ClassLibrary/System/Type.h"

namespace
{
using Game::MapScreenController;
using Ids = std::vector<int32_t>;
using OrvexEngine::Vector2;

// Compares whole strings, so "LoadLevel 1" is not found in a recorded "LoadLevel 21". It tells
// nothing of order or number of calls, and it also finds calls from earlier in the test unless the
// list was cleared in between.
bool Recorded(const std::string& call)
{
    const auto& calls = GameTest::RecordedCalls();
    return std::find(calls.begin(), calls.end(), call) != calls.end();
}

// Adds to the map world what the controller refers to: music, pawn and shadow, exit, marker and
// roller. The controller itself is left to StartScreen, so that a test can change the saved data
// or add components before it starts.
class MapScreenTest : public MapTest
{
protected:
    void SetUp() override
    {
        MapTest::SetUp();
        Add<GameTest::LevelLoader>(*m_Screen);
        m_Ramp = Add<GameTest::EffectStandIn>(MakeUiObject("ToneRamp"));
        m_Ramp->glow = Add<OrvexEngine::UI::Image>(MakeUiObject("Glow"));
        m_Music = Add<Game::MusicPlayer>(MakeGameObject(Game::Names::kSoundObject));
        m_Pawn = &MakeUiObject("Pawn");
        Add<Game::LineDrawer>(MakeUiObject("PawnMark", m_Pawn));
        m_Shadow = &MakeUiObject("PawnShadow");
        m_Exit = &MakeUiObject("Exit");
        m_MarkerPawn = &MakeUiObject("MarkerPawn");
        Add<Game::LineDrawer>(MakeUiObject("MarkerPawnMark", m_MarkerPawn));
        m_Marker = Add<Game::MapMarker>(MakeGameObject("Marker"));
        m_Marker->pawn = RectOf(*m_MarkerPawn);
        m_Marker->pawnMover = Add<Game::MarkerMover>(*m_MarkerPawn);
        m_Marker->graph = m_Graph;
        m_Marker->progress = m_Store;
        m_Roller = Add<Game::StageTypeRoller>(MakeGameObject("Roller"));
        // Three weights adding up to 100, matched below by as many sprite entries. The sprites are
        // null, since the tests here look at no kind picture.
        for (int32_t weight : {50, 30, 20})
            m_Roller->weights->Add(weight);
        for (int i = 0; i < 3; ++i)
            m_Roller->kindSprites->Add(nullptr);
        m_Roller->graph = m_Graph;
        m_Roller->progress = m_Store;
        // Far off the grid, whose positions end at (400, 320). A pawn found at node 0 after the
        // start must therefore have been put there by the controller.
        RectOf(*m_Pawn)->set_anchoredPosition(Vector2{999.0f, 999.0f});
        // Gives the components added so far a frame of their own before the controller exists.
        RunFrame();
    }

    // The controller, started in the next frame, with the screen's slide and the pawn's mover.
    MapScreenController* StartScreen()
    {
        // Components added to an inactive object do not wake until it is activated, so the
        // controller finds every reference below already set. Added to an active screen, it would
        // wake with empty fields.
        m_Screen->SetActive(false);
        auto* mover = Add<Game::AnchoredMover>(*m_Screen);
        mover->speed = 30.0f;
        m_Controller = Add<MapScreenController>(*m_Screen);
        m_Controller->menuAudio = m_Audio;
        m_Controller->toneRamp = m_Ramp;
        m_Controller->music = m_Music;
        m_Controller->screenMover = mover;
        m_Controller->store = m_Store;
        m_Controller->graph = m_Graph;
        m_Controller->kindRoller = m_Roller;
        m_Controller->mapMarker = m_Marker;
        m_Controller->pawn = RectOf(*m_Pawn);
        m_Controller->pawnShadow = RectOf(*m_Shadow);
        m_Controller->introShake = m_Shake;
        m_Controller->exitObject = ManagedObject(*m_Exit);
        m_Controller->mapObject = ManagedObject(*m_MapObject);
        // Marker and controller refer to each other. The marker is built in SetUp, so its side of
        // the link can only be set once the controller exists.
        m_Marker->mainUi = m_Controller;
        auto* pawnMover = Add<Game::MarkerMover>(*m_Pawn);
        pawnMover->mapScreen = m_Controller;
        pawnMover->speed = 12.0f;
        // Wakes the screen's components together; the frame after it lets their first update pass
        // before the test looks at anything.
        m_Screen->SetActive(true);
        RunFrame();
        return m_Controller;
    }

    // The pawn as the intro leaves it, shown, then the player's pick.
    void PickNode(int32_t node)
    {
        // Start-up leaves the pawn hidden until the intro. The tests that pick a node straight
        // after StartScreen skip that intro, so the pawn is shown by hand.
        m_Pawn->SetActive(true);
        // Drops the calls made during start-up, so that whatever Recorded finds afterwards was
        // caused by this pick.
        GameTest::RecordedCalls().clear();
        m_Controller->SelectNode(node);
    }

    GameTest::EffectStandIn* m_Ramp = nullptr;
    Game::MusicPlayer* m_Music = nullptr;
    GameObject* m_Pawn = nullptr;
    GameObject* m_Shadow = nullptr;
    GameObject* m_Exit = nullptr;
    // The marker moves a pawn object of its own, separate from m_Pawn, which belongs to the
    // controller.
    GameObject* m_MarkerPawn = nullptr;
    Game::MapMarker* m_Marker = nullptr;
    Game::StageTypeRoller* m_Roller = nullptr;
    // Null until StartScreen has run, so PickNode must not be called before it.
    MapScreenController* m_Controller = nullptr;
};

TEST_F(MapScreenTest, AFirstStartWithoutAFileBeginsAtNodeZeroWithTheGoalAtTwentyAndAWorldToReach)
{
    StartScreen();
    EXPECT_EQ(IdsOf(m_Store->visited), Ids{0});
    EXPECT_EQ(IdsOf(m_Store->goalPath), Ids{20});
    // The target world may differ from run to run, so only its range of 2 to 4 is checked here.
    // The saved file is compared further down with the store's own value.
    EXPECT_GE(m_Store->targetWorld, 2);
    EXPECT_LE(m_Store->targetWorld, 4);
    EXPECT_EQ(m_Store->stageKinds->get_Count(), Game::MapLayout::kNodeCount);
    // The start and goal nodes are expected to keep kind 0, whatever the nodes between them are
    // given.
    EXPECT_EQ(m_Store->stageKinds->get_Item(0), 0);
    EXPECT_EQ(m_Store->stageKinds->get_Item(20), 0);
    for (GameObject* placed : {m_Pawn, m_Shadow})
    {
        EXPECT_EQ(RectOf(*placed)->get_anchoredPosition().x, GridPosition(0).x);
        EXPECT_EQ(RectOf(*placed)->get_anchoredPosition().y, GridPosition(0).y);
    }
    EXPECT_FALSE(m_Pawn->IsActive()) << "the pawn waits for the intro";
    // The fixture hides all connectors when it makes them, so the one in this list was shown by
    // the controller's start.
    EXPECT_EQ(ShownConnectors(), Ids{Game::MapLayout::kStartConnector});
    EXPECT_TRUE(Node(0)->get_gameObject()->get_activeSelf());
    EXPECT_FALSE(Node(1)->get_gameObject()->get_activeSelf());
    EXPECT_EQ(m_Ramp->alphaTarget, 1.0f);
    EXPECT_TRUE(Recorded(Game::Names::kBeginMethod));

    auto* stored = reinterpret_cast<Game::MapProgressData*>(
        Game::SavedGameFile::Read(Game::Names::kMapProgressFile, System::Type::Of<Game::MapProgressData*>()));
    // Ends the test here if no file was written, before the next line reads through the pointer.
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->targetWorld, m_Store->targetWorld);
}

TEST_F(MapScreenTest, WithTheWholeMapBoughtEveryNodeAndConnectorShows)
{
    // Set before StartScreen, because the test expects revealAll to follow from the start itself.
    m_Data->shopFlag22 = true;
    StartScreen();
    EXPECT_TRUE(m_Controller->revealAll);
    for (int32_t i = 0; i < Game::MapLayout::kNodeCount; ++i)
        EXPECT_TRUE(Node(i)->get_gameObject()->get_activeSelf()) << i;
    EXPECT_EQ(ShownConnectors().size(), size_t(m_Graph->connectors->get_Count()));
}

TEST_F(MapScreenTest, ReachingTheGoalSlidesOutAndTheNextIntroShakesTheNodeAndClearsTheGoal)
{
    StartScreen();
    // Moves the goal from node 20 to node 1, so that a single step reaches it.
    m_Store->goalPath->Clear();
    m_Store->goalPath->Add(1);
    PickNode(1);
    // The visit, the step count and the walked connector are checked before any frame has run:
    // SelectNode records them at once, while the level load comes only after the walk and the
    // slide.
    EXPECT_EQ(IdsOf(m_Store->visited), (Ids{0, 1}));
    EXPECT_EQ(m_Store->stepCounter, 1);
    EXPECT_TRUE(ConnectorShown(1)) << "the walked edge shows";
    FramesUntil([] { return Recorded("LoadLevel 1"); });
    EXPECT_TRUE(Recorded("LoadLevel 1")) << "the screen slides out and the node's level loads";
    EXPECT_TRUE(m_Data->goalReached);

    // Forgets the first start's calls, so the shake found below belongs to the intro started here.
    // goalReached is still set from the walk and is what this intro has to clear.
    GameTest::RecordedCalls().clear();
    m_Controller->StartIntro();
    FramesUntil([this] { return !m_Data->goalReached; });
    EXPECT_FALSE(m_Data->goalReached);
    EXPECT_TRUE(Recorded(Game::Names::kStartShakeMethod) && Recorded(Game::Names::kStopSoonMethod));
    EXPECT_TRUE(m_Pawn->IsActive() && m_Shadow->IsActive());
}

TEST_F(MapScreenTest, InReturnModeTheArrivalHidesTheExitStopsTheMenuMusicAndLoadsTwentyOne)
{
    StartScreen();
    // Set after the start and before the pick, so it is the arrival that meets it. The level
    // loaded is then 21, although node 1 was picked.
    m_Controller->returnMode = true;
    // Gives the fade a known starting point: a volume below 1 at the end can only come from the
    // arrival.
    m_Audio->menuMusic->set_volume(1.0f);
    m_Audio->menuMusic->Play();
    PickNode(1);
    FramesUntil([] { return Recorded("LoadLevel 21"); });
    EXPECT_TRUE(Recorded("LoadLevel 21"));
    EXPECT_FALSE(m_Exit->IsActive());
    EXPECT_LT(m_Audio->menuMusic->get_volume(), 1.0f) << "the menu music fades away";
}

TEST_F(MapScreenTest, WithAStageLaunchPanelTheSlideOutTellsThePanelTheNodeInPlaceOfLoadingIt)
{
    GameObject& panel = MakeUiObject("LaunchPanel");
    panel.SetActive(false);
    // Added to the screen before StartScreen, so the launch screen is already in place when the
    // controller wakes on the same object.
    auto* launch = Add<Game::StageLaunchScreen>(*m_Screen);
    launch->graph = m_Graph;
    launch->panel = ManagedObject(panel);
    launch->kindImage = Add<OrvexEngine::UI::Image>(MakeUiObject("KindPicture", &panel));
    // Starts out true, so that finding it false at the end shows the map cleared it.
    launch->busy = true;
    StartScreen();
    // A plain node that is not counting down: its arrival leaves the map. No neighbour starts a
    // countdown on the way.
    for (int32_t i = 0; i < Game::MapLayout::kNodeCount; ++i)
        Node(i)->randomRange = 1;
    Game::MapNode* plain = Node(3);
    // Written after StartScreen, so nothing that start-up gave this node is left in these fields.
    plain->nodeState = 0;
    plain->isSpecial = plain->isCountingDown = false;
    PickNode(3);
    FramesUntil([&panel] { return panel.IsActive(); });
    EXPECT_TRUE(panel.IsActive()) << "the panel shows once the screen has slid out";
    EXPECT_EQ(launch->node, 3);
    EXPECT_FALSE(launch->busy) << "the map clears the busy flag with the new node";
    EXPECT_FALSE(Recorded("LoadLevel 3")) << "the stage waits for the panel's start";
}
}
