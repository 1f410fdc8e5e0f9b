#pragma once

// Starts the greeting (conversation 0) in its simple box, hiding one object while it runs, and
// closes the box when the conversation system reports the end.

#include "Managed/EngineAPI/Component.h"

namespace Game
{
struct SimpleConversationBox;

struct ConversationStarter : OrvexEngine::MonoBehaviour
{
    static constexpr int32_t kGreeting = 0;

    OrvexEngine::Component* hiddenWhileTalking;
    SimpleConversationBox* box;
    OrvexEngine::Component* boxRoot;

    XELCOR_MANAGED_CLASS();

    void Prepare();
    void PrepareAgain() { Prepare(); }
    void StartTalk();
    void OnTalkDone();
};
}
