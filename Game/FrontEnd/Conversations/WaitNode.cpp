/*
 * Holds a conversation at one node until a timer or a manual continue ends it. OnStart announces
 * the wait and, unless the mode is manual, hands the node to a StepTimer, whose completion is
 * Finish. In manual mode no timer is made and Choose ends the wait. Both endings announce the end
 * before the state becomes finished.
 */
#include "Game/FrontEnd/Conversations/WaitNode.h"

#include "Game/FrontEnd/Conversations/ConversationEnums.h"
#include "Game/FrontEnd/Conversations/ConversationNotifier.h"
#include "Game/FrontEnd/Conversations/ConversationTexts.h"
#include "Game/FrontEnd/StepTimer.h"
#include "Game/GameScripts/GameAssembly.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"

XELCOR_DEFINE_CLASS(Game::WaitNode, GameScripts::kGameAssemblyName, "", "WaitNode", Game::ConversationNode)
{
    using Game::WaitNode;
    c.Flags(kTypeAttributePublic);
    c.Field<&WaitNode::mode>("mode");
    c.Field<&WaitNode::duration>("duration");
    c.Constructor<&WaitNode::_ctor>();
    c.Virtual<&WaitNode::OnStart>("OnStart");
    c.Method<&WaitNode::Finish>("Finish");
    c.Virtual<&WaitNode::Choose>("Choose");
    c.Virtual<&WaitNode::ToString>("ToString");
}

namespace Game
{
namespace
{
constexpr char kTimerObjectName[] = "ConversationWaitTimer";
}

void WaitNode::_ctor(int32_t waitMode, OutputList* outputList, float waitDuration)
{
    ConversationNode::_ctor(outputList);
    mode = waitMode;
    duration = waitDuration;
}

void WaitNode::OnStart()
{
    ConversationNotifier::RaiseWaitStarted();
    if (mode == int32_t(WaitMode::Manual))
        return;
    // The node keeps no pointer to this object, so it has no hold on the timer once Begin has run.
    auto* timerObject = xelcor::New<OrvexEngine::GameObject>(System::String::FromUtf8(kTimerObjectName));
    xelcor::NullCheck(timerObject->AddComponent<StepTimer>())->Begin(this, mode, duration);
}

void WaitNode::Finish()
{
    ConversationNotifier::RaiseWaitEnded();
    SetState(kFinished);
}

void WaitNode::Choose(int32_t i)
{
    // A timed wait ignores a continue; otherwise it would end here and again when the timer runs
    // out.
    if (mode != int32_t(WaitMode::Manual))
        return;
    ConversationNotifier::RaiseWaitEnded();
    ConversationNode::Choose(i);
    SetState(kFinished);
}

System::String* WaitNode::ToString()
{
    return System::String::FromUtf8(std::string("Wait: ") + NameOfWaitMode(mode) + ", duration: " +
                                    ConversationTexts::Utf8(ConversationTexts::NumberText(duration)));
}
}
