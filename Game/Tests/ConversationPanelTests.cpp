// The conversation panel over stepped frames: opening, taps while a bubble types, lines with
// one, two and three answers, the answer frame, and the end of the conversation. The taps are
// the panel's tap handler and answer selection, called as the scene's buttons call them.
#include <string>

#include <gtest/gtest.h>

#include "Game/FrontEnd/ConversationPanel.h"
#include "Game/FrontEnd/Conversations/ConversationSystem.h"
#include "Game/Tests/ConversationPanelBuilder.h"
#include "Game/Tests/ConversationTestWorld.h"
#include "Managed/UIGraphicsLayout/Text/Text.h"
#include "Platform/Xelcor/ClassLibrary/System/GC.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"

namespace
{
using Game::NodeType;

// Static storage: the collector scans it.
Game::ConversationPanel* gPanel = nullptr;

class ConversationPanelTest : public ConversationWorldTest
{
protected:
    void TearDown() override
    {
        gPanel = nullptr;
        ConversationWorldTest::TearDown();
        // The texts' native generators go with their finalizers: collected here, while no
        // frame of the test's still holds them, they do not outlive the program.
        System::GC::Collect();
    }

    // The panel, its object active, begun on conversation 0; lines type a character each
    // lineCharDelay seconds.
    Game::ConversationPanel& MakePanel(float lineCharDelay = 0.0f, int32_t conversation = 0)
    {
        gPanel = GameTest::BuildConversationPanel(MakeUiObject("ConversationPanel"), ToneClip("click", 0.05), lineCharDelay);
        RunFrame();
        gPanel->conversationId = conversation;
        gPanel->BeginConversation();
        gPanel->OpenConversation();
        return *gPanel;
    }

    // Line "Question?" leads to a choice of n answers, each to the closing line; the closing
    // line sets flag 0 and ends. The database is made afterwards (UseDatabase).
    void AddQuestion(int32_t answers)
    {
        if (Project().globalDefinitions->flagDefinitions->definitions->get_Count() == 0)
            AddGlobal(Project().globalDefinitions->flagDefinitions, "False");
        auto& conversation = AddConversation();
        const int32_t question = AddLine(conversation, "Question?");
        const int32_t choice = AddNode(conversation, NodeType::Choice);
        Node(conversation, choice).text = System::String::FromUtf8("Choose");
        while (Node(conversation, choice).options->get_Count() < answers)
            Node(conversation, choice).AddOption();
        while (Node(conversation, choice).options->get_Count() > answers)
            Node(conversation, choice).RemoveLastOption();
        const int32_t closing = AddLine(conversation, "Thanks.");
        const int32_t setFlag = AddNode(conversation, NodeType::SetVariable);
        Node(conversation, setFlag).scope = int32_t(Game::VariableScope::Global);
        Node(conversation, setFlag).setValue = System::String::FromUtf8("True");
        Connect(conversation, question, 0, choice);
        for (int32_t i = 0; i < answers; ++i)
        {
            Node(conversation, choice).options->set_Item(i, System::String::FromUtf8(("Answer " + std::to_string(i)).c_str()));
            Connect(conversation, choice, i, closing);
        }
        Connect(conversation, closing, 0, setFlag);
        Connect(conversation, setFlag, 0, AddNode(conversation, NodeType::End));
        conversation.startNode = question;
    }

    void RunFrames(int count)
    {
        for (int i = 0; i < count; ++i)
            RunFrame();
    }

    static bool Shown(Game::TypewriterPanel* bubble) { return bubble->get_gameObject()->get_activeInHierarchy(); }
    static std::string TextOf(Game::TypewriterPanel* bubble) { return System::String::ToUtf8(bubble->messageText->get_text()); }

