/*
 * Runs a conversation on screen: a speaker line that types itself out, and answer bubbles when the
 * line offers options. The conversation events only store state (currentText, optionTexts,
 * isFinished); the coroutines read it and change the screen. BeginConversation has to subscribe
 * before OpenConversation starts a conversation, or the first line is missed. Continue then either
 * skips typing or starts AdvanceRoutine, which sends selectedOption to ConversationSystem and
 * shows the line or answers that come back.
 */
#include "Game/FrontEnd/ConversationPanel.h"

#include "Game/FrontEnd/Conversations/ConversationSystem.h"
#include "Game/GameScripts/GameAssembly.h"
#include "Game/Kit/Pooling/CoroutineRoutine.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Managed/EngineAPI/YieldBase.h"
#include "Managed/UIGraphicsLayout/Text/Text.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"

XELCOR_DEFINE_CLASS(Game::ConversationPanel, GameScripts::kGameAssemblyName, "", "ConversationPanel", OrvexEngine::MonoBehaviour)
{
    using Game::ConversationPanel;
    c.Flags(kTypeAttributePublic);
    c.Field<&ConversationPanel::clickSounds>("clickSounds");
    c.Field<&ConversationPanel::portrait>("portrait");
    c.Field<&ConversationPanel::speakerFrame>("speakerFrame");
    c.Field<&ConversationPanel::answerFrame>("answerFrame");
    c.Field<&ConversationPanel::lineBubble>("lineBubble");
    c.Field<&ConversationPanel::currentText>("currentText", kFieldPrivate);
    c.Field<&ConversationPanel::stepDelay>("stepDelay");
    c.Field<&ConversationPanel::currentOptions>("currentOptions", kFieldPrivate);
    c.Field<&ConversationPanel::optionTexts>("optionTexts", kFieldPrivate);
    c.Field<&ConversationPanel::answerBubbles>("answerBubbles");
    c.Field<&ConversationPanel::isActive>("isActive", kFieldPrivate);
    c.Field<&ConversationPanel::noOptions>("noOptions", kFieldPrivate);
    c.Field<&ConversationPanel::hasOptions>("hasOptions", kFieldPrivate);
    c.Field<&ConversationPanel::isFinished>("isFinished", kFieldPrivate);
    c.Field<&ConversationPanel::continueMarker>("continueMarker");
    c.Field<&ConversationPanel::selectedOption>("selectedOption", kFieldPrivate);
    c.Field<&ConversationPanel::conversationId>("conversationId", kFieldPrivate);
    c.Constructor<&ConversationPanel::_ctor>();
    c.Method<&ConversationPanel::Start>("Start", kMethodPrivate);
    c.Method<&ConversationPanel::ResetConversation>("ResetConversation");
    c.Method<&ConversationPanel::BeginConversation>("BeginConversation");
    c.Method<&ConversationPanel::SubscribeToConversations>("SubscribeToConversations");
    c.Method<&ConversationPanel::OnConversationStarted>("OnConversationStarted");
    c.Method<&ConversationPanel::OnConversationEnded>("OnConversationEnded");
    c.Method<&ConversationPanel::OnLineReached>("OnLineReached");
    c.Method<&ConversationPanel::SetPortrait>("SetPortrait");
    c.Method<&ConversationPanel::OpenConversation>("OpenConversation");
    c.Method<&ConversationPanel::SelectOption>("SelectOption");
    c.Method<&ConversationPanel::Continue>("Continue");
    c.Method<&ConversationPanel::SlideInSpeaker>("SlideInSpeaker");
    c.Method<&ConversationPanel::OnConversationComplete>("OnConversationComplete", kMethodPrivate);
}

