#pragma once

// The listener types of the conversation system: one per event (GAME_CONVERSATION_EVENTS lists
// the eight in their fixed order, with their arguments), the end callback of a started
// conversation, and the runner's listener of a finished node (the next node's index).

#include <cstdint>

#include "Game/FrontEnd/Conversations/ConversationLine.h"
#include "Platform/Xelcor/ClassLibrary/System/Delegate.h"

// X(event, parameters, arguments)
#define GAME_CONVERSATION_EVENTS(X)                                                                \
    X(ConversationStarted, (), ())                                                                 \
    X(ConversationEnded, (), ())                                                                   \
    X(ConversationReplaced, (), ())                                                                \
    X(LineReached, (Game::ConversationLine line), (line))                                          \
    X(LineClosed, (), ())                                                                          \
    X(WaitStarted, (), ())                                                                         \
    X(WaitEnded, (), ())                                                                           \
    X(CustomEvent, (System::String * name, System::String * argument), (name, argument))

namespace Game
{
#define GAME_DECLARE_CONVERSATION_HANDLER(Event, Parameters, Arguments)              \
    struct Event##Handler : System::TypedDelegate<Event##Handler, void Parameters> \
    {                                                                               \
        XELCOR_MANAGED_CLASS();                                                     \
    };
GAME_CONVERSATION_EVENTS(GAME_DECLARE_CONVERSATION_HANDLER)
#undef GAME_DECLARE_CONVERSATION_HANDLER

struct ConversationCallback : System::TypedDelegate<ConversationCallback, void()>
{
    XELCOR_MANAGED_CLASS();
};

struct NodeFinishedHandler : System::TypedDelegate<NodeFinishedHandler, void(int32_t)>
{
    XELCOR_MANAGED_CLASS();
};
}
