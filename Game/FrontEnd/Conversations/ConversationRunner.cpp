/*
 * Runs one conversation at a time from static state. Start announces it, fetches it and resets its
 * variables, and GoToNode then enters its nodes. A node that finishes calls OnNodeFinished, which
 * calls GoToNode for the next one, so nodes that finish at once nest inside each other's calls,
 * while a waiting node returns control to the caller. Reaching an end node calls End, which tells
 * the listeners and then clears the state.
 */
#include "Game/FrontEnd/Conversations/ConversationRunner.h"

#include "Game/FrontEnd/Conversations/ConversationNotifier.h"
#include "Game/FrontEnd/Conversations/ConversationTexts.h"
#include "Game/FrontEnd/Conversations/ConversationVariables.h"
#include "Game/FrontEnd/Conversations/DatabaseHolder.h"
#include "Game/FrontEnd/Conversations/EndNode.h"
#include "Game/FrontEnd/Conversations/LineNode.h"
#include "Game/FrontEnd/Conversations/LiveListeners.h"
#include "Game/GameScripts/GameAssembly.h"
#include "Platform/Xelcor/SemanticChecks.h"

XELCOR_DEFINE_CLASS(Game::ConversationRunner, GameScripts::kGameAssemblyName, "", "ConversationRunner", System::Object)
{
    using Game::ConversationRunner;
    c.Flags(kTypeAttributePublic | kTypeAttributeAbstract | kTypeAttributeSealed);
    c.StaticField<&ConversationRunner::currentNode>("currentNode");
    c.StaticField<&ConversationRunner::currentConversation>("currentConversation");
    c.StaticField<&ConversationRunner::endCallback>("endCallback");
    c.StaticField<&ConversationRunner::s_NodeFinished>("s_NodeFinished", kFieldPrivate);
    c.Method<static_cast<void (*)(int32_t, Game::ConversationCallback*)>(&ConversationRunner::Start)>("Start");
    c.Method<static_cast<void (*)(int32_t)>(&ConversationRunner::Start)>("Start");
    c.Method<&ConversationRunner::Choose>("Choose");
    c.Method<&ConversationRunner::End>("End");
    c.Method<&ConversationRunner::GoToNode>("GoToNode");
    c.Method<&ConversationRunner::OnNodeFinished>("OnNodeFinished");
    c.Method<&ConversationRunner::Clear>("Clear");
    c.Method<&ConversationRunner::IsLineNode>("IsLineNode");
}

namespace Game
{
ConversationNode* ConversationRunner::currentNode = nullptr;
Conversation* ConversationRunner::currentConversation = nullptr;
ConversationCallback* ConversationRunner::endCallback = nullptr;
NodeFinishedHandler* ConversationRunner::s_NodeFinished = nullptr;

// One listener for every node: entering a node allocates nothing for it.
NodeFinishedHandler* ConversationRunner::NodeFinishedListener()
{
    if (s_NodeFinished == nullptr)
        s_NodeFinished = NodeFinishedHandler::Create<&ConversationRunner::OnNodeFinished>();
    return s_NodeFinished;
}

void ConversationRunner::Start(int32_t index, ConversationCallback* callback)
{
    // Set before the conversation starts, since a conversation of nodes that finish at once can
    // reach End, which raises this callback, before Start returns.
    endCallback = callback;
    Start(index);
}

void ConversationRunner::Start(int32_t index)
{
    // Both events go out before currentConversation changes, so a listener that reads it here
    // still finds the previous conversation, or null.
    if (currentConversation != nullptr)
        ConversationNotifier::RaiseConversationReplaced();
    ConversationNotifier::RaiseConversationStarted();
    currentConversation = DatabaseHolder::GetConversation(index);
    xelcor::NullCheck(currentConversation)->ResetVariables();
    GoToNode(currentConversation->startNode);
}

void ConversationRunner::Choose(int32_t i)
{
    // Without a current node the choice is ignored. Otherwise the call is virtual, so the node's
    // own class decides what the answer does.
    if (currentNode != nullptr)
        currentNode->ChooseVirtual(i);
}

void ConversationRunner::End()
{
    // The callback and the events come before Clear, which drops both the callback and the
    // conversation; the listeners can still read currentConversation.
    RaiseLiveListeners(endCallback);
    ConversationNotifier::RaiseLineClosed();
    ConversationNotifier::RaiseConversationEnded();
    xelcor::NullCheck(currentConversation)->ResetVariables();
    Clear();
}

namespace
{
// Nodes that finish at once enter the next node inside their own call, one call deeper each:
// a loop of them without a line, choice or wait would never return.
constexpr int32_t kMaximumImmediateSteps = 256;
// Counts the GoToNode calls now in progress, not the nodes visited: once a node waits, the calls
// return and the count falls back.
int32_t gImmediateDepth = 0;

// Ties the count to the scope of one GoToNode call, so it goes down again whichever return is
// taken.
struct ImmediateStep
{
    ImmediateStep() { ++gImmediateDepth; }
    ~ImmediateStep() { --gImmediateDepth; }
};
}

void ConversationRunner::GoToNode(int32_t i)
{
    // A node may finish after its conversation was cleared; there is then nothing to go on with.
    if (currentConversation == nullptr)
        return;
    const ImmediateStep step;
    // 256 nested calls are allowed and the next one is refused. Clear comes first so that the
    // dropped conversation is no longer current when the exception is raised; neither the end
    // callback nor the end events are raised.
    if (gImmediateDepth > kMaximumImmediateSteps)
    {
        Clear();
        xelcor::RaiseCorlibException("System", "InvalidOperationException",
                                     "The conversation runs more than 256 nodes on end without a line, a choice or a wait; "
                                     "it is dropped.");
    }
    ConversationNode* node = xelcor::NullCheck(ConversationVariables::Get(currentConversation->nodes, i));
    // An end node is neither entered nor made current; reaching it is enough.
    if (xelcor::IsInstance<EndNode>(reinterpret_cast<XelcorObject*>(node)) != nullptr)
    {
        End();
        return;
    }
    // The node being left must no longer drive the runner, for example when a replaced
    // conversation's node finishes late. Clearing comes before adding because a node can lead to
    // itself, and the other order would remove the listener just added.
    if (currentNode != nullptr)
        currentNode->ClearFinished();
    node->add_Finished(NodeFinishedListener());
    // Raised before currentNode changes and before the node is entered, so listeners to this event
    // still see the previous node there.
    if (auto* line = xelcor::IsInstance<LineNode>(reinterpret_cast<XelcorObject*>(node)))
        ConversationNotifier::RaiseLineReached(line->line);
    // Must come before Enter, which may run on through several nodes and set currentNode itself.
    // Assigned afterwards, it would put an earlier node back as the calls return.
    currentNode = node;
    node->Enter(currentConversation->variables);
}

void ConversationRunner::OnNodeFinished(int32_t next)
{
    GoToNode(next);
}

void ConversationRunner::Clear()
{
    currentNode = nullptr;
    currentConversation = nullptr;
    endCallback = nullptr;
}

bool ConversationRunner::IsLineNode(System::Object* node)
{
    if (node == nullptr || xelcor::IsInstance<LineNode>(reinterpret_cast<XelcorObject*>(node)) == nullptr)
        return false;
    // The name comes from the object's own class, so an instance of a class derived from LineNode
    // is logged under its own name.
    ConversationTexts::Log(std::string("ConversationRunner: a line node: ") + node->klass->name);
    return true;
}
}
