/*
 * Registers the listener types with the managed type system. The header's event list is expanded
 * here, so an event added to that list is registered without an edit in this place; the two
 * listener types outside the list have their own definitions.
 */
#include "Game/FrontEnd/Conversations/ConversationDelegates.h"

#include "Game/GameScripts/GameAssembly.h"

// For LineReached, ## forms the C++ type LineReachedHandler and # forms the matching registered
// name. Parameters and Arguments go unused, but the list passes three values to its macro.
#define GAME_DEFINE_CONVERSATION_HANDLER(Event, Parameters, Arguments)                                            \
    XELCOR_DEFINE_CLASS(Game::Event##Handler, GameScripts::kGameAssemblyName, "", #Event "Handler", System::MulticastDelegate) \
    {                                                                                                              \
        System::DescribeDelegate(c);                                                                               \
    }
GAME_CONVERSATION_EVENTS(GAME_DEFINE_CONVERSATION_HANDLER)
#undef GAME_DEFINE_CONVERSATION_HANDLER

XELCOR_DEFINE_CLASS(Game::ConversationCallback, GameScripts::kGameAssemblyName, "", "ConversationCallback",
                    System::MulticastDelegate)
{
    System::DescribeDelegate(c);
}

XELCOR_DEFINE_CLASS(Game::NodeFinishedHandler, GameScripts::kGameAssemblyName, "", "NodeFinishedHandler",
                    System::MulticastDelegate)
{
    System::DescribeDelegate(c);
}
