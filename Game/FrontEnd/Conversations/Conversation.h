#pragma once

// One conversation of the database: a graph of nodes (a node's index in the list is what
// outputs name) and its local variables, whose working copy each run starts from the template.

#include "Game/FrontEnd/Conversations/ConversationNode.h"

namespace Game
{
struct Conversation : System::Object
{
    using NodeList = System::Collections::Generic::List<ConversationNode*>;

    System::String* name;
    int32_t startNode;
    NodeList* nodes;
    LocalVariables* variableTemplate;
    LocalVariables* variables;

    XELCOR_MANAGED_CLASS();

    void _ctor() {}
    void _ctor(System::String* conversationName, int32_t start, LocalVariables* localTemplate, NodeList* nodeList);
    void ResetVariables();
    System::String* ToString();
};
}
