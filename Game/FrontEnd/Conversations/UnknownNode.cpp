/*
 * Logs its warning as soon as the node is constructed, before anything enters it, and leaves
 * entering and finishing to the base class.
 */
#include "Game/FrontEnd/Conversations/UnknownNode.h"

#include "Game/FrontEnd/Conversations/ConversationTexts.h"
#include "Game/GameScripts/GameAssembly.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"

XELCOR_DEFINE_CLASS(Game::UnknownNode, GameScripts::kGameAssemblyName, "", "UnknownNode", Game::ConversationNode)
{
    using Game::UnknownNode;
    c.Flags(kTypeAttributePublic);
    c.Constructor<&UnknownNode::_ctor>();
    c.Virtual<&UnknownNode::ToString>("ToString");
}

namespace Game
{
void UnknownNode::_ctor()
{
    // There are no outputs to hand on, so the base gets null in place of a list.
    ConversationNode::_ctor(nullptr);
    ConversationTexts::LogWarning("UnknownNode: a node record of an unknown type; it leads to node 0.");
}

System::String* UnknownNode::ToString()
{
    return System::String::FromUtf8("Unknown node");
}
}
