#pragma once

// The authored conversations of the game, as the conversation asset stores them, with their
// editing operations and the conversion into the runtime database. The flag and offset fields
// are an editor's; the program never reads them.

#include "Game/FrontEnd/Conversations/ConversationRecord.h"
#include "Game/FrontEnd/Conversations/GlobalVariableDefinitions.h"
#include "Game/FrontEnd/Conversations/NamedValueList.h"
#include "Platform/Xelcor/ClassLibrary/System/Array.h"

namespace Game
{
struct ConversationDatabase;

struct ConversationProject : System::Object
{
    using ConversationRecordList = System::Collections::Generic::List<ConversationRecord*>;

    int32_t selectedConversation;
    bool flag;
    ConversationRecordList* conversations;
    GlobalVariableDefinitions* globalDefinitions;
    NamedValueList* namedValues;
    OrvexEngine::Vector2 offset;

    XELCOR_MANAGED_CLASS();

    void _ctor();

    // The runtime database: globals, conversations with their nodes and local variables, named
    // values. Values that do not parse load as false or 0 with a log line; unknown node types
    // become placeholders with a warning.
    ConversationDatabase* ToRuntime();

    // Below 0 gives 0, otherwise above the last index gives the last (0 with no conversations).
    void SetSelected(int32_t i);
    int32_t get_SelectedConversation() { return selectedConversation; }
    int32_t ConversationCount() { return conversations->get_Count(); }
    // Appends n conversations with the next ids, selecting each.
    void AddConversations(int32_t n);
    // Takes out the last n (IndexOutOfRangeException once none is left); nothing when there is
    // no conversation.
    void RemoveConversations(int32_t n);
    // The named values' names, each after "<id>: " when withIds is set.
    System::SZArray<System::String*>* NamedValueLabels(bool withIds);
    System::SZArray<System::String*>* NamedValueLabels() { return NamedValueLabels(false); }
};
}
