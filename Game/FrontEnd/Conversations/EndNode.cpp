/*
 * Registers the node that closes a conversation; it adds only a display text to its base class,
 * and its constructor passes a null output list, as nothing follows it.
 */
#include "Game/FrontEnd/Conversations/EndNode.h"

#include "Game/GameScripts/GameAssembly.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"

XELCOR_DEFINE_CLASS(Game::EndNode, GameScripts::kGameAssemblyName, "", "EndNode", Game::ConversationNode)
{
    using Game::EndNode;
    c.Flags(kTypeAttributePublic);
    c.Constructor<&EndNode::_ctor>();
    c.Virtual<&EndNode::ToString>("ToString");
}

namespace Game
{
System::String* EndNode::ToString()
{
    return System::String::FromUtf8("End");
}
}
