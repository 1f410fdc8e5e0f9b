#pragma once

// The placeholder for a node record of an unknown type: made with a warning, it finishes at
// once towards node 0 when entered.

#include "Game/FrontEnd/Conversations/ConversationNode.h"

namespace Game
{
struct UnknownNode : ConversationNode
{
    XELCOR_MANAGED_CLASS();

    void _ctor();
    System::String* ToString();
};
}
