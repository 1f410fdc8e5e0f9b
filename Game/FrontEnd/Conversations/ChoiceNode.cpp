/*
 * Builds a choice node on top of a line node and describes it for diagnostic texts. The line
 * node's constructor takes the outputs and the line; the answer list is kept by pointer, and an
 * answer meets its output only through their equal index.
 */
#include "Game/FrontEnd/Conversations/ChoiceNode.h"

#include "Game/FrontEnd/Conversations/ConversationTexts.h"
#include "Game/GameScripts/GameAssembly.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"

XELCOR_DEFINE_CLASS(Game::ChoiceNode, GameScripts::kGameAssemblyName, "", "ChoiceNode", Game::LineNode)
{
    using Game::ChoiceNode;
    c.Flags(kTypeAttributePublic);
    c.Field<&ChoiceNode::options>("options");
    c.Constructor<&ChoiceNode::_ctor>();
    c.Virtual<&ChoiceNode::ToString>("ToString");
}

namespace Game
{
void ChoiceNode::_ctor(OutputList* outputList, ConversationLine nodeLine,
                       System::Collections::Generic::List<System::String*>* optionList)
{
    LineNode::_ctor(outputList, nodeLine);
    options = optionList;
}

System::String* ChoiceNode::ToString()
{
    std::string described = "Choice: " + ConversationTexts::Utf8(line.ToString());
    // A node without an option list is described as having no answers. Answers "Yes" and "No" with
    // outputs 4 and 7 add ", option 0: Yes -> 4, option 1: No -> 7".
    const int32_t count = options != nullptr ? options->get_Count() : 0;
    for (int32_t i = 0; i < count; ++i)
        described += ", option " + std::to_string(i) + ": " + ConversationTexts::Utf8(options->get_Item(i)) +
                     " -> " + std::to_string(OutputOrUnset(i));
    return System::String::FromUtf8(described);
}
}
