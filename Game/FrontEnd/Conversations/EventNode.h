#pragma once

// Raises the custom event with its name and argument, then finishes through output 0.

#include "Game/FrontEnd/Conversations/ConversationNode.h"

namespace Game
{
struct EventNode : ConversationNode
{
    System::String* name;
    System::String* argument;

    XELCOR_MANAGED_CLASS();

    void _ctor(System::String* eventName, System::String* eventArgument, OutputList* outputList);
    void OnStart();
    System::String* ToString();
};
}
