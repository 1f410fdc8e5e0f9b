// The conversation asset's records: their conversion into the runtime database, the markup of
// line texts, and the editing operations that build them.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Game/FrontEnd/Conversations/ChoiceNode.h"
#include "Game/FrontEnd/Conversations/ConversationDatabase.h"
#include "Game/FrontEnd/Conversations/DatabaseHolder.h"
#include "Game/FrontEnd/Conversations/LineMarkup.h"
#include "Game/FrontEnd/Conversations/UnknownNode.h"
#include "Game/Tests/ConversationTestWorld.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Platform/Xelcor/SemanticChecks.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/RaisedManagedException.h"

namespace
{
using Game::DatabaseHolder;
using Game::NodeType;

System::String* Text(const char* text)
{
    return System::String::FromUtf8(text);
}

std::string Utf8(System::String* text)
{
    return System::String::ToUtf8(text);
}

class ConversationAssetTest : public ConversationWorldTest
{
};

TEST_F(ConversationAssetTest, GlobalFlagsParseAsBooleansAndWarnOtherwise)
{
    struct Case
    {
        const char* text;
        bool expected;
        bool warns;
    };
    // Case and blanks around the word do not matter, but only the two words count. Numbers and
    // other words load as false with a warning, so "1" is not true.
    const Case kCases[] = {
        {"true", true, false}, {"FALSE ", false, false}, {" True", true, false}, {"1", false, true}, {"yes", false, true},
    };
    // The flags are added in the order of the cases, so flag i holds case i.
    for (const Case& c : kCases)
        AddGlobal(Project().globalDefinitions->flagDefinitions, c.text);
    // The warnings come from the conversion, so the capture has to begin before the database is
    // made.
    LogCapture log;

    UseDatabase();

    for (int32_t i = 0; i < int32_t(std::size(kCases)); ++i)
    {
        EXPECT_EQ(DatabaseHolder::GetBool(i), kCases[i].expected) << kCases[i].text;
        // The space after the number keeps flag 1 from matching a message about flag 10 or higher.
        EXPECT_EQ(log.ContainsSubstring("global flag " + std::to_string(i) + " "), kCases[i].warns) << kCases[i].text;
    }
}

TEST_F(ConversationAssetTest, AnUnparsableGlobalNumberLoadsZeroAndNamesItsIndex)
{
    AddGlobal(Project().globalDefinitions->numberDefinitions, "2.5");
    AddGlobal(Project().globalDefinitions->numberDefinitions, "two");
    LogCapture log;

    UseDatabase();

    EXPECT_EQ(DatabaseHolder::GetFloat(0), 2.5f);
    EXPECT_EQ(DatabaseHolder::GetFloat(1), 0.0f);
    EXPECT_TRUE(log.ContainsSubstring("global number 1 is no number"));
    // A number that parses must leave no message; the bad one after it does not disturb it.
    EXPECT_FALSE(log.ContainsSubstring("global number 0"));
}

TEST_F(ConversationAssetTest, LocalDefinitionsLandInTheirTypedLists)
{
    // Each kind has its own list that counts from 0, so the two flags become bools 0 and 1
    // whatever was defined before them.
    auto& conversation = AddConversation();
    conversation.numberDefinitions->Add()->value = Text("4");
    conversation.textDefinitions->Add()->value = Text("words");
    conversation.flagDefinitions->Add()->value = Text("True");
    conversation.flagDefinitions->Add()->value = Text("False");

    UseDatabase();

    Game::LocalVariables* local = DatabaseHolder::GetConversation(0)->variableTemplate;
    ASSERT_EQ(local->bools->get_Count(), 2);
    EXPECT_TRUE(local->bools->get_Item(0));
    EXPECT_FALSE(local->bools->get_Item(1));
    ASSERT_EQ(local->floats->get_Count(), 1);
    EXPECT_EQ(local->floats->get_Item(0), 4.0f);
    ASSERT_EQ(local->strings->get_Count(), 1);
    EXPECT_EQ(Utf8(local->strings->get_Item(0)), "words");
}

TEST_F(ConversationAssetTest, NodeOrderGivesTheIndicesWhateverTheIds)
{
    auto& conversation = AddConversation();
    AddLine(conversation, "first");
    AddNode(conversation, NodeType::End);
    // The ids are set against the order on purpose: node 0 has id 7 and node 1 has id 0. The
    // runtime list must still follow the order, while the line keeps 7 as its nodeId.
    Node(conversation, 0).id = 7;
    Node(conversation, 1).id = 0;

    UseDatabase();

    Game::Conversation* runtime = DatabaseHolder::GetConversation(0);
    ASSERT_EQ(runtime->nodes->get_Count(), 2);
    // The cast gives null when the node is of another class, so the assertion below checks the
    // node's class as well as its presence.
    auto* line = xelcor::IsInstance<Game::LineNode>(reinterpret_cast<XelcorObject*>(runtime->nodes->get_Item(0)));
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(Utf8(line->line.text), "first");
    EXPECT_EQ(line->line.nodeId, 7u);
}

TEST_F(ConversationAssetTest, AChoiceLinesOptionsAreACopy)
{
    auto& conversation = AddConversation();
    const int32_t choice = AddNode(conversation, NodeType::Choice);
    // A new choice node already has two options, so index 0 can be set without adding one.
    Node(conversation, choice).options->set_Item(0, Text("Go"));
    UseDatabase();

    // The record is edited only after the conversion. If both sides shared one list, the runtime
    // node would now say "Stay".
    Node(conversation, choice).options->set_Item(0, Text("Stay"));

    auto* node = xelcor::IsInstance<Game::ChoiceNode>(
        reinterpret_cast<XelcorObject*>(DatabaseHolder::GetConversation(0)->nodes->get_Item(0)));
    ASSERT_NE(node, nullptr);
    ASSERT_TRUE(node->line.HasOptions());
    EXPECT_EQ(Utf8(node->line.options->Get(0)), "Go");
}

TEST_F(ConversationAssetTest, GetConversationAtTheCountWarnsAndGivesNone)
{
    AddConversation();
    UseDatabase();
    LogCapture log;

    // With one conversation, index 1 is the first one past the end. It gives null and a warning,
    // but a negative index gets no such treatment and raises an exception, so callers cannot count
    // on null for every bad index.
    EXPECT_EQ(DatabaseHolder::GetConversation(1), nullptr);
    EXPECT_TRUE(log.ContainsSubstring("no conversation 1"));
    EXPECT_EQ(RaisedBy([] { DatabaseHolder::GetConversation(-1); }).className, "IndexOutOfRangeException");
}

TEST_F(ConversationAssetTest, AnUnknownNodeTypeBecomesAPlaceholderWithAWarning)
{
    auto& conversation = AddConversation();
    AddLine(conversation, "line");
    // The node is made as a line and only its type is overwritten, so the type alone is what the
    // conversion fails to recognise.
    Node(conversation, 0).type = 42;
    LogCapture log;

    UseDatabase();

    auto* node = DatabaseHolder::GetConversation(0)->nodes->get_Item(0);
    EXPECT_NE(xelcor::IsInstance<Game::UnknownNode>(reinterpret_cast<XelcorObject*>(node)), nullptr);
    EXPECT_TRUE(log.ContainsSubstring("unknown type"));
}

// The globals are chosen so that a result shows which index was read. The database is made in the
// set-up, so globals added to the project by a test would come too late.
class LineMarkupTest : public ConversationWorldTest
{
protected:
    void SetUp() override
    {
        ConversationWorldTest::SetUp();
        auto* globals = Project().globalDefinitions;
        // Eight flags with only the last one true: "True" can come from index 7 alone.
        for (const char* flag : {"False", "False", "False", "False", "False", "False", "False", "True"})
            AddGlobal(globals->flagDefinitions, flag);
        // The first three numbers equal their indices and would not show whether a marker was
        // replaced by its value or only stripped. Number 3 is 2.5 and does show it.
        for (const char* number : {"0", "1", "2", "2.5"})
            AddGlobal(globals->numberDefinitions, number);
        AddGlobal(globals->textDefinitions, "pilot");
        UseDatabase();
    }

