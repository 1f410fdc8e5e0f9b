/*
 * Creates an empty authored conversation and adds or removes its nodes. Nodes refer to each other
 * by list position, so appending changes no reference, while RemoveNode has to adjust the ids, the
 * outputs and the start node together before it takes the node out.
 */
#include "Game/FrontEnd/Conversations/ConversationRecord.h"

#include "Game/GameScripts/GameAssembly.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Platform/Xelcor/SemanticChecks.h"

XELCOR_DEFINE_CLASS(Game::ConversationRecord, GameScripts::kGameAssemblyName, "", "ConversationRecord", System::Object)
{
    using Game::ConversationRecord;
    c.Flags(kTypeAttributePublic | kTypeAttributeSerializable);
    c.Field<&ConversationRecord::id>("id");
    c.Field<&ConversationRecord::name>("name");
    c.Field<&ConversationRecord::startNode>("startNode");
    c.Field<&ConversationRecord::spare>("spare");
    c.Field<&ConversationRecord::nodes>("nodes");
    c.Field<&ConversationRecord::numberDefinitions>("numberDefinitions");
    c.Field<&ConversationRecord::textDefinitions>("textDefinitions");
    c.Field<&ConversationRecord::flagDefinitions>("flagDefinitions");
    c.Constructor<&ConversationRecord::_ctor>();
    c.Method<&ConversationRecord::AddNode>("AddNode");
    c.Method<&ConversationRecord::RemoveNode>("RemoveNode");
}

namespace Game
{
namespace
{
// A reference after the removed node moves down one; one to it is disconnected.
int32_t RenumberedReference(int32_t reference, int32_t removed)
{
    // With node 2 removed, a reference 5 becomes 4, 2 becomes -1, and 1 and -1 stay as they are.
    if (reference >= 0 && reference > removed)
        return reference - 1;
    if (reference == removed)
        return -1;
    return reference;
}
}

void ConversationRecord::_ctor()
{
    // 0 would name the first node, so -1 stands for no start node.
    startNode = -1;
    name = System::String::FromUtf8("");
    nodes = NodeRecordList::New();
    numberDefinitions = xelcor::New<VariableDefinitionList>();
    textDefinitions = xelcor::New<VariableDefinitionList>();
    flagDefinitions = xelcor::New<VariableDefinitionList>();
}

void ConversationRecord::AddNode(int32_t nodeType, OrvexEngine::Vector2 position)
{
    // A null result means no node was made for the type. The count before adding is the position
    // the new node will take, and so its id.
    if (NodeRecord* node = NodeRecord::NewNodeOfType(nodeType, nodes->get_Count()))
        nodes->Add(node);
    if (nodes->get_Count() == 0)
        xelcor::RaiseIndexOutOfRange();
    nodes->get_Item(nodes->get_Count() - 1)->position = position;
}

void ConversationRecord::RemoveNode(int32_t index)
{
    // Checked first: a bad index must not renumber anything.
    if (index < 0 || index >= nodes->get_Count())
        xelcor::RaiseIndexOutOfRange();
    for (int32_t i = 0; i < nodes->get_Count(); ++i)
    {
        // The node being removed is still in the list and is renumbered with the rest, which has
        // no effect on the nodes that stay.
        NodeRecord* node = xelcor::NullCheck(nodes->get_Item(i));
        if (NodeRecord::OutputList* outputs = node->outputs)
            for (int32_t& output : *outputs)
                output = RenumberedReference(output, index);
        // Ids follow positions: removing node 1 of four turns the ids 2 and 3 into 1 and 2.
        if (i > index)
            node->id -= 1;
    }
    // Once, not once per node: the start names one node.
    startNode = RenumberedReference(startNode, index);
    // Comes last, because the loop compares i with index by the old positions.
    nodes->RemoveAt(index);
}
}
