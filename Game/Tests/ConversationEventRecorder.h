#pragma once

// A script of the tests' own assembly that records the conversation system's events.

#include <string>
#include <vector>

#include "Game/FrontEnd/Conversations/ConversationLine.h"
#include "Managed/EngineAPI/Component.h"

namespace ConversationTest
{
// Writes every conversation event it hears into Heard(): "Started", "Ended", "Replaced",
// "Line:<formatted text>", "Closed", "WaitStarted", "WaitEnded", "Custom:<name>:<argument>",
// "Callback". With answerInsideLine set it answers 0 inside LineReached.
struct EventRecorder : OrvexEngine::MonoBehaviour
{
    bool answerInsideLine;

    XELCOR_MANAGED_CLASS();
    void OnStarted();
    void OnEnded();
    void OnReplaced();
    void OnLineReached(Game::ConversationLine line);
    void OnLineClosed();
    void OnWaitStarted();
    void OnWaitEnded();
    void OnCustomEvent(System::String* name, System::String* argument);
    void OnCallback();

    static std::vector<std::string>& Heard();
};
}

