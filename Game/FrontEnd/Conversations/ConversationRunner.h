#pragma once

// The one running conversation and its walk through the nodes. A node that finishes calls the
// runner's listener, which enters the next node inside that call, so nodes that finish at once
// run on to the next waiting node (a line, a choice or a wait) before the call that entered
// the first of them returns.

#include "Game/FrontEnd/Conversations/Conversation.h"

namespace Game
{
struct ConversationRunner : System::Object
{
    static ConversationNode* currentNode;
    static Conversation* currentConversation;
    static ConversationCallback* endCallback;

    XELCOR_MANAGED_CLASS();

    static void Start(int32_t index, ConversationCallback* callback);
    // A start during another conversation replaces it without ending it. NullReferenceException
    // for an index at or above the count (after a warning), IndexOutOfRangeException for a
    // start node outside the nodes; both after the start's events.
    static void Start(int32_t index);
    static void Choose(int32_t i);
    // The callback, LineClosed, ConversationEnded, then the conversation's variables are reset
    // and the runner cleared (so a conversation the callback starts is cleared too).
    static void End();
    // InvalidOperationException, with the conversation dropped, when nodes that finish at once
    // run on more than 256 deep (a loop without a waiting node).
    static void GoToNode(int32_t i);
    static void OnNodeFinished(int32_t next);
    static void Clear();
    static bool IsLineNode(System::Object* node);

    // The one listener the runner adds to every node it enters.
    static NodeFinishedHandler* s_NodeFinished;
    static NodeFinishedHandler* NodeFinishedListener();
};
}
