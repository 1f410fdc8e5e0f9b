// The conversation nodes in running conversations: conditions, set-variable operations,
// lines that close, waits counted by the step timer, and unconnected outputs.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Game/FrontEnd/Conversations/ConversationRunner.h"
#include "Game/FrontEnd/Conversations/ConversationSystem.h"
#include "Game/FrontEnd/Conversations/ConversationTexts.h"
#include "Game/FrontEnd/Conversations/DatabaseHolder.h"
#include "Game/Tests/ConversationTestWorld.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/RaisedManagedException.h"

namespace
{
using Game::ConversationSystem;
using Game::NodeType;
using Strings = std::vector<std::string>;

// Adds builders for a two-way branch and for one global of each type. The table tests here need a
// fresh project for each row, so they call TearDown and SetUp themselves at the end of the loop
// body.
class ConversationNodeTest : public ConversationWorldTest
{
protected:
    // A conversation: node 0 the node under test, its outputs to the lines "yes" (1) and "no" (2).
    Game::NodeRecord& AddBranchingConversation(NodeType type)
    {
        auto& conversation = AddConversation();
        const int32_t tested = AddNode(conversation, type);
        const int32_t yes = AddLine(conversation, "yes");
        const int32_t no = AddLine(conversation, "no");
        Connect(conversation, tested, 0, yes);
        // Some node types have a single output and so no slot 1 to write to. For those the line
        // "no" exists but nothing leads to it.
        if (Node(conversation, tested).outputs->get_Count() > 1)
            Connect(conversation, tested, 1, no);
        conversation.startNode = tested;
        return Node(conversation, tested);
    }

