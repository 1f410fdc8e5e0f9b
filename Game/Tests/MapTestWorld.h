#pragma once

// The world map in the front end's test world: the game data object with its two audio
// children, the map screen's object (named as the nodes look it up) with its MenuAudio, the
// progress store, and the graph of 21 nodes laid out on a grid with the map's neighbours and
// its connectors 0 to 45. Every node carries its image, fade, marker child, count label,
// completion object and shrink effect; its shake is an EffectStandIn.

#include <cstdint>
#include <vector>

#include "Game/Tests/FrontEndTestWorld.h"
#include "Managed/EngineAPI/Math/Vector2.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/Generic/List.h"

namespace Game
{
struct MapGraph;
struct MapNode;
struct MapProgressStore;
struct MenuAudio;
}

namespace GameTest
{
struct EffectStandIn;
}

class MapTest : public FrontEndTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    static OrvexEngine::Vector2 GridPosition(int32_t node);
    Game::MapNode* Node(int32_t node);
    bool ConnectorShown(int32_t connector);
    std::vector<int32_t> ShownConnectors();
    static std::vector<int32_t> IdsOf(System::Collections::Generic::List<int32_t>* list);

    Game::GameDataManager* m_Data = nullptr;
    GameObject* m_Screen = nullptr;
    Game::MenuAudio* m_Audio = nullptr;
    Game::MapProgressStore* m_Store = nullptr;
    Game::MapGraph* m_Graph = nullptr;
    GameObject* m_MapObject = nullptr;
    GameTest::EffectStandIn* m_Shake = nullptr;

private:
    void MakeNodes();
    void MakeConnectors();
};
