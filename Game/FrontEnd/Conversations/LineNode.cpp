/*
 * Keeps a started line waiting and finishes it once an output is chosen. Starting does nothing, so
 * the node stays as it is until Choose is called with an output index.
 */
#include "Game/FrontEnd/Conversations/LineNode.h"

#include "Game/FrontEnd/Conversations/ConversationNotifier.h"
#include "Game/FrontEnd/Conversations/ConversationTexts.h"
#include "Game/GameScripts/GameAssembly.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"

XELCOR_DEFINE_CLASS(Game::LineNode, GameScripts::kGameAssemblyName, "", "LineNode", Game::ConversationNode)
{
    using Game::LineNode;
    c.Flags(kTypeAttributePublic);
    c.Field<&LineNode::line>("line");
    c.Constructor<&LineNode::_ctor>();
    c.Virtual<&LineNode::OnStart>("OnStart");
    c.Virtual<&LineNode::Choose>("Choose");
    c.Virtual<&LineNode::ToString>("ToString");
}

namespace Game
{
void LineNode::_ctor(OutputList* outputList, ConversationLine nodeLine)
{
    ConversationNode::_ctor(outputList);
    line = nodeLine;
}

void LineNode::Choose(int32_t i)
{
    // The close is raised before the base class handles output i, and the node turns finished
    // last.
    if (line.closeAfter)
        ConversationNotifier::RaiseLineClosed();
    ConversationNode::Choose(i);
    SetState(kFinished);
}

System::String* LineNode::ToString()
{
    return System::String::FromUtf8("Line: " + ConversationTexts::Utf8(line.ToString()) +
                                    ", output: " + std::to_string(OutputOrUnset(0)));
}
}