    // Frames until the bubble has typed its whole message.
    void UntilTyped(Game::TypewriterPanel* bubble)
    {
        FramesUntil([&] { return bubble->typing; }, 120);
        FramesUntil([&] { return !bubble->typing; }, 600);
    }
};

TEST_F(ConversationPanelTest, AnswersShowOneBubblePerOptionAndHideTheRest)
{
    struct Case
    {
        int32_t answers;
        bool bubbleOneShown;
        bool bubbleTwoShown;
    };
    const Case kCases[] = {{1, false, false}, {2, true, false}, {3, true, true}};
    for (const Case& c : kCases)
        AddQuestion(c.answers);
    UseDatabase();
    for (int32_t k = 0; k < int32_t(std::size(kCases)); ++k)
    {
        const Case& c = kCases[k];
        Game::ConversationPanel& panel = MakePanel(0.0f, k);
        UntilTyped(panel.lineBubble);
        EXPECT_EQ(TextOf(panel.lineBubble), "Question?");

        panel.Continue();
        FramesUntil([&] { return !Shown(panel.lineBubble) && panel.answerFrame->shown; }, 120);
        FramesUntil([&] {
            return TextOf(panel.answerBubbles->Get(0)) == "Answer 0" &&
                   TextOf(panel.answerBubbles->Get(c.answers - 1)) == "Answer " + std::to_string(c.answers - 1);
        });
        RunFrames(30);

        EXPECT_TRUE(Shown(panel.answerBubbles->Get(0))) << c.answers << " answers";
        EXPECT_EQ(TextOf(panel.answerBubbles->Get(0)), "Answer 0");
        EXPECT_EQ(Shown(panel.answerBubbles->Get(1)), c.bubbleOneShown) << c.answers << " answers";
        EXPECT_EQ(Shown(panel.answerBubbles->Get(2)), c.bubbleTwoShown) << c.answers << " answers";
        if (!c.bubbleTwoShown)
            EXPECT_EQ(TextOf(panel.answerBubbles->Get(2)), "");
    }
}

TEST_F(ConversationPanelTest, ATapWhileTypingOnlyCompletesTheTyping)
{
    AddQuestion(2);
    UseDatabase();
    Game::ConversationPanel& panel = MakePanel(0.5f);
    FramesUntil([&] { return panel.lineBubble->typing; }, 120);
    RunFrames(40);
    const std::string partly = TextOf(panel.lineBubble);
    ASSERT_LT(partly.size(), std::string("Question?").size());

    panel.Continue();
    // The typing stops at its next step, half a second on.
    RunFrames(40);

    EXPECT_EQ(TextOf(panel.lineBubble), "Question?");
    EXPECT_TRUE(panel.optionTexts->get_Count() == 0) << "still on the first line: no answers yet";
    EXPECT_FALSE(panel.answerFrame->shown);
}

TEST_F(ConversationPanelTest, TheAnswerFrameSlidesInOnceAndTheEndFinishesWithFlagZero)
{
    AddQuestion(2);
    UseDatabase();
    Game::ConversationPanel& panel = MakePanel();
    EXPECT_FALSE(Game::ConversationSystem::GetBool(0)) << "BeginConversation clears flag 0";
    UntilTyped(panel.lineBubble);
    panel.Continue();
    FramesUntil([&] { return TextOf(panel.answerBubbles->Get(1)) == "Answer 1"; });
    RunFrames(60);
    ASSERT_TRUE(panel.answerFrame->shown);
    EXPECT_FALSE(panel.answerFrame->moving) << "in place";

    panel.SelectOption(1);
    panel.Continue();
    FramesUntil([&] { return TextOf(panel.lineBubble) == "Thanks."; });
    EXPECT_FALSE(panel.answerFrame->moving) << "a line leaves the frame where it is";
    UntilTyped(panel.lineBubble);
    EXPECT_FALSE(panel.isFinished);

    panel.Continue();
    RunFrames(5);

    EXPECT_TRUE(panel.isFinished);
    EXPECT_TRUE(Game::ConversationSystem::GetBool(0));
    EXPECT_FALSE(panel.speakerFrame->shown);
    EXPECT_FALSE(panel.answerFrame->shown);
}
}