namespace Game
{
namespace
{
constexpr float kAnswerStepSeconds = 0.05f;

XelcorObject* WaitSeconds(float seconds)
{
    return reinterpret_cast<XelcorObject*>(xelcor::New<OrvexEngine::WaitForSeconds>(seconds));
}

void SetShown(OrvexEngine::Component* component, bool shown)
{
    xelcor::NullCheck(xelcor::NullCheck(component)->get_gameObject())->SetActive(shown);
}

bool IsActiveInHierarchy(OrvexEngine::Component* component)
{
    return xelcor::NullCheck(xelcor::NullCheck(component)->get_gameObject())->get_activeInHierarchy();
}

void EmptyAndHide(TypewriterPanel* bubble)
{
    xelcor::NullCheck(xelcor::NullCheck(bubble)->messageText)->set_text(System::String::FromUtf8(""));
    SetShown(bubble, false);
}
}

void ConversationPanel::_ctor()
{
    optionTexts = TextList::New();
}

void ConversationPanel::ResetConversation()
{
    noOptions = false;
    hasOptions = true;
    xelcor::NullCheck(optionTexts)->Clear();
    selectedOption = 0;
}

void ConversationPanel::BeginConversation()
{
    ConversationSystem::Initialize();
    ConversationSystem::SetBool(0, false);
    SubscribeToConversations();
}

// Call once per Events object: nothing here takes the handlers off again, and a second call would
// have each event handled twice.
void ConversationPanel::SubscribeToConversations()
{
    ConversationEvents* events = xelcor::NullCheck(ConversationSystem::Events);
    events->add_ConversationStarted(ConversationStartedHandler::Create<&ConversationPanel::OnConversationStarted>(this));
    events->add_ConversationEnded(ConversationEndedHandler::Create<&ConversationPanel::OnConversationEnded>(this));
    events->add_LineReached(LineReachedHandler::Create<&ConversationPanel::OnLineReached>(this));
}

void ConversationPanel::OnConversationStarted()
{
    isActive = true;
    isFinished = false;
}

// Only sets the flag; AdvanceRoutine closes the panel when it finds it set after ChooseOption.
void ConversationPanel::OnConversationEnded()
{
    isFinished = true;
}

void ConversationPanel::OnLineReached(ConversationLine line)
{
    currentText = line.FormattedText();
    currentOptions = line.options;
    // Emptied first so that answers of the previous line do not stay; a line without options
    // leaves the list empty, which Continue and ClassifyCurrentLine take as a plain line.
    optionTexts->Clear();
    if (currentOptions != nullptr)
        for (int32_t i = 0; i < currentOptions->Length(); ++i)
            optionTexts->Add(currentOptions->Get(i));
}

void ConversationPanel::SetPortrait(OrvexEngine::Sprite* sprite)
{
    xelcor::NullCheck(portrait)->set_sprite(sprite);
}

void ConversationPanel::OpenConversation()
{
    ConversationSystem::StartConversationWithCallback(
        conversationId, ConversationCallback::Create<&ConversationPanel::OnConversationComplete>(this));
    // The conversation starts either way, but a coroutine cannot start on an inactive object.
    if (get_gameObject()->get_activeInHierarchy())
        StartCoroutine(Quillomar::Routine(OpenRoutine(this)));
}

// A tap on text that is still typing skips the typing, and the next one advances. With answers on
// screen the bubble at selectedOption decides this, so that index has to lie within answerBubbles.
// Skipping a plain line brings continueMarker back, while skipping an answer leaves it hidden.
void ConversationPanel::Continue()
{
    SetShown(continueMarker, false);
    if (optionTexts->get_Count() > 0)
    {
        TypewriterPanel* bubble = AnswerBubble(selectedOption);
        if (bubble->typing)
        {
            bubble->Skip();
            return;
        }
        xelcor::NullCheck(bubble->marker)->SetActive(false);
        StartCoroutine(Quillomar::Routine(AdvanceRoutine(this)));
        return;
    }
    TypewriterPanel* line = xelcor::NullCheck(lineBubble);
    if (!line->typing)
    {
        StartCoroutine(Quillomar::Routine(AdvanceRoutine(this)));
        return;
    }
    line->Skip();
    SetShown(continueMarker, true);
}

void ConversationPanel::SlideInSpeaker()
{
    xelcor::NullCheck(speakerFrame)->SlideIn();
}

TypewriterPanel* ConversationPanel::AnswerBubble(int32_t index)
{
    return xelcor::NullCheck(xelcor::NullCheck(answerBubbles)->Get(index));
}

// Closes the bubbles, then slides both frames out. StopAllCoroutines also ends passes started by
// earlier taps, which would otherwise go on changing bubbles after the close.
void ConversationPanel::CloseEverything()
{
    if (IsActiveInHierarchy(lineBubble))
        lineBubble->Close();
    for (int32_t i = 0; i < answerBubbles->Length(); ++i)
        AnswerBubble(i)->Close();
    clickSounds->PlayClick();
    speakerFrame->SlideOut();
    xelcor::NullCheck(answerFrame)->SlideOut();
    StopAllCoroutines();
}

// The flags always come out opposite, so AdvanceRoutine takes one branch or the other while the
// conversation runs.
void ConversationPanel::ClassifyCurrentLine()
{
    hasOptions = optionTexts->get_Count() > 0;
    noOptions = !hasOptions;
}

// Written for three bubbles: two answers hide index 2, one answer hides 2 and 1, and three hide
// none. With one or two answers, answerBubbles must therefore hold at least three entries.
void ConversationPanel::HideUnusedAnswerBubbles()
{
    const int32_t count = optionTexts->get_Count();
    if (count == 2)
        EmptyAndHide(AnswerBubble(2));
    if (count == 1)
    {
        EmptyAndHide(AnswerBubble(2));
        EmptyAndHide(AnswerBubble(1));
    }
}

XELCOR_ITERATOR xelcor::Iterator ConversationPanel::OpenRoutine(ConversationPanel* panel)
{
    panel->SlideInSpeaker();
    xelcor::NullCheck(panel->clickSounds)->PlayClick();
    // currentText is read only after this wait, so OnLineReached has to have stored the line by
    // then.
    co_yield WaitSeconds(panel->stepDelay);
    TypewriterPanel* line = xelcor::NullCheck(panel->lineBubble);
    line->SetMessage(panel->currentText);
    line->Show();
    panel->clickSounds->PlayClick();
}

// One pass per tap. Stopping the panel's coroutines at the end does not cut this pass short:
// it runs on to its next wait and is never resumed after it.
XELCOR_ITERATOR xelcor::Iterator ConversationPanel::AdvanceRoutine(ConversationPanel* panel)
{
    // The checks below read what the event handlers store, so they count on ChooseOption raising
    // its events before it returns.
    ConversationSystem::ChooseOption(panel->selectedOption);
    if (panel->isFinished)
        panel->CloseEverything();
    panel->ClassifyCurrentLine();
    // After CloseEverything, isFinished keeps leftover answers from being shown: such a pass drops
    // to the last yield, while one without answers enters the next branch and gets as far as its
    // first wait.
    if (panel->hasOptions && !panel->noOptions && !panel->isFinished)
    {
        xelcor::NullCheck(panel->lineBubble)->Close();
        // Answers following answers find the frame already in, so it neither slides nor clicks
        // again.
        if (!xelcor::NullCheck(panel->answerFrame)->shown)
        {
            panel->clickSounds->PlayClick();
            panel->answerFrame->SlideIn();
        }
        co_yield WaitSeconds(panel->stepDelay);
        panel->clickSounds->PlayClick();
        // The count is read again after every wait, so a list that a newer line has shortened is
        // not indexed past its end.
        for (int32_t i = 0; i < panel->optionTexts->get_Count(); ++i)
        {
            TypewriterPanel* bubble = panel->AnswerBubble(i);
            SetShown(bubble->messageText, true);
            bubble->SetMessage(panel->optionTexts->get_Item(i));
            SetShown(bubble, true);
            bubble->Reopen();
            co_yield WaitSeconds(kAnswerStepSeconds);
        }
        for (int32_t i = 0; i < panel->answerBubbles->Length(); ++i)
            co_yield nullptr;
        panel->HideUnusedAnswerBubbles();
        co_yield nullptr;
    }
    else if (panel->noOptions && !panel->hasOptions)
    {
        xelcor::NullCheck(panel->clickSounds)->PlayClick();
        for (int32_t i = 0; i < panel->answerBubbles->Length(); ++i)
        {
            xelcor::NullCheck(panel->AnswerBubble(i)->marker)->SetActive(false);
            co_yield nullptr;
        }
        // The wait runs for closed bubbles too, so the pause does not depend on how many answers
        // were open: three bubbles take at least 0.15 seconds, plus stepDelay before the line
        // appears.
        for (int32_t i = 0; i < panel->answerBubbles->Length(); ++i)
        {
            if (IsActiveInHierarchy(panel->AnswerBubble(i)))
                panel->AnswerBubble(i)->Close();
            co_yield WaitSeconds(kAnswerStepSeconds);
        }
        // Back to the first answer: an index of 2 kept from three answers would not fit a later
        // line with two.
        panel->selectedOption = 0;
        co_yield WaitSeconds(panel->stepDelay);
        TypewriterPanel* line = xelcor::NullCheck(panel->lineBubble);
        line->SetMessage(panel->currentText);
        SetShown(line, true);
        line->Reopen();
        co_yield nullptr;
    }
    else
        co_yield nullptr;
}
}
