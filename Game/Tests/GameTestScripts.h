#pragma once

// The game tests' own script assembly, opened with the game's: scripts that record what the
// game's code calls on them.

#include <string>
#include <vector>

#include "Game/FrontEnd/Conversations/ConversationLine.h"
#include "Managed/EngineAPI/Component.h"

namespace GameTest
{
inline constexpr const char kGameTestAssemblyName[] = "GameTests.dll";
void RegisterGameTestScripts();
}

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

