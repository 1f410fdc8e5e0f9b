#pragma once

// A level's conversation panel: a speaker portrait, a speaker frame that slides in, the spoken
// line in a typing bubble, and, for a line with answers, an answer frame with up to three
// answer bubbles. Callers set conversationId, activate the panel's object, BeginConversation,
// then OpenConversation, and poll isFinished once a frame. A tap (Continue) first completes
// the typing of the bubble it concerns; otherwise it passes the chosen answer (SelectOption)
// back to the conversation system and presents what comes next.

#include <cstdint>

#include "Game/FrontEnd/Audio/UiSoundPlayer.h"
#include "Game/FrontEnd/Conversations/ConversationLine.h"
#include "Game/FrontEnd/Panels/TypewriterPanel.h"
#include "Game/FrontEnd/Widgets/SlideInPanel.h"
#include "Managed/EngineAPI/Components/Sprite.h"
#include "Managed/UIGraphicsLayout/Images/Image.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/IEnumerator.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/Generic/List.h"

namespace Game
{
struct ConversationPanel : OrvexEngine::MonoBehaviour
{
    using TextList = System::Collections::Generic::List<System::String*>;

    UiSoundPlayer* clickSounds;
    OrvexEngine::UI::Image* portrait;
    SlideInPanel* speakerFrame;
    SlideInPanel* answerFrame;
    TypewriterPanel* lineBubble;
    System::String* currentText;
    float stepDelay;
    System::SZArray<System::String*>* currentOptions;
    TextList* optionTexts;
    System::SZArray<TypewriterPanel*>* answerBubbles;
    bool isActive;
    bool noOptions;
    bool hasOptions;
    bool isFinished;
    OrvexEngine::Component* continueMarker;
    int32_t selectedOption;
    int32_t conversationId;

    XELCOR_MANAGED_CLASS();

    void _ctor();
    void Start() { ResetConversation(); }
    void ResetConversation();
    // Initialises the conversation system, clears global flag 0 (the conversations the level
    // polls set it at their end) and subscribes the panel's handlers once more.
    void BeginConversation();
    void SubscribeToConversations();
    void OnConversationStarted();
    void OnConversationEnded();
    void OnLineReached(ConversationLine line);
    void SetPortrait(OrvexEngine::Sprite* sprite);
    void OpenConversation();
    void SelectOption(int32_t index) { selectedOption = index; }
    void Continue();
    void SlideInSpeaker();
    // The end callback of the conversations the panel opens: the panel's state follows the
    // events, so it has nothing more to do.
    void OnConversationComplete() {}

private:
    XELCOR_ITERATOR static xelcor::Iterator OpenRoutine(ConversationPanel* panel);
    XELCOR_ITERATOR static xelcor::Iterator AdvanceRoutine(ConversationPanel* panel);
    void CloseEverything();
    void ClassifyCurrentLine();
    // With one or two options, the bubbles past them are emptied and hidden.
    void HideUnusedAnswerBubbles();
    TypewriterPanel* AnswerBubble(int32_t index);
};
}
