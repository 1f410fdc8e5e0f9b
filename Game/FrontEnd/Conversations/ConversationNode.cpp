/*
 * Moves one node through its states by letting SetState store the new state and then call the
 * virtual hook that belongs to it. The hooks call SetState in turn, so a node with the default
 * hooks passes through all its states inside one Enter call. The next index is prepared by Reset,
 * may be changed by Choose, and is handed to the Finished listener by OnFinish.
 */
#include "Game/FrontEnd/Conversations/ConversationNode.h"

#include "Game/FrontEnd/Conversations/ConversationTexts.h"
#include "Game/FrontEnd/Conversations/LiveListeners.h"
#include "Game/GameScripts/GameAssembly.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"

XELCOR_DEFINE_CLASS(Game::ConversationNode, GameScripts::kGameAssemblyName, "", "ConversationNode", System::Object)
{
    using Game::ConversationNode;
    c.Flags(kTypeAttributePublic);
    c.Field<&ConversationNode::outputs>("outputs");
    c.Field<&ConversationNode::next>("next");
    c.Field<&ConversationNode::variables>("variables");
    c.Field<&ConversationNode::state>("state");
    c.Field<&ConversationNode::Finished>("Finished", kFieldPrivate);
    c.Constructor<&ConversationNode::_ctor>();
    c.Method<&ConversationNode::State>("State");
    c.Method<&ConversationNode::SetState>("SetState");
    c.Method<&ConversationNode::Enter>("Enter");
    c.Virtual<&ConversationNode::Choose>("Choose");
    c.Virtual<&ConversationNode::OnStart>("OnStart");
    c.Virtual<&ConversationNode::OnRun>("OnRun");
    c.Virtual<&ConversationNode::OnFinish>("OnFinish");
    c.Virtual<&ConversationNode::Reset>("Reset");
    c.Method<&ConversationNode::NotifyFinished>("NotifyFinished");
    c.Method<&ConversationNode::ClearFinished>("ClearFinished");
    c.Method<&ConversationNode::add_Finished>("add_Finished");
    c.Method<&ConversationNode::remove_Finished>("remove_Finished");
    c.Virtual<&ConversationNode::ToString>("ToString");
}

namespace Game
{
namespace
{
constexpr char kUnconnectedOutputWarning[] = "ConversationNode: the output is not connected; the conversation goes on at node 0.";
}

void ConversationNode::_ctor(OutputList* outputList)
{
    outputs = outputList != nullptr ? outputList->ToArray() : nullptr;
}

void ConversationNode::SetState(int32_t s)
{
    // Stored before the hook runs, because the hook may set further states inside this call. With
    // the default hooks the nested calls store 1, 2, 3 and then 0. Storing after the hook would
    // write them back in reverse and leave an idle node at 1.
    state = s;
    switch (s)
    {
        case kStarted:
            xelcor::CallVirtual<&ConversationNode::OnStart>(this);
            break;
        case kRunning:
            xelcor::CallVirtual<&ConversationNode::OnRun>(this);
            break;
        case kFinished:
            xelcor::CallVirtual<&ConversationNode::OnFinish>(this);
            break;
        // Idle has no hook; the number is only stored.
        default:
            break;
    }
}

void ConversationNode::Enter(LocalVariables* workingVariables)
{
    // Reset sets variables to null, so it has to come before the assignment; the other way round
    // the node would start without its variables.
    xelcor::CallVirtual<&ConversationNode::Reset>(this);
    variables = workingVariables;
    SetState(kStarted);
}

void ConversationNode::Choose(int32_t i)
{
    // With outputs 4 and -1, Choose(0) sets next to 4, while Choose(1) logs the warning and sets
    // it to 0. This base version only picks next and leaves the state alone.
    if (outputs != nullptr && outputs->Get(i) >= 0)
    {
        next = outputs->Get(i);
        return;
    }
    ConversationTexts::LogWarning(kUnconnectedOutputWarning);
    next = 0;
}

void ConversationNode::OnStart()
{
    SetState(kRunning);
}

void ConversationNode::OnRun()
{
    SetState(kFinished);
}

void ConversationNode::OnFinish()
{
    // The chosen index has to be passed on before Reset puts output 0 back into next. The listener
    // may run a whole stretch of the conversation before this call returns.
    NotifyFinished(next);
    SetState(kIdle);
    xelcor::CallVirtual<&ConversationNode::Reset>(this);
}

void ConversationNode::Reset()
{
    // Outputs 3 and 5 give next = 3, so a node on which nobody calls Choose follows its first
    // output. A first output of -1 gives 0.
    next = outputs != nullptr && outputs->Get(0) >= 0 ? outputs->Get(0) : 0;
    variables = nullptr;
}

void ConversationNode::NotifyFinished(int32_t i)
{
    // When the runner enters the next node inside this call it clears this node's Finished, so the
    // field may be null by the time Invoke returns.
    if (Finished != nullptr)
        Finished->Invoke(i);
}

void ConversationNode::add_Finished(NodeFinishedHandler* listener)
{
    AddListener(Finished, listener);
}

void ConversationNode::remove_Finished(NodeFinishedHandler* listener)
{
    RemoveListener(Finished, listener);
}

System::String* ConversationNode::ToString()
{
    return System::String::FromUtf8("ConversationNode");
}

int32_t ConversationNode::OutputOrUnset(int32_t i)
{
    // An index past the end gives -1 instead of an exception. An unconnected output is stored as
    // -1 as well, so a diagnostic text shows both cases alike.
    return outputs != nullptr && i < outputs->Length() ? outputs->Get(i) : -1;
}
}
