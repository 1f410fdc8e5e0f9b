/*
 * Runs one conversation from start to end. StartTalk hands the conversation system OnTalkDone as
 * its callback, hides an object and has the box show its line; OnTalkDone brings the object back
 * and hides the box's root. Prepare initializes the conversation system that StartTalk relies on.
 */
#include "Game/FrontEnd/Menu/ConversationStarter.h"

#include "Game/FrontEnd/Conversations/ConversationDelegates.h"
#include "Game/FrontEnd/Conversations/ConversationSystem.h"
#include "Game/FrontEnd/Menu/SimpleConversationBox.h"
#include "Game/FrontEnd/ShownObjects.h"
#include "Game/GameScripts/GameAssembly.h"

XELCOR_DEFINE_CLASS(Game::ConversationStarter, GameScripts::kGameAssemblyName, "", "ConversationStarter", OrvexEngine::MonoBehaviour)
{
    using Game::ConversationStarter;
    c.Flags(kTypeAttributePublic);
    c.Field<&ConversationStarter::hiddenWhileTalking>("hiddenWhileTalking");
    c.Field<&ConversationStarter::box>("box");
    c.Field<&ConversationStarter::boxRoot>("boxRoot");
    c.Method<&ConversationStarter::Prepare>("Prepare");
    c.Method<&ConversationStarter::PrepareAgain>("PrepareAgain");
    c.Method<&ConversationStarter::StartTalk>("StartTalk");
    c.Method<&ConversationStarter::OnTalkDone>("OnTalkDone");
}

namespace Game
{
void ConversationStarter::Prepare()
{
    ConversationSystem::Initialize();
}

void ConversationStarter::StartTalk()
{
    ConversationSystem::StartConversationWithCallback(kGreeting, ConversationCallback::Create<&ConversationStarter::OnTalkDone>(this));
    SetObjectShown(hiddenWhileTalking, false);
    xelcor::NullCheck(box)->ShowLine();
}

void ConversationStarter::OnTalkDone()
{
    // This undoes the hiding done in StartTalk, so the object stays hidden until the callback
    // arrives. StartTalk does not touch boxRoot itself; it only calls ShowLine on the box.
    SetObjectShown(hiddenWhileTalking, true);
    SetObjectShown(boxRoot, false);
}
}
