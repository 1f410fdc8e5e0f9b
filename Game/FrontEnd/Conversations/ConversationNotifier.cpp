/*
 * Defines the static conversation events by expanding the shared list GAME_CONVERSATION_EVENTS
 * twice, once to register each event with the managed class and once to define its listener field
 * and its add, remove and raise functions. An event added to that list therefore needs no further
 * edit here.
 */
#include "Game/FrontEnd/Conversations/ConversationNotifier.h"

#include "Game/FrontEnd/Conversations/LiveListeners.h"
#include "Game/GameScripts/GameAssembly.h"

XELCOR_DEFINE_CLASS(Game::ConversationNotifier, GameScripts::kGameAssemblyName, "", "ConversationNotifier", System::Object)
{
    using Game::ConversationNotifier;
    c.Flags(kTypeAttributePublic | kTypeAttributeAbstract | kTypeAttributeSealed);
// The event's name is turned into text for registration: LineClosed gives the private field
// "LineClosed" and the methods "add_LineClosed" and "remove_LineClosed". The raise functions are
// not registered.
#define GAME_DESCRIBE_NOTIFIER_EVENT(Event, Parameters, Arguments)            \
    c.StaticField<&ConversationNotifier::Event>(#Event, kFieldPrivate);        \
    c.Method<&ConversationNotifier::add_##Event>("add_" #Event);               \
    c.Method<&ConversationNotifier::remove_##Event>("remove_" #Event);
    GAME_CONVERSATION_EVENTS(GAME_DESCRIBE_NOTIFIER_EVENT)
#undef GAME_DESCRIBE_NOTIFIER_EVENT
}

namespace Game
{
// Parameters brings its own parentheses, so it directly forms the parameter list of the raise
// function.
#define GAME_DEFINE_NOTIFIER_EVENT(Event, Parameters, Arguments)                                         \
    Event##Handler* ConversationNotifier::Event = nullptr;                                                \
    void ConversationNotifier::add_##Event(Event##Handler* listener)                                      \
    {                                                                                                     \
        AddListener(Event, listener);                                                                     \
    }                                                                                                     \
    void ConversationNotifier::remove_##Event(Event##Handler* listener)                                   \
    {                                                                                                     \
        RemoveListener(Event, listener);                                                                  \
    }                                                                                                     \
    void ConversationNotifier::Raise##Event Parameters { RaiseLiveListeners(Event GAME_COMMA_ARGUMENTS Arguments); }
// Adds the comma only when the event has arguments: () gives RaiseLiveListeners(Event) and (a)
// gives RaiseLiveListeners(Event, a). A fixed comma would not compile for an event without
// arguments. It may be defined after the macro that names it, since it is looked up only at the
// expansion below.
#define GAME_COMMA_ARGUMENTS(...) __VA_OPT__(, ) __VA_ARGS__
GAME_CONVERSATION_EVENTS(GAME_DEFINE_NOTIFIER_EVENT)
#undef GAME_COMMA_ARGUMENTS
#undef GAME_DEFINE_NOTIFIER_EVENT
}
