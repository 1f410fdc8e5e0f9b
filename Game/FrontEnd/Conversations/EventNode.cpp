/*
 * Implements a node that raises a custom event and finishes within the same OnStart call, so it
 * never waits for the player.
 */
#include "Game/FrontEnd/Conversations/EventNode.h"

#include "Game/FrontEnd/Conversations/ConversationNotifier.h"
#include "Game/FrontEnd/Conversations/ConversationTexts.h"
#include "Game/GameScripts/GameAssembly.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"

XELCOR_DEFINE_CLASS(Game::EventNode, GameScripts::kGameAssemblyName, "", "EventNode", Game::ConversationNode)
{
    using Game::EventNode;
    c.Flags(kTypeAttributePublic);
    c.Field<&EventNode::name>("name");
    c.Field<&EventNode::argument>("argument");
    c.Constructor<&EventNode::_ctor>();
    c.Virtual<&EventNode::OnStart>("OnStart");
    c.Virtual<&EventNode::ToString>("ToString");
}

namespace Game
{
void EventNode::_ctor(System::String* eventName, System::String* eventArgument, OutputList* outputList)
{
    ConversationNode::_ctor(outputList);
    name = eventName;
    argument = eventArgument;
}

void EventNode::OnStart()
{
    // The event has to come before the state change: finishing makes the runner enter the next
    // node inside that call, so in this order the handlers run before any following node does.
    ConversationNotifier::RaiseCustomEvent(name, argument);
    SetState(kFinished);
}

System::String* EventNode::ToString()
{
    // Either string may be null and is then shown as "null".
    return System::String::FromUtf8("Event: " + ConversationTexts::Utf8(name) + ", argument: " +
                                    ConversationTexts::Utf8(argument));
}
}
