#pragma once

// The conversation system's eight events as static listener lists; the runner and the nodes
// raise them, and the relay (ConversationEvents) forwards each to the user interface.

#include "Game/FrontEnd/Conversations/ConversationDelegates.h"

namespace Game
{
struct ConversationNotifier : System::Object
{
#define GAME_NOTIFIER_EVENT(Event, Parameters, Arguments)   \
    static Event##Handler* Event;                            \
    static void add_##Event(Event##Handler* listener);       \
    static void remove_##Event(Event##Handler* listener);    \
    static void Raise##Event Parameters;
    GAME_CONVERSATION_EVENTS(GAME_NOTIFIER_EVENT)
#undef GAME_NOTIFIER_EVENT

    XELCOR_MANAGED_CLASS();
};
}