    static std::string Formatted(const char* text) { return Utf8(Game::LineMarkup::FormatText(Text(text))); }
};

TEST_F(LineMarkupTest, MarkersGiveTheGlobalValues)
{
    struct Case
    {
        const char* text;
        const char* expected;
    };
    const Case kCases[] = {
        {"No markers here.", "No markers here."},
        // A whole text that is an integer is a place too: flag 7.
        {"7", "True"},
        {"Fuel: [gnum]3[/gnum] units", "Fuel: 2.5 units"},
        {"[gflag]0[/gflag]/[gflag]7[/gflag]", "False/True"},
        {"Hello [gtext]0[/gtext].", "Hello pilot."},
        // A pair around a letter keeps the letter and loses both markers.
        {"[gnum]x[/gnum]", "x"},
        // Local markers are no part of the global passes.
        {"[lnum]0[/lnum]", "[lnum]0[/lnum]"},
    };
    for (const Case& c : kCases)
        EXPECT_EQ(Formatted(c.text), c.expected) << c.text;
}

TEST_F(LineMarkupTest, LocalMarkersLoseTheirMarkersWithALogLine)
{
    LogCapture log;
    // For the local scope no value is looked up: the markers go and the index between them stays,
    // so "[lnum]0[/lnum]" leaves "0".
    EXPECT_EQ(Utf8(Game::LineMarkup::ApplyMarkup(Text("a[lnum]0[/lnum]b"), Game::VariableScope::Local, Game::VariableType::Float)),
              "a0b");
    EXPECT_TRUE(log.ContainsSubstring("local variables"));
}

TEST_F(LineMarkupTest, AnIndexOutsideTheGlobalsFailsAndCachesNothing)
{
    Game::ConversationLine line{};
    // The line is a value type, so its constructor is called by hand on a zeroed object. Only the
    // text matters here; the line has no options.
    line._ctor(0, 0, Text("[gnum]9[/gnum]"), nullptr, false, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, 0, nullptr);
    // There are four global numbers, so index 9 lies outside them.
    EXPECT_EQ(RaisedBy([&] { line.FormattedText(); }).className, "IndexOutOfRangeException");
    // The cache is filled only once the formatting has succeeded, so a failed line is not left
    // with half a text.
    EXPECT_EQ(line.formattedCache, nullptr);
}

TEST_F(LineMarkupTest, ACopysCachedTextDoesNotFollowLaterChanges)
{
    Game::ConversationLine line{};
    line._ctor(0, 0, Text("Fuel [gnum]1[/gnum]"), nullptr, false, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, 0, nullptr);
    // Copying the line copies its cache field, still null here, and from then on each copy fills
    // its own.
    Game::ConversationLine copy = line;
    EXPECT_EQ(Utf8(copy.FormattedText()), "Fuel 1");

    DatabaseHolder::SetFloat(1, 5.0f);

    // The copy was formatted when number 1 was still 1 and keeps that text. The original is
    // formatted for the first time after the change and so reads 5.
    EXPECT_EQ(Utf8(copy.FormattedText()), "Fuel 1");
    EXPECT_EQ(Utf8(line.FormattedText()), "Fuel 5");
    EXPECT_FALSE(line.HasOptions());
}

class ConversationEditingTest : public ConversationWorldTest
{
};

TEST_F(ConversationEditingTest, RemovingANodeRenumbersWhatNamesTheLaterNodes)
{
    struct Case
    {
        int32_t startBefore;
        int32_t startAfter;
    };
    // Node 2 is removed. A start behind it moves down by one, a start on it becomes -1 for none,
    // and a start before it stays.
    const Case kCases[] = {{4, 3}, {2, -1}, {1, 1}};
    for (const Case& c : kCases)
    {
        auto& conversation = AddConversation();
        for (int i = 0; i < 5; ++i)
            AddLine(conversation, "line");
        AddNode(conversation, NodeType::Choice);  // node 5, outputs to 2 and 4
        // The links cover each case: to a node behind the removed one (0 to 3, 1 to 4, 5 to 4) and
        // to the removed one itself (3 to 2, 5 to 2).
        Connect(conversation, 0, 0, 3);
        Connect(conversation, 1, 0, 4);
        Connect(conversation, 3, 0, 2);
        Connect(conversation, 5, 0, 2);
        Connect(conversation, 5, 1, 4);
        conversation.startNode = c.startBefore;

        conversation.RemoveNode(2);

        ASSERT_EQ(conversation.nodes->get_Count(), 5);
        EXPECT_EQ(Node(conversation, 0).outputs->get_Item(0), 2);
        EXPECT_EQ(Node(conversation, 1).outputs->get_Item(0), 3);
        EXPECT_EQ(Node(conversation, 2).outputs->get_Item(0), -1);  // the old node 3
        // The choice was node 5 and is now node 4. Its link to the removed node is cleared but
        // keeps its place, so the second option still belongs to the second output, which moved
        // from 4 to 3.
        EXPECT_EQ(Node(conversation, 4).outputs->get_Item(0), -1);
        EXPECT_EQ(Node(conversation, 4).outputs->get_Item(1), 3);
        // Ids are renumbered along with the links, so each id equals its index again.
        for (int32_t i = 0; i < 5; ++i)
            EXPECT_EQ(Node(conversation, i).id, i);
        // Adjusted once: a start of 4 becomes 3, not 2 or -1.
        EXPECT_EQ(conversation.startNode, c.startAfter) << "start " << c.startBefore;
    }
}

TEST_F(ConversationEditingTest, NewNodesCarryTheirTypesDefaults)
{
    auto& conversation = AddConversation();
    Game::NodeRecord& choice = Node(conversation, AddNode(conversation, NodeType::Choice));
    EXPECT_EQ(choice.outputs->get_Count(), 2);
    EXPECT_EQ(choice.outputs->get_Item(0), -1);
    EXPECT_EQ(choice.outputs->get_Item(1), -1);
    ASSERT_EQ(choice.options->get_Count(), 2);
    EXPECT_EQ(Utf8(choice.options->get_Item(1)), "");
    // Options and outputs belong together by index, so adding an option has to add an output as
    // well.
    choice.AddOption();
    EXPECT_EQ(choice.outputs->get_Count(), choice.options->get_Count());

    EXPECT_EQ(Node(conversation, AddNode(conversation, NodeType::SetVariable)).scope, int32_t(Game::VariableScope::Local));
    EXPECT_EQ(Node(conversation, AddNode(conversation, NodeType::Condition)).scope, int32_t(Game::VariableScope::Global));
    EXPECT_EQ(Node(conversation, AddNode(conversation, NodeType::End)).outputs->get_Count(), 0);
    // The end node is the fourth one added, after the choice, the setter and the condition, so its
    // index and id are both 3.
    EXPECT_EQ(conversation.nodes->get_Item(3)->id, 3);
}

TEST_F(ConversationEditingTest, SelectionsStayInsideTheirLists)
{
    Project().AddConversations(3);
    struct Case
    {
        int32_t asked;
        int32_t expected;
    };
    // With three conversations the valid selections are 0 to 2, and a value outside is moved to
    // the nearer end: 5 gives 2 and -3 gives 0.
    for (const Case& c : {Case{5, 2}, Case{-3, 0}, Case{1, 1}})
    {
        Project().SetSelected(c.asked);
        EXPECT_EQ(Project().get_SelectedConversation(), c.expected) << c.asked;
    }

    Game::VariableDefinitionList* list = Project().globalDefinitions->flagDefinitions;
    list->Add();
    EXPECT_EQ(list->selected, 0);
    // Removing the only definition leaves nothing to select, so the selection goes back to -1 and
    // not to 0.
    list->RemoveLast();
    EXPECT_EQ(list->definitions->get_Count(), 0);
    EXPECT_EQ(list->selected, -1);
}
}
