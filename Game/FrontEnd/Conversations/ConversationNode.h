#pragma once

// A node of a running conversation and its small state machine: 0 idle, 1 started, 2 running,
// 3 finished. Enter resets the node and starts it; the default start runs and the default run
// finishes at once. Finishing calls the runner's listener with the next node's index (which
// enters that node inside the call), then returns to idle and resets. Lines, choices and waits
// stay started until an answer or their timer finishes them.

#include <cstdint>

#include "Game/FrontEnd/Conversations/ConversationDelegates.h"
#include "Game/FrontEnd/Conversations/LocalVariables.h"
#include "Platform/Xelcor/ClassLibrary/System/Array.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/Generic/List.h"

namespace Game
{
struct ConversationNode : System::Object
{
    using OutputList = System::Collections::Generic::List<int32_t>;

    enum : int32_t
    {
        kIdle = 0,
        kStarted = 1,
        kRunning = 2,
        kFinished = 3,
    };

    System::SZArray<int32_t>* outputs;
    int32_t next;
    LocalVariables* variables;
    int32_t state;
    NodeFinishedHandler* Finished;

    XELCOR_MANAGED_CLASS();

    // The outputs become an array copy of the list, or stay absent.
    void _ctor(OutputList* outputList);

    int32_t State() { return state; }
    void SetState(int32_t s);
    void Enter(LocalVariables* workingVariables);
    // Overridable: next = output i, or 0 with a warning for an unconnected output or a node
    // without outputs. IndexOutOfRangeException for an i outside the outputs.
    void Choose(int32_t i);
    void OnStart();
    void OnRun();
    void OnFinish();
    // next = output 0 (0 when absent or unconnected); the variables are dropped.
    void Reset();
    void NotifyFinished(int32_t i);
    void ClearFinished() { Finished = nullptr; }
    void add_Finished(NodeFinishedHandler* listener);
    void remove_Finished(NodeFinishedHandler* listener);
    System::String* ToString();

    void ChooseVirtual(int32_t i) { xelcor::CallVirtual<&ConversationNode::Choose>(this, i); }
    System::String* ToStringVirtual() { return xelcor::CallVirtual<&ConversationNode::ToString>(this); }
    // Output i, or -1 when the node has no such output (for diagnostic texts).
    int32_t OutputOrUnset(int32_t i);
};
}