    // Gives index 0 of each type a known start value: flag False, number 0, text "left". It must
    // run before UseDatabase and again after each SetUp, which makes an empty project.
    void AddGlobals()
    {
        auto* globals = Project().globalDefinitions;
        AddGlobal(globals->flagDefinitions, "False");
        AddGlobal(globals->numberDefinitions, "0");
        AddGlobal(globals->textDefinitions, "left");
    }
};

TEST_F(ConversationNodeTest, ANumberConditionFollowsItsComparison)
{
    struct Case
    {
        float value;
        const char* operand;
        const char* expectedLine;
    };
    const Case kCases[] = {
        {3.0f, "3", "yes"},
        {2.9f, "3", "no"},
        // An operand that does not parse is logged and compares against 0.
        {0.0f, "three", "yes"},
        {-1.0f, "three", "no"},
    };
    for (const Case& c : kCases)
    {
        AddGlobals();
        Game::NodeRecord& condition = AddBranchingConversation(NodeType::Condition);
        condition.valueType = int32_t(Game::VariableType::Float);
        condition.comparison = int32_t(Game::Comparison::GreaterOrEqual);
        // The operand is stored as text and parsed when the condition runs, which is how "three"
        // can get this far.
        condition.compareValue = System::String::FromUtf8(c.operand);
        UseDatabase();
        ListenWithRecorder();
        // Set after the database is in use and before the start, because the condition is
        // evaluated inside StartConversation.
        ConversationSystem::SetFloat(0, c.value);
        LogCapture log;

        ConversationSystem::StartConversation(0);

        // The condition passes control on within the same call, so the last entry is the line it
        // chose. For 2.9 >= 3 the answer is false, output 1 is taken and "Line:no" is heard; for
        // "three" the operand is 0, so -1 >= 0 is false as well.
        EXPECT_EQ(Heard().back(), std::string("Line:") + c.expectedLine) << c.value << " >= " << c.operand;
        // Checks both directions: the message must appear for "three" and must be absent for "3".
        EXPECT_EQ(log.ContainsSubstring("does not parse: three"), std::string(c.operand) == "three") << c.operand;
        TearDown();
        // Leaves a world standing after the last row too, because the test framework calls
        // TearDown once more when the test body ends.
        SetUp();
    }
}

TEST_F(ConversationNodeTest, SetVariableChangesTheGlobalItNames)
{
    struct Case
    {
        Game::VariableType type;
        Game::SetOperation operation;
        const char* operand;
        const char* expected;  // the variable's text afterwards
        bool warns;
    };
    // Each row starts from the values in AddGlobals. 0 + 1.5 gives 1.5; "lots" does not parse, so
    // the number stays 0 and a warning is logged. Toggling a flag ignores the operand, so False
    // becomes True. Adding to a text appends, "left" + "ward"; toggling a text changes nothing and
    // logs no warning.
    const Case kCases[] = {
        {Game::VariableType::Float, Game::SetOperation::Add, "1.5", "1.5", false},
        {Game::VariableType::Float, Game::SetOperation::Add, "lots", "0", true},
        {Game::VariableType::Bool, Game::SetOperation::Toggle, "anything", "True", false},
        {Game::VariableType::Bool, Game::SetOperation::Assign, "true", "True", false},
        {Game::VariableType::String, Game::SetOperation::Add, "ward", "leftward", false},
        {Game::VariableType::String, Game::SetOperation::Toggle, "ward", "left", false},
    };
    for (const Case& c : kCases)
    {
        AddGlobals();
        auto& conversation = AddConversation();
        const int32_t set = AddNode(conversation, NodeType::SetVariable);
        // With End as the next node the conversation runs through inside StartConversation, and
        // the variable can be read straight after it.
        Connect(conversation, set, 0, AddNode(conversation, NodeType::End));
        Game::NodeRecord& node = Node(conversation, set);
        node.scope = int32_t(Game::VariableScope::Global);
        node.valueType = int32_t(c.type);
        node.operation = int32_t(c.operation);
        node.setValue = System::String::FromUtf8(c.operand);
        conversation.startNode = set;
        UseDatabase();
        LogCapture log;

        ConversationSystem::StartConversation(0);

        std::string value;
        // The three types are brought to text so that one expected column serves them: a number
        // through NumberText, a flag as "True" or "False", a text as it is.
        if (c.type == Game::VariableType::Float)
            value = System::String::ToUtf8(Game::ConversationTexts::NumberText(ConversationSystem::GetFloat(0)));
        else if (c.type == Game::VariableType::Bool)
            value = ConversationSystem::GetBool(0) ? "True" : "False";
        else
            value = System::String::ToUtf8(ConversationSystem::GetString(0));
        EXPECT_EQ(value, c.expected) << c.operand;
        EXPECT_EQ(log.ContainsSubstring("SetVariableNode"), c.warns) << c.operand;
        TearDown();
        SetUp();
    }
}

TEST_F(ConversationNodeTest, ALineWithCloseAfterClosesBeforeTheNextNode)
{
    auto& conversation = AddConversation();
    const int32_t first = AddLine(conversation, "first");
    Node(conversation, first).closeAfter = true;
    Connect(conversation, first, 0, AddLine(conversation, "second"));
    conversation.startNode = first;
    UseDatabase();
    ListenWithRecorder();
    ConversationSystem::StartConversation(0);
    // Cleared after the first line was reached. "Closed" can therefore only come from the
    // continue, not from showing the line.
    Heard().clear();

    ConversationSystem::ContinueConversation();

    EXPECT_EQ(Heard(), (Strings{"Closed", "Line:second"}));
}

TEST_F(ConversationNodeTest, TimedWaitsFinishOnTheirFrame)
{
    struct Case
    {
        Game::WaitMode mode;
        float duration;
        int finishingUpdate;
    };
    // A wait of 0 s still waits for the first frame update after its start.
    const Case kCases[] = {{Game::WaitMode::Seconds, 0.0f, 1}, {Game::WaitMode::Frames, 3.0f, 3}};
    for (const Case& c : kCases)
    {
        auto& conversation = AddConversation();
        const int32_t wait = AddNode(conversation, NodeType::Wait);
        Node(conversation, wait).waitMode = int32_t(c.mode);
        // The duration is a float in both modes: seconds in one, a count of frames in the other.
        Node(conversation, wait).waitDuration = c.duration;
        Connect(conversation, wait, 0, AddLine(conversation, "after"));
        conversation.startNode = wait;
        UseDatabase();
        ListenWithRecorder();
        ConversationSystem::StartConversation(0);
        // Shows that the start alone never finishes the wait, not even one of 0 s.
        EXPECT_EQ(Heard(), (Strings{"Started", "WaitStarted"}));
        int updates = 0;
        // Counts frames until the line after the wait is heard. For 3 frames, updates 1 and 2
        // leave "WaitStarted" last and the third brings the line, so the count is 3. The cap of 10
        // turns a wait that never ends into a failed comparison instead of an endless loop.
        while (Heard().back() != "Line:after" && updates < 10)
        {
            RunFrame();
            ++updates;
        }
        EXPECT_EQ(updates, c.finishingUpdate) << Game::NameOfWaitMode(int32_t(c.mode));
        EXPECT_EQ(Heard(), (Strings{"Started", "WaitStarted", "WaitEnded", "Line:after"}));
        TearDown();
        SetUp();
    }
}

TEST_F(ConversationNodeTest, AnUnconnectedOutputGoesToNodeZeroWithAWarning)
{
    auto& conversation = AddConversation();
    const int32_t first = AddLine(conversation, "zero");
    const int32_t second = AddLine(conversation, "one");
    Connect(conversation, first, 0, second);
    // Starts at node 1, whose output is left unconnected. Node 0 is then somewhere the
    // conversation has not been yet, so hearing "zero" proves the jump.
    conversation.startNode = second;
    UseDatabase();
    ListenWithRecorder();
    ConversationSystem::StartConversation(0);
    // Capturing begins after the start, so the warning has to come from the continue.
    LogCapture log;

    ConversationSystem::ContinueConversation();

    EXPECT_EQ(Heard().back(), "Line:zero");
    EXPECT_TRUE(log.ContainsSubstring("not connected"));
}
}

namespace
{
TEST_F(ConversationNodeTest, ALoopOfNodesThatFinishAtOnceIsDroppedWithAnError)
{
    auto& conversation = AddConversation();
    AddGlobal(Project().globalDefinitions->numberDefinitions, "0");
    const int32_t set = AddNode(conversation, NodeType::SetVariable);
    Node(conversation, set).scope = int32_t(Game::VariableScope::Global);
    Node(conversation, set).valueType = int32_t(Game::VariableType::Float);
    Node(conversation, set).operation = int32_t(Game::SetOperation::Add);
    Node(conversation, set).setValue = System::String::FromUtf8("1");
    // The node leads back to itself and waits for nothing, so one StartConversation call would go
    // round for ever without a limit. Each pass adds 1 to global number 0, which makes that number
    // a count of the passes.
    Connect(conversation, set, 0, set);
    conversation.startNode = set;
    UseDatabase();

    // RaisedBy hands back the managed exception instead of letting it end the test, so the state
    // left behind can be checked next.
    EXPECT_EQ(RaisedBy([] { ConversationSystem::StartConversation(0); }).className, "InvalidOperationException");
    // The failed conversation is not left as the current one.
    EXPECT_EQ(Game::ConversationRunner::currentConversation, nullptr);
    // The loop ran its limit and stopped there.
    EXPECT_EQ(ConversationSystem::GetFloat(0), 256.0f);
}
}
