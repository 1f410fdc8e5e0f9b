#pragma once

// A line with answers: answer i leaves through output i.

#include "Game/FrontEnd/Conversations/LineNode.h"

namespace Game
{
struct ChoiceNode : LineNode
{
    System::Collections::Generic::List<System::String*>* options;

    XELCOR_MANAGED_CLASS();

    void _ctor(OutputList* outputList, ConversationLine nodeLine, System::Collections::Generic::List<System::String*>* optionList);
    System::String* ToString();
};
}
