#pragma once

// The authored form of one conversation: its nodes (list index = node index) and its local
// variables, stored numbers, texts, flags in that order. The spare field keeps the stored
// layout; nothing reads it.

#include "Game/FrontEnd/Conversations/NodeRecord.h"
#include "Game/FrontEnd/Conversations/VariableDefinitionList.h"

namespace Game
{
struct ConversationRecord : System::Object
{
    using NodeRecordList = System::Collections::Generic::List<NodeRecord*>;

    int32_t id;
    System::String* name;
    int32_t startNode;
    int64_t spare;
    NodeRecordList* nodes;
    VariableDefinitionList* numberDefinitions;
    VariableDefinitionList* textDefinitions;
    VariableDefinitionList* flagDefinitions;

    XELCOR_MANAGED_CLASS();

    // No start node (-1), no nodes, empty variable lists.
    void _ctor();
    // Appends a node of the type (0 to 6) with the next id, then places the last node of the
    // list at the position; for another type no node is added (and with no nodes at all that
    // is an IndexOutOfRangeException).
    void AddNode(int32_t nodeType, OrvexEngine::Vector2 position);
    // Takes the node out and renumbers what names later nodes: their ids, every output and the
    // start node. References to the removed node become -1;
    // IndexOutOfRangeException, with nothing changed, for an index outside the nodes.
    void RemoveNode(int32_t index);
};
}
