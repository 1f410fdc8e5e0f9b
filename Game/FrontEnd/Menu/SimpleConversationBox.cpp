/*
 * Drives a plain conversation display from two sides. The conversation system's events write the
 * state (isActive, currentText, currentOptions), while Next and Answer read it to decide which of
 * the text, frame and answer buttons are visible. Subscribe has to run before a conversation
 * starts, or the started event is missed and Next keeps treating the box as idle.
 */
#include "Game/FrontEnd/Menu/SimpleConversationBox.h"

#include "Game/FrontEnd/Conversations/ConversationDelegates.h"
#include "Game/FrontEnd/Conversations/ConversationEvents.h"
#include "Game/FrontEnd/Conversations/ConversationLine.h"
#include "Game/FrontEnd/Conversations/ConversationSystem.h"
#include "Game/FrontEnd/ShownObjects.h"
#include "Game/GameScripts/GameAssembly.h"
#include "Managed/UIGraphicsLayout/Text/Text.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"

XELCOR_DEFINE_CLASS(Game::SimpleConversationBox, GameScripts::kGameAssemblyName, "", "SimpleConversationBox", OrvexEngine::MonoBehaviour)
{
    using Game::SimpleConversationBox;
    c.Flags(kTypeAttributePublic);
    c.Field<&SimpleConversationBox::lineText>("lineText");
    c.Field<&SimpleConversationBox::lineFrame>("lineFrame");
    c.Field<&SimpleConversationBox::answerTexts>("answerTexts");
    c.Field<&SimpleConversationBox::answerButtons>("answerButtons");
    c.Field<&SimpleConversationBox::currentText>("currentText");
    c.Field<&SimpleConversationBox::isActive>("isActive");
    c.Field<&SimpleConversationBox::currentOptions>("currentOptions");
    c.Method<&SimpleConversationBox::Start>("Start", kMethodPrivate);
    c.Method<&SimpleConversationBox::Subscribe>("Subscribe");
    c.Method<&SimpleConversationBox::ShowLine>("ShowLine");
    c.Method<&SimpleConversationBox::Ignore>("Ignore");
    c.Method<&SimpleConversationBox::Next>("Next");
    c.Method<&SimpleConversationBox::Answer>("Answer");
    c.Method<&SimpleConversationBox::OnStarted>("OnStarted");
    c.Method<&SimpleConversationBox::OnEnded>("OnEnded");
    c.Method<&SimpleConversationBox::OnLine>("OnLine");
}

namespace Game
{
void SimpleConversationBox::Start()
{
    SetObjectShown(lineText, false);
    SetObjectShown(lineFrame, false);
    HideFirstTwoAnswers();
}

// Touches entries 0 and 1 without looking at the length, so answerButtons needs at least two
// entries even for conversations without answers.
void SimpleConversationBox::HideFirstTwoAnswers()
{
    SetObjectShown(xelcor::NullCheck(answerButtons)->Get(0), false);
    SetObjectShown(answerButtons->Get(1), false);
}

void SimpleConversationBox::Subscribe()
{
    ConversationEvents* events = xelcor::NullCheck(ConversationSystem::Events);
    events->add_ConversationStarted(ConversationStartedHandler::Create<&SimpleConversationBox::OnStarted>(this));
    events->add_ConversationEnded(ConversationEndedHandler::Create<&SimpleConversationBox::OnEnded>(this));
    events->add_LineReached(LineReachedHandler::Create<&SimpleConversationBox::OnLine>(this));
}

// Shows the stored text and hides the whole button array, however long it is. It does not advance
// the conversation.
void SimpleConversationBox::ShowLine()
{
    xelcor::NullCheck(lineText)->set_text(currentText);
    SetObjectShown(lineText, true);
    SetObjectShown(lineFrame, true);
    for (int32_t i = 0; i < xelcor::NullCheck(answerButtons)->Length(); ++i)
        SetObjectShown(answerButtons->Get(i), false);
}

void SimpleConversationBox::Next()
{
    // Outside a conversation a tap only clears the frame and the answers away; the conversation
    // system is not called.
    if (!isActive)
    {
        SetObjectShown(lineFrame, false);
        HideFirstTwoAnswers();
        return;
    }
    // A line with options stops here: the tap swaps the frame for the answers, and the
    // conversation moves on through Answer instead. Null means no options and falls through to
    // continuing; an empty array still counts as options and shows no button.
    if (currentOptions != nullptr)
    {
        SetObjectShown(lineFrame, false);
        // Option i goes to button i and text i, so both arrays must be at least as long as the
        // options. Three options need entries 0 to 2 in each.
        for (int32_t i = 0; i < currentOptions->Length(); ++i)
        {
            SetObjectShown(xelcor::NullCheck(answerButtons)->Get(i), true);
            xelcor::NullCheck(xelcor::NullCheck(answerTexts)->Get(i))->set_text(currentOptions->Get(i));
        }
        return;
    }
    ConversationSystem::ContinueConversation();
    ShowCurrentLine();
}

// The index is handed on as it is, so it must follow the order of currentOptions, which is also
// the button order set up in Next.
void SimpleConversationBox::Answer(int32_t index)
{
    ConversationSystem::ChooseOption(index);
    ShowCurrentLine();
}

// What currentText holds right after the call: the next line replaces it when it is reached.
void SimpleConversationBox::ShowCurrentLine()
{
    xelcor::NullCheck(lineText)->set_text(currentText);
    SetObjectShown(lineText, true);
    SetObjectShown(lineFrame, true);
    HideFirstTwoAnswers();
}

void SimpleConversationBox::OnStarted()
{
    isActive = true;
    SetObjectShown(lineFrame, true);
}

void SimpleConversationBox::OnEnded()
{
    isActive = false;
    SetObjectShown(lineFrame, false);
}

// Only stores the line and draws nothing. The options are replaced together with the text, so
// those of an earlier line cannot be offered for this one.
void SimpleConversationBox::OnLine(ConversationLine line)
{
    currentText = line.FormattedText();
    currentOptions = line.options;
}
}
