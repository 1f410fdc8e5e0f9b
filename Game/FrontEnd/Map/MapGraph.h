#pragma once

// The world map's node and connector objects: the node rectangles (list index = node id), their
// anchored positions once recorded, and the connectors (ids 0 to 43 join two nodes, 45 is the
// start connector), each with its MapFade and LineDrawer.

#include <cstdint>

#include "Managed/EngineAPI/Component.h"
#include "Managed/EngineAPI/Components/RectTransform.h"
#include "Managed/EngineAPI/Math/Vector2.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/Generic/List.h"

namespace Game
{
struct MapNode;

struct MapGraph : OrvexEngine::MonoBehaviour
{
    using RectList = System::Collections::Generic::List<OrvexEngine::RectTransform*>;
    using PositionList = System::Collections::Generic::List<OrvexEngine::Vector2>;
    using ObjectList = System::Collections::Generic::List<OrvexEngine::GameObject*>;

    RectList* nodes;
    PositionList* positions;
    ObjectList* connectors;

    XELCOR_MANAGED_CLASS();

    void _ctor();
    void HideNodes();
    void RecordPositions();
    void HideConnectors();
    void ShowNode(int32_t node, float value);
    void ShowConnector(int32_t connector, float value);
    // Shows the connector from the first node to the second; a pair the map does not join in
    // that order shows nothing.
    void ShowEdge(int32_t first, int32_t second, float value);
    void StartNodeEffect(int32_t node);
    void RefreshNode(int32_t node);

    MapNode* NodeAt(int32_t node);
    OrvexEngine::Vector2 PositionOf(int32_t node) { return xelcor::NullCheck(positions)->get_Item(node); }
    int32_t NodeCount() { return xelcor::NullCheck(nodes)->get_Count(); }
};
}
