/*
 * Relays conversation events from the notifier to the listeners added to one object.
 * ListenToNotifier attaches this object's Forward methods to the notifier; an event raised there
 * then passes through the matching Forward method to the listeners held here. The fields'
 * registration, the methods and the clearing all expand the same event list, which keeps them in
 * step when an event is added.
 */
#include "Game/FrontEnd/Conversations/ConversationEvents.h"

#include "Game/FrontEnd/Conversations/ConversationNotifier.h"
#include "Game/FrontEnd/Conversations/LiveListeners.h"
#include "Game/GameScripts/GameAssembly.h"

XELCOR_DEFINE_CLASS(Game::ConversationEvents, GameScripts::kGameAssemblyName, "", "ConversationEvents", System::Object)
{
    using Game::ConversationEvents;
    c.Flags(kTypeAttributePublic);
// The field is registered as private, next to the public add and remove methods that change it.
#define GAME_DESCRIBE_RELAY_EVENT(Event, Parameters, Arguments)     \
    c.Field<&ConversationEvents::Event>(#Event, kFieldPrivate);      \
    c.Method<&ConversationEvents::add_##Event>("add_" #Event);       \
    c.Method<&ConversationEvents::remove_##Event>("remove_" #Event); \
    c.Method<&ConversationEvents::Forward##Event>("Forward" #Event);
    GAME_CONVERSATION_EVENTS(GAME_DESCRIBE_RELAY_EVENT)
#undef GAME_DESCRIBE_RELAY_EVENT
    c.Method<&ConversationEvents::RemoveAllListeners>("RemoveAllListeners");
}

namespace Game
{
// Puts a comma before the arguments only if there are some. The list supplies them in parentheses,
// which serve as this macro's call: LineReached becomes RaiseLiveListeners(LineReached, line), and
// WaitStarted becomes RaiseLiveListeners(WaitStarted).
#define GAME_COMMA_ARGUMENTS(...) __VA_OPT__(, ) __VA_ARGS__
// Parameters carries its own parentheses, so placed after the method name it completes the
// signature of Forward.
#define GAME_DEFINE_RELAY_EVENT(Event, Parameters, Arguments)                                            \
    void ConversationEvents::add_##Event(Event##Handler* listener)                                        \
    {                                                                                                     \
        AddListener(Event, listener);                                                                     \
    }                                                                                                     \
    void ConversationEvents::remove_##Event(Event##Handler* listener)                                     \
    {                                                                                                     \
        RemoveListener(Event, listener);                                                                  \
    }                                                                                                     \
    void ConversationEvents::Forward##Event Parameters { RaiseLiveListeners(Event GAME_COMMA_ARGUMENTS Arguments); }
GAME_CONVERSATION_EVENTS(GAME_DEFINE_RELAY_EVENT)
#undef GAME_DEFINE_RELAY_EVENT
#undef GAME_COMMA_ARGUMENTS

void ConversationEvents::ListenToNotifier()
{
// Each expansion creates a new handler bound to this object, so every call of ListenToNotifier
// hands the notifier a fresh set.
#define GAME_LISTEN_TO_NOTIFIER(Event, Parameters, Arguments) \
    ConversationNotifier::add_##Event(Event##Handler::Create<&ConversationEvents::Forward##Event>(this));
    GAME_CONVERSATION_EVENTS(GAME_LISTEN_TO_NOTIFIER)
#undef GAME_LISTEN_TO_NOTIFIER
}

void ConversationEvents::RemoveAllListeners()
{
// Drops only the listeners held by this object. Its handlers on the notifier stay attached, so a
// listener added afterwards is reached without another ListenToNotifier.
#define GAME_REMOVE_RELAY_LISTENERS(Event, Parameters, Arguments) Event = nullptr;
    GAME_CONVERSATION_EVENTS(GAME_REMOVE_RELAY_LISTENERS)
#undef GAME_REMOVE_RELAY_LISTENERS
}
}
