#pragma once

// The conversations and variables loaded once from the conversation asset, owned by the
// database holder for the rest of the process. Index in conversations = the conversation's
// index for every caller.

#include "Game/FrontEnd/Conversations/Conversation.h"
#include "Game/FrontEnd/Conversations/GlobalVariables.h"
#include "Game/FrontEnd/Conversations/NamedValue.h"

namespace Game
{
struct ConversationDatabase : System::Object
{
    using ConversationList = System::Collections::Generic::List<Conversation*>;
    using NamedValueList = System::Collections::Generic::List<NamedValue*>;

    GlobalVariables* globals;
    ConversationList* conversations;
    NamedValueList* namedValues;

    XELCOR_MANAGED_CLASS();

    void _ctor() {}
    void _ctor(GlobalVariables* globalVariables, ConversationList* conversationList, NamedValueList* namedValueList);
    // Reads the text as GlobalVariables and applies its values by position, each list up to the
    // current list's length (one warning per list whose text holds more). A text that is no
    // such document raises the XML serializer's error and changes nothing.
    void ApplyVariablesXml(System::String* text);
};
}
