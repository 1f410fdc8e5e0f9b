#pragma once

// A pause in a conversation: for a number of seconds or frames, counted by a step timer on a
// game object of its own, or until a manual continue.

#include "Game/FrontEnd/Conversations/ConversationNode.h"

namespace Game
{
struct WaitNode : ConversationNode
{
    int32_t mode;
    float duration;

    XELCOR_MANAGED_CLASS();

    void _ctor(int32_t waitMode, OutputList* outputList, float waitDuration);
    void OnStart();
    // The timer's completion.
    void Finish();
    // Only a manual wait takes a continue.
    void Choose(int32_t i);
    System::String* ToString();
};
}
