#pragma once

// A conversation shown without animation: a text box with the current line and answer buttons.
// It follows the conversation system's started, ended and line events once subscribed; a tap
// shows the line's answers, or moves the conversation on.

#include <cstdint>

#include "Managed/EngineAPI/Component.h"
#include "Platform/Xelcor/ClassLibrary/System/Array.h"

namespace OrvexEngine::UI
{
struct Text;
}

namespace Game
{
struct ConversationLine;

struct SimpleConversationBox : OrvexEngine::MonoBehaviour
{
    OrvexEngine::UI::Text* lineText;
    OrvexEngine::Component* lineFrame;
    System::SZArray<OrvexEngine::UI::Text*>* answerTexts;
    System::SZArray<OrvexEngine::Component*>* answerButtons;
    System::String* currentText;
    bool isActive;
    System::SZArray<System::String*>* currentOptions;

    XELCOR_MANAGED_CLASS();

    void Start();
    void Subscribe();
    void ShowLine();
    void Ignore() {}
    void Next();
    void Answer(int32_t index);
    void OnStarted();
    void OnEnded();
    void OnLine(ConversationLine line);

private:
    void ShowCurrentLine();
    void HideFirstTwoAnswers();
};
}
