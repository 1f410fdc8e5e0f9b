/*
 * Builds the map scene that the map tests run in and offers helpers to read it back. SetUp makes
 * the store, shake, map picture and graph first, because MakeNodes and MakeConnectors write
 * references to them into the nodes or fill the graph's lists. Nodes and connectors are added in
 * rising order, so a list index is also the node or connector number, and Node and ConnectorShown
 * rely on that. A last frame lets the new components start before the test goes on.
 */
#include "Game/Tests/MapTestWorld.h"

#include "Game/FrontEnd/Audio/MenuAudio.h"
#include "Game/FrontEnd/GameDataManager.h"
#include "Game/FrontEnd/Map/LineDrawer.h"
#include "Game/FrontEnd/Map/MapConnectorTable.h"
#include "Game/FrontEnd/Map/MapFade.h"
#include "Game/FrontEnd/Map/MapGraph.h"
#include "Game/FrontEnd/Map/MapNode.h"
#include "Game/FrontEnd/Map/MapProgressStore.h"
#include "Game/FrontEnd/Widgets/ShrinkToTarget.h"
#include "Game/Gameplay/GameNames.h"
#include "Game/Tests/CallRecorder.h"
#include "Game/Tests/MapStandIns.h"
#include "Managed/EngineAPI/Components/RectTransform.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Managed/UIGraphicsLayout/Images/Image.h"
#include "Managed/UIGraphicsLayout/Text/Text.h"
#include "Platform/Xelcor/ClassLibrary/System/GC.h"

using Game::MapLayout::kNodeCount;

void MapTest::SetUp()
{
    FrontEndTest::SetUp();
    GameTest::RecordedCalls().clear();
    m_Data = MakeGameDataWithSources();
    m_Screen = &MakeUiObject(Game::Names::kMapScreenObject);
    m_Audio = Add<Game::MenuAudio>(*m_Screen);
    AudioClip* cue = ToneClip("cue", 0.1);
    // Walks the six cue fields through member pointers. Each gets a source on its own child
    // object, while the clip is shared.
    for (auto member : {&Game::MenuAudio::cue01, &Game::MenuAudio::cue02, &Game::MenuAudio::cue03,
                        &Game::MenuAudio::cue04, &Game::MenuAudio::cue05, &Game::MenuAudio::cue06})
        m_Audio->*member = AddAudioSource(MakeGameObject("Cue", m_Screen), cue);
    m_Audio->menuMusic = AddAudioSource(MakeGameObject("MenuMusic", m_Screen), ToneClip("menuMusic", 2.0));
    m_Store = Add<Game::MapProgressStore>(MakeGameObject("Progress"));
    m_Shake = Add<GameTest::EffectStandIn>(MakeUiObject("Shake"));
    m_MapObject = &MakeUiObject("MapPicture");
    Add<OrvexEngine::UI::Image>(MakeUiObject("GoalMark", m_MapObject));
    m_Graph = Add<Game::MapGraph>(MakeUiObject("Graph"));
    MakeNodes();
    MakeConnectors();
    RunFrame();
}

void MapTest::TearDown()
{
    FrontEndTest::TearDown();
    // The count labels' native generators go with their finalizers: collected here, while no
    // frame of the test's still holds them, they do not outlive the program.
    System::GC::Collect();
}

// Five nodes to a row, 100 apart across and 80 apart between rows. Node 7 is in column 7 % 5 = 2
// and row 7 / 5 = 1, so it stands at (200, 80).
OrvexEngine::Vector2 MapTest::GridPosition(int32_t node)
{
    return {float(node % 5) * 100.0f, float(node / 5) * 80.0f};
}

// Works in two passes, because a node's neighbours may have higher numbers than its own: all
// objects must exist before the second pass links them.
void MapTest::MakeNodes()
{
    GameObject& root = MakeUiObject("Nodes");
    std::vector<GameObject*> objects;
    for (int32_t i = 0; i < kNodeCount; ++i)
    {
        GameObject& object = MakeUiObject(("Node" + std::to_string(i)).c_str(), &root);
        Add<Game::LineDrawer>(MakeUiObject("Marker", &object));
        RectOf(object)->set_anchoredPosition(GridPosition(i));
        objects.push_back(&object);
        m_Graph->nodes->Add(RectOf(object));
    }
    for (int32_t i = 0; i < kNodeCount; ++i)
    {
        GameObject& object = *objects[size_t(i)];
        Add<OrvexEngine::UI::Image>(object);
        Add<Game::MapFade>(object);
        Add<Game::ShrinkToTarget>(object);
        auto* node = Add<Game::MapNode>(object);
        node->nodeIndex = i;
        node->store = m_Store;
        node->shake = m_Shake;
        node->clickBehaviour = Add<Game::LineDrawer>(object);
        node->countLabel = Add<OrvexEngine::UI::Text>(MakeUiObject("Count", &object));
        node->completionObject = ManagedObject(MakeUiObject("Done", &object));
        // Hidden at first, so a completion object that shows was switched on by the code under
        // test.
        node->completionObject->SetActive(false);
        node->mapRef = ManagedObject(*m_MapObject);
        node->countdownLength = 2;
        for (int32_t j = 0; j < kNodeCount; ++j)
            if (Game::MapLayout::AreNeighbours(i, j))
                node->neighbours->Add(RectOf(*objects[size_t(j)]));
    }
}

void MapTest::MakeConnectors()
{
    GameObject& root = MakeUiObject("Connectors");
    // The start connector is itself the last index, hence the inclusive bound.
    for (int32_t i = 0; i <= Game::MapLayout::kStartConnector; ++i)
    {
        GameObject& connector = MakeUiObject(("Connector" + std::to_string(i)).c_str(), &root);
        Add<OrvexEngine::UI::Image>(connector);
        Add<Game::MapFade>(connector);
        Add<Game::LineDrawer>(connector);
        // All connectors begin hidden, which lets ShownConnectors report just those the map has
        // revealed.
        connector.SetActive(false);
        m_Graph->connectors->Add(ManagedObject(connector));
    }
}

Game::MapNode* MapTest::Node(int32_t node)
{
    return m_Graph->NodeAt(node);
}

bool MapTest::ConnectorShown(int32_t connector)
{
    // Reads the connector's own flag, so the state of its parent does not matter.
    return m_Graph->connectors->get_Item(connector)->get_activeSelf();
}

std::vector<int32_t> MapTest::ShownConnectors()
{
    std::vector<int32_t> shown;
    for (int32_t i = 0; i < m_Graph->connectors->get_Count(); ++i)
        if (ConnectorShown(i))
            shown.push_back(i);
    return shown;
}

std::vector<int32_t> MapTest::IdsOf(System::Collections::Generic::List<int32_t>* list)
{
    std::vector<int32_t> ids;
    for (int32_t i = 0; i < list->get_Count(); ++i)
        ids.push_back(list->get_Item(i));
    return ids;
}
