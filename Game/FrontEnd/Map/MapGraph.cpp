/*
 * Shows and hides the map's nodes and connectors by id, which is also their index in the lists.
 * Callers hide everything first, then reveal single nodes and edges; ShowEdge turns a node pair
 * into a connector id and hands it to ShowConnector. RecordPositions has to run before PositionOf
 * is used, since the positions list starts empty.
 */
#include "Game/FrontEnd/Map/MapGraph.h"

#include "Game/FrontEnd/Map/LineDrawer.h"
#include "Game/FrontEnd/Map/MapConnectorTable.h"
#include "Game/FrontEnd/Map/MapFade.h"
#include "Game/FrontEnd/Map/MapNode.h"
#include "Game/GameScripts/GameAssembly.h"
#include "Managed/EngineAPI/GameObject.h"

XELCOR_DEFINE_CLASS(Game::MapGraph, GameScripts::kGameAssemblyName, "", "MapGraph", OrvexEngine::MonoBehaviour)
{
    using Game::MapGraph;
    c.Flags(kTypeAttributePublic);
    c.Field<&MapGraph::nodes>("nodes");
    c.Field<&MapGraph::positions>("positions");
    c.Field<&MapGraph::connectors>("connectors");
    c.Constructor<&MapGraph::_ctor>();
    c.Method<&MapGraph::HideNodes>("HideNodes");
    c.Method<&MapGraph::RecordPositions>("RecordPositions");
    c.Method<&MapGraph::HideConnectors>("HideConnectors");
    c.Method<&MapGraph::ShowNode>("ShowNode");
    c.Method<&MapGraph::ShowConnector>("ShowConnector");
    c.Method<&MapGraph::ShowEdge>("ShowEdge");
    c.Method<&MapGraph::StartNodeEffect>("StartNodeEffect");
    c.Method<&MapGraph::RefreshNode>("RefreshNode");
}

namespace Game
{
void MapGraph::_ctor()
{
    nodes = RectList::New();
    positions = PositionList::New();
    connectors = ObjectList::New();
}

// The id must be a valid list index, and the rectangle must carry a MapNode; a missing one fails
// here rather than in the caller.
MapNode* MapGraph::NodeAt(int32_t node)
{
    OrvexEngine::RectTransform* rect = xelcor::NullCheck(xelcor::NullCheck(nodes)->get_Item(node));
    return xelcor::NullCheck(rect->GetComponent<MapNode>());
}

void MapGraph::HideNodes()
{
    for (int32_t i = 0; i < NodeCount(); ++i)
        xelcor::NullCheck(nodes->get_Item(i))->get_gameObject()->SetActive(false);
}

// The list is cleared and refilled in node order, so a repeated call does not shift the indices
// away from the node ids. Each node is also hidden once its position is read.
void MapGraph::RecordPositions()
{
    positions->Clear();
    for (int32_t i = 0; i < NodeCount(); ++i)
    {
        OrvexEngine::RectTransform* rect = xelcor::NullCheck(nodes->get_Item(i));
        positions->Add(rect->get_anchoredPosition());
        rect->get_gameObject()->SetActive(false);
    }
}

void MapGraph::HideConnectors()
{
    for (int32_t i = 0; i < xelcor::NullCheck(connectors)->get_Count(); ++i)
        xelcor::NullCheck(connectors->get_Item(i))->SetActive(false);
}

void MapGraph::ShowNode(int32_t node, float value)
{
    MapNode* shown = NodeAt(node);
    // A node already marked active keeps its present fade and sprite.
    if (shown->isActiveShown)
        return;
    shown->get_gameObject()->SetActive(true);
    shown->SetFade(value);
    shown->UpdateSprite();
    shown->isShown = true;
    // The countdown is refreshed last, once the node's object is active and its sprite is up to
    // date.
    if (shown->isCountingDown)
        shown->RefreshCountdown();
}

void MapGraph::ShowConnector(int32_t connector, float value)
{
    OrvexEngine::GameObject* shown = xelcor::NullCheck(xelcor::NullCheck(connectors)->get_Item(connector));
    shown->SetActive(true);
    // Fade level and drawing permission sit on separate components, and a connector object needs
    // both.
    xelcor::NullCheck(shown->GetComponent<MapFade>())->value = value;
    xelcor::NullCheck(shown->GetComponent<LineDrawer>())->run = true;
}

void MapGraph::ShowEdge(int32_t first, int32_t second, float value)
{
    const int32_t connector = MapLayout::ConnectorFrom(first, second);
    // kNoConnector is -1, which is no valid list index, so it must not reach ShowConnector.
    // ShowEdge(0, 1) shows connector 1, while ShowEdge(1, 0) shows nothing.
    if (connector != MapLayout::kNoConnector)
        ShowConnector(connector, value);
}

void MapGraph::StartNodeEffect(int32_t node)
{
    NodeAt(node)->StartReveal();
}

void MapGraph::RefreshNode(int32_t node)
{
    NodeAt(node)->RefreshNeighbours();
}
}
