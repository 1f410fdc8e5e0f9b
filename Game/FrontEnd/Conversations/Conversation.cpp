/*
 * Keeps a conversation's node graph together with its template and working variables. The
 * constructor stores only the template; the working copy appears when ResetVariables clones it, so
 * that call has to come before anything reads the working variables. The description is built from
 * the template and the nodes, and therefore does not reflect the progress of a run.
 */
#include "Game/FrontEnd/Conversations/Conversation.h"

#include "Game/FrontEnd/Conversations/ConversationTexts.h"
#include "Game/GameScripts/GameAssembly.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"

XELCOR_DEFINE_CLASS(Game::Conversation, GameScripts::kGameAssemblyName, "", "Conversation", System::Object)
{
    using Game::Conversation;
    c.Flags(kTypeAttributePublic);
    c.Field<&Conversation::name>("name");
    c.Field<&Conversation::startNode>("startNode");
    c.Field<&Conversation::nodes>("nodes");
    c.Field<&Conversation::variableTemplate>("variableTemplate");
    c.Field<&Conversation::variables>("variables");
    c.Constructor<static_cast<void (Conversation::*)()>(&Conversation::_ctor)>();
    c.Constructor<static_cast<void (Conversation::*)(System::String*, int32_t, Game::LocalVariables*, Conversation::NodeList*)>(
        &Conversation::_ctor)>();
    c.Method<&Conversation::ResetVariables>("ResetVariables");
    c.Virtual<&Conversation::ToString>("ToString");
}

namespace Game
{
// The lists and the template are kept by pointer, so the conversation shares them with the caller.
void Conversation::_ctor(System::String* conversationName, int32_t start, LocalVariables* localTemplate, NodeList* nodeList)
{
    name = conversationName;
    startNode = start;
    variableTemplate = localTemplate;
    nodes = nodeList;
}

void Conversation::ResetVariables()
{
    // The whole object is replaced, so a pointer taken to the earlier working copy does not follow
    // the new run. A missing template fails the null check.
    variables = xelcor::NullCheck(variableTemplate)->Clone();
}

System::String* Conversation::ToString()
{
    LocalVariables* local = xelcor::NullCheck(variableTemplate);
    std::string described = ConversationTexts::Utf8(name) + " (flags: " + std::to_string(local->bools->get_Count()) +
                            ", numbers: " + std::to_string(local->floats->get_Count()) +
                            ", texts: " + std::to_string(local->strings->get_Count()) + ")\n";
    // Each line begins with the node's list index, so an output printed as 3 can be followed to
    // the line that starts with "3:".
    for (int32_t i = 0; i < xelcor::NullCheck(nodes)->get_Count(); ++i)
        described += std::to_string(i) + ": " + ConversationTexts::Utf8(xelcor::NullCheck(nodes->get_Item(i))->ToStringVirtual()) + "\n";
    return System::String::FromUtf8(described);
}
}
