// The world map's graphs in the content: the game's map screen walks a node's neighbour list, and
// looks up the connector between two nodes in its fixed table, so a scene whose node lists another
// neighbour than the table (or leaves one out) would draw paths the pawn cannot walk. The builder
// refuses it, naming the node and the neighbours that differ.
#include <set>
#include <string>

#include "Game/FrontEnd/Map/MapConnectorTable.h"
#include "Game/FrontEnd/Map/MapGraph.h"
#include "Game/FrontEnd/Map/MapNode.h"
#include "Runtime/Mono/ManagedWrappers.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/SceneGraph/Transform.h"
#include "Tools/DataBuilder/Content/ContentBuilder.h"

namespace
{
using RectList = Game::MapGraph::RectList;

int32_t InstanceIDOf(OrvexEngine::RectTransform* rect)
{
    return rect != nullptr ? GetInstanceIDFromManagedObject(reinterpret_cast<ScriptingObjectPtr>(rect)) : 0;
}

// The node id of the rectangle: its place in the graph's list, or -1.
int32_t NodeIdIn(RectList& nodes, OrvexEngine::RectTransform* rect)
{
    const int32_t id = InstanceIDOf(rect);
    for (int32_t i = 0; id != 0 && i < nodes.get_Count(); ++i)
        if (InstanceIDOf(nodes.get_Item(i)) == id)
            return i;
    return -1;
}

std::string Listed(const std::set<int32_t>& ids)
{
    std::string text;
    for (int32_t id : ids)
        text += (text.empty() ? "" : ", ") + std::to_string(id);
    return text.empty() ? "none" : text;
}
}  // namespace

bool ContentBuilder::CheckMapGraphs()
{
    for (size_t i = 0; i < m_ScriptRecords.size(); ++i)
    {
        auto* graph = xelcor::IsInstance<Game::MapGraph>(reinterpret_cast<XelcorObject*>(InstanceOfRecord(i)));
        if (graph != nullptr && !CheckMapGraph(*graph))
            return false;
    }
    return true;
}

bool ContentBuilder::CheckMapGraph(Game::MapGraph& graph)
{
    RectList& nodes = *xelcor::NullCheck(graph.nodes);
    if (nodes.get_Count() > Game::MapLayout::kNodeCount)
        return m_Values.FailWith(m_Description.path + ": a map graph lists " + std::to_string(nodes.get_Count()) +
                                 " nodes; the map has " + std::to_string(Game::MapLayout::kNodeCount));
    for (int32_t id = 0; id < nodes.get_Count(); ++id)
    {
        auto* rect = dynamic_cast<Transform*>(Object::IDToPointer(InstanceIDOf(nodes.get_Item(id))));
        GameObject* nodeObject = rect != nullptr ? rect->GetGameObject() : nullptr;
        Game::MapNode* node = nodeObject != nullptr ? MapNodeOn(*nodeObject) : nullptr;
        if (node == nullptr)
            return m_Values.FailWith(m_Description.path + ": map node " + std::to_string(id) + " is no object with a MapNode");
        std::set<int32_t> listed, table;
        for (int32_t n = 0; n < xelcor::NullCheck(node->neighbours)->get_Count(); ++n)
            listed.insert(NodeIdIn(nodes, node->neighbours->get_Item(n)));
        for (int32_t other = 0; other < nodes.get_Count(); ++other)
            if (Game::MapLayout::AreNeighbours(id, other))
                table.insert(other);
        if (listed != table)
            return m_Values.FailWith(m_Description.path + ": map node " + std::to_string(id) + " ('" + nodeObject->GetName() +
                                     "') lists the neighbours " + Listed(listed) + "; the map's table has " + Listed(table) +
                                     (listed.count(-1) != 0 ? " (-1: an object that is no node of the graph)" : ""));
    }
    return true;
}

Game::MapNode* ContentBuilder::MapNodeOn(const GameObject& gameObject)
{
    for (size_t i = 0; i < m_ScriptRecords.size(); ++i)
        if (m_ScriptRecords[i].record->GetGameObject() == &gameObject)
            if (auto* node = xelcor::IsInstance<Game::MapNode>(reinterpret_cast<XelcorObject*>(InstanceOfRecord(i))))
                return node;
    return nullptr;
}
