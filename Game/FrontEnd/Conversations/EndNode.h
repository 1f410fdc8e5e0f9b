#pragma once

// The end of a conversation: the runner ends the conversation when it reaches one, so it is
// never entered.

#include "Game/FrontEnd/Conversations/ConversationNode.h"

namespace Game
{
struct EndNode : ConversationNode
{
    XELCOR_MANAGED_CLASS();

    void _ctor() { ConversationNode::_ctor(nullptr); }
    System::String* ToString();
};
}
