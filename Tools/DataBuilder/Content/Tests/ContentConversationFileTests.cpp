// The project's text form of its conversations built into a conversation project: the same
// records the editing operations make by hand, and each break of the form named by its line.
#include <string>

#include <gtest/gtest.h>

#include "Game/FrontEnd/Conversations/ConversationEnums.h"
#include "Game/FrontEnd/Conversations/ConversationProject.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Tools/DataBuilder/Content/ContentConversationFile.h"
#include "Tools/DataBuilder/Content/ContentDescription.h"

namespace
{
using Game::NodeRecord;
using Game::NodeType;

// Static storage: the collector scans it.
Game::ConversationProject* gBuilt = nullptr;
// Static for the same reason as the project above.
Game::ConversationProject* gByHand = nullptr;

// Parses the text and then builds from it, stopping at the first step that fails, with that step's
// message in `error`. The new project replaces gBuilt before parsing, so after a failure gBuilt is
// not the previous project but may be empty or partly filled.
bool BuildFrom(const std::string& text, std::string& error)
{
    ContentDescription description;
    gBuilt = xelcor::New<Game::ConversationProject>();
    return ParseContentDescription(text, "Test.conversations", description, error) &&
           BuildConversationProject(description, *gBuilt, error);
}

// Turns a managed string into a std::string so that gtest can compare it with a literal and print
// it.
std::string Utf8(System::String* text)
{
    return System::String::ToUtf8(text);
}

class ContentConversationFileTest : public testing::Test
{
protected:
    // Both pointers are roots while set; clearing them lets the collector reclaim the projects and
    // keeps one test's records out of the next.
    void TearDown() override
    {
        gBuilt = nullptr;
        gByHand = nullptr;
    }
};

TEST_F(ContentConversationFileTest, BuildsTheRecordsTheEditingOperationsMake)
{
    std::string error;
    // The nodes are choice 0, set 1, if 2 and end 3. An answer line is no node of its own: its
    // leading number is the node that the answer leads to.
    ASSERT_TRUE(BuildFrom("globals Game\n"
                          "    flag done False\n"
                          "    number stage 0\n"
                          "    text name Pilot One\n"
                          "conversation Hello\n"
                          "    start 0\n"
                          "    local number count 2\n"
                          "    choice 0 speaker=Mechanic close=yes Ready, [gtext]0[/gtext]?\n"
                          "    answer 1 Yes.\n"
                          "    answer 2 Not yet.\n"
                          "    set 1 global flag 0 assign True next=3\n"
                          "    if 2 global number 0 atLeast 3 then=3 else=0\n"
                          "    end 3\n",
                          error))
        << error;

    // The project made by hand is a yardstick for structure alone: it gets one flag, one
    // conversation and four untouched nodes. Texts, names and values are therefore checked against
    // literals further down.
    gByHand = xelcor::New<Game::ConversationProject>();
    gByHand->globalDefinitions->flagDefinitions->Add();
    gByHand->AddConversations(1);
    Game::ConversationRecord* hand = gByHand->conversations->get_Item(0);
    // The types must come in the order of the nodes in the text, since the two lists are compared
    // index by index.
    for (NodeType type : {NodeType::Choice, NodeType::SetVariable, NodeType::Condition, NodeType::End})
        hand->AddNode(int32_t(type), OrvexEngine::Vector2{0.0f, 0.0f});

    // Fatal, because item 0 is fetched below.
    ASSERT_EQ(gBuilt->ConversationCount(), 1);
    EXPECT_EQ(Utf8(gBuilt->globalDefinitions->textDefinitions->definitions->get_Item(0)->value), "Pilot One");
    Game::ConversationRecord* built = gBuilt->conversations->get_Item(0);
    EXPECT_EQ(Utf8(built->name), "Hello");
    EXPECT_EQ(built->startNode, 0);
    EXPECT_EQ(Utf8(built->numberDefinitions->definitions->get_Item(0)->value), "2");
    // Fatal as well: with unequal counts the loop could index past the end of the shorter list.
    ASSERT_EQ(built->nodes->get_Count(), hand->nodes->get_Count());
    for (int32_t i = 0; i < built->nodes->get_Count(); ++i)
    {
        NodeRecord* a = built->nodes->get_Item(i);
        NodeRecord* b = hand->nodes->get_Item(i);
        EXPECT_EQ(a->id, b->id);
        EXPECT_EQ(a->type, b->type);
        // Comparing counts shows that parsing leaves each node with as many outputs as the editing
        // operations give it, with none added twice or left out.
        EXPECT_EQ(a->outputs->get_Count(), b->outputs->get_Count()) << "node " << i;
        EXPECT_EQ(a->options->get_Count(), b->options->get_Count()) << "node " << i;
    }
    NodeRecord* choice = built->nodes->get_Item(0);
    // The text is the rest of the line after the options, so its comma, brackets and question mark
    // must come through unchanged.
    EXPECT_EQ(Utf8(choice->text), "Ready, [gtext]0[/gtext]?");
    // The speaker option is stored in the general-purpose field extra1.
    EXPECT_EQ(Utf8(choice->extra1), "Mechanic");
    EXPECT_TRUE(choice->closeAfter);
    EXPECT_EQ(Utf8(choice->options->get_Item(1)), "Not yet.");
    // Options and outputs share an index: answer 0, "Yes.", leads to node 1 and answer 1, "Not
    // yet.", to node 2.
    EXPECT_EQ(choice->outputs->get_Item(0), 1);
    EXPECT_EQ(choice->outputs->get_Item(1), 2);
    // Checks how the words of the `if` line map to stored values: "global" to the scope, "number"
    // to Float and "atLeast" to GreaterOrEqual.
    NodeRecord* condition = built->nodes->get_Item(2);
    EXPECT_EQ(condition->scope, int32_t(Game::VariableScope::Global));
    EXPECT_EQ(condition->valueType, int32_t(Game::VariableType::Float));
    EXPECT_EQ(condition->comparison, int32_t(Game::Comparison::GreaterOrEqual));
    // The value to compare with is kept as text, not as a number.
    EXPECT_EQ(Utf8(condition->compareValue), "3");
    // Output 1 is the else branch, here back to node 0.
    EXPECT_EQ(condition->outputs->get_Item(1), 0);
}

TEST_F(ContentConversationFileTest, EachBreakOfTheFormNamesItsLine)
{
    // A text with one break in it, and a part of the message it must cause.
    struct Case
    {
        const char* text;
        const char* message;
    };
    const Case kCases[] = {
        {"conversation A\n    start 0\n    line 1 next=0 Hi\n    end 1\n", "Test.conversations:3: node 1 is out of order"},
        {"conversation A\n    start 0\n    line 0 next=5 Hi\n    end 1\n", "Test.conversations:3: node 5 is not in"},
        {"conversation A\n    start 0\n    line 0 next=0 Hi\n", "Test.conversations:1: conversation 'A' has no end node"},
        {"conversation A\n    end 0\n", "conversation 'A' needs a start node"},
        {"conversation A\n    start 0\n    line 0 Hi\n    end 1\n", "Test.conversations:3: 'line' needs next=<node>"},
        {"conversation A\n    start 0\n    answer 0 Yes\n    end 0\n", "Test.conversations:3: an answer follows a choice"},
        {"conversation A\n    start 0\n    wait 0 hours 2 next=1\n    end 1\n", "'hours' is none of seconds, frames, manual"},
        {"conversation A\n    start 0\n    jump 0\n", "Test.conversations:3: unknown conversation line 'jump'"},
        {"globals G\n    colour red\n", "Test.conversations:2: globals are 'flag', 'number' or 'text'"},
    };
    // BuildFrom makes a new project for each case, so nothing left by one failure can affect the
    // next.
    for (const Case& c : kCases)
    {
        std::string error;
        EXPECT_FALSE(BuildFrom(c.text, error)) << c.text;
        // Looks for a part of the message, since some cases give no file and line and others stop
        // before the message's end.
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
}
}  // namespace
