#pragma once

// The relay object the user interface subscribes to: the eight events as instance listener
// lists, re-raised from the static ones by one forwarding listener per event. Listeners of
// destroyed engine objects are skipped and dropped (LiveListeners.h).

#include "Game/FrontEnd/Conversations/ConversationDelegates.h"

namespace Game
{
struct ConversationEvents : System::Object
{
#define GAME_RELAY_EVENT(Event, Parameters, Arguments) Event##Handler* Event;
    GAME_CONVERSATION_EVENTS(GAME_RELAY_EVENT)
#undef GAME_RELAY_EVENT

    XELCOR_MANAGED_CLASS();

#define GAME_RELAY_EVENT_ACCESS(Event, Parameters, Arguments) \
    void add_##Event(Event##Handler* listener);                \
    void remove_##Event(Event##Handler* listener);             \
    void Forward##Event Parameters;
    GAME_CONVERSATION_EVENTS(GAME_RELAY_EVENT_ACCESS)
#undef GAME_RELAY_EVENT_ACCESS

    // Adds the relay's forwarding listeners to the static events.
    void ListenToNotifier();
    void RemoveAllListeners();
};
}
