#pragma once

// A spoken line: it stays started until the player continues, then finishes through output 0
// (or the output of the chosen answer). A line with closeAfter closes the line display first.

#include "Game/FrontEnd/Conversations/ConversationNode.h"

namespace Game
{
struct LineNode : ConversationNode
{
    ConversationLine line;

    XELCOR_MANAGED_CLASS();

    void _ctor(OutputList* outputList, ConversationLine nodeLine);
    void OnStart() {}
    void Choose(int32_t i);
    System::String* ToString();
};
}
