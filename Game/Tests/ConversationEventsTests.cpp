// The conversation system's events as the user interface hears them through the relay, for
// conversations built with the asset's editing operations.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Game/FrontEnd/Conversations/ConversationEvents.h"
#include "Game/FrontEnd/Conversations/ConversationRunner.h"
#include "Game/FrontEnd/Conversations/ConversationSystem.h"
#include "Game/Tests/ConversationTestWorld.h"
#include "Runtime/SceneGraph/DestroyObject.h"

namespace
{
using Game::ConversationSystem;
using Game::NodeType;
using Strings = std::vector<std::string>;

class ConversationEventsTest : public ConversationWorldTest
{
};

// The case's conversation number is the order of the AddConversation calls: 0 stops on a line, 1
// runs straight to its end.
TEST_F(ConversationEventsTest, StartingEachKindOfStartNodeRaisesTheEventsInOrder)
{
    auto& lineFirst = AddConversation();
    lineFirst.startNode = AddLine(lineFirst, "Hello");
    auto& endFirst = AddConversation();
    endFirst.startNode = AddNode(endFirst, NodeType::End);
    UseDatabase();
    auto& recorder = ListenWithRecorder();

    struct Case
    {
        int32_t conversation;
        bool withCallback;
        Strings expected;
    };
    const Case kCases[] = {
        {0, false, {"Started", "Line:Hello"}},
        // The callback comes before LineClosed and ConversationEnded.
        {1, true, {"Started", "Callback", "Closed", "Ended"}},
    };
    for (const Case& c : kCases)
    {
        Heard().clear();
        // Case 0 is still standing on "Hello" when case 1 begins. Without this the second start
        // would count as a replacement and record "Replaced" first.
        Game::ConversationRunner::Clear();
        if (c.withCallback)
            ConversationSystem::StartConversationWithCallback(c.conversation, RecordingCallback(recorder));
        else
            ConversationSystem::StartConversation(c.conversation);
        EXPECT_EQ(Heard(), c.expected) << "conversation " << c.conversation;
    }
}

TEST_F(ConversationEventsTest, AStartDuringAnotherReplacesItWithoutItsCallback)
{
    auto& first = AddConversation();
    first.startNode = AddLine(first, "First");
    auto& second = AddConversation();
    second.startNode = AddLine(second, "Second");
    UseDatabase();
    auto& recorder = ListenWithRecorder();
    ConversationSystem::StartConversationWithCallback(0, RecordingCallback(recorder));
    // Drops "Started" and "Line:First", so the expectation below covers just the second start.
    Heard().clear();

    ConversationSystem::StartConversation(1);

    // The absence of "Callback" is the point here: the first conversation was started with one,
    // and being replaced does not run it.
    EXPECT_EQ(Heard(), (Strings{"Replaced", "Started", "Line:Second"}));
}

TEST_F(ConversationEventsTest, ContinueOnAChoiceTakesTheFirstAnswer)
{
    auto& conversation = AddConversation();
    const int32_t choice = AddNode(conversation, NodeType::Choice);
    const int32_t yes = AddLine(conversation, "Yes");
    const int32_t no = AddLine(conversation, "No");
    // Output i of a choice belongs to answer i, so output 0 leads to "Yes" and output 1 to "No".
    Connect(conversation, choice, 0, yes);
    Connect(conversation, choice, 1, no);
    conversation.startNode = choice;
    UseDatabase();
    ListenWithRecorder();
    ConversationSystem::StartConversation(0);
    Heard().clear();

    ConversationSystem::ContinueConversation();

    EXPECT_EQ(Heard(), (Strings{"Line:Yes"}));
}

TEST_F(ConversationEventsTest, AnAnswerGivenInsideLineReachedHasNoEffect)
{
    auto& conversation = AddConversation();
    const int32_t first = AddLine(conversation, "One");
    const int32_t second = AddLine(conversation, "Two");
    const int32_t third = AddLine(conversation, "Three");
    Connect(conversation, first, 0, second);
    Connect(conversation, second, 0, third);
    conversation.startNode = first;
    UseDatabase();
    auto& recorder = ListenWithRecorder();
    ConversationSystem::StartConversation(0);
    Heard().clear();
    // Set after the start, so that "One" is reached without an answer from inside its handler and
    // "Two" is the first line that gets one.
    recorder.answerInsideLine = true;

    // The answer inside "Two" reaches "One", which no longer listens: the walk stays at "Two".
    ConversationSystem::ContinueConversation();
    // Switched off before the next step, so "Three" is reached by the plain continue alone.
    recorder.answerInsideLine = false;

    EXPECT_EQ(Heard(), (Strings{"Line:Two"}));
    // Had the inner answer counted, "Three" would already have been heard in the check above. The
    // list is not cleared in between, so it now holds both lines.
    ConversationSystem::ContinueConversation();
    EXPECT_EQ(Heard(), (Strings{"Line:Two", "Line:Three"}));
}

TEST_F(ConversationEventsTest, AListenerAddedTwiceRunsTwice)
{
    auto& conversation = AddConversation();
    conversation.startNode = AddLine(conversation, "Twice");
    UseDatabase();
    // Doubles the LineReached listener and no other, which is why "Started" is expected once and
    // the line twice.
    ListenWithRecorder(true);

    ConversationSystem::StartConversation(0);

    EXPECT_EQ(Heard(), (Strings{"Started", "Line:Twice", "Line:Twice"}));
}

TEST_F(ConversationEventsTest, ListenersOfDestroyedObjectsAreSkippedAndDropped)
{
    auto& conversation = AddConversation();
    conversation.startNode = AddNode(conversation, NodeType::End);
    UseDatabase();
    auto& gone = ListenWithRecorder();
    // The End node finishes this conversation within the call, so none is running when the
    // recorder's object is destroyed.
    ConversationSystem::StartConversationWithCallback(0, RecordingCallback(gone));
    // The recorder is never unsubscribed: its handlers are still registered in the relay when its
    // object goes.
    DestroyObjectImmediate(static_cast<::Object*>(gone.get_gameObject()->GetCachedPtr()), true);
    ListenWithRecorder();
    // Both recorders write to the same static list, so this also removes what the destroyed one
    // recorded.
    Heard().clear();

    // If the destroyed recorder were still heard, each entry would appear twice. The second start
    // shows that the events stay the same once its listeners have been dropped.
    ConversationSystem::StartConversation(0);
    ConversationSystem::StartConversation(0);

    EXPECT_EQ(Heard(), (Strings{"Started", "Closed", "Ended", "Started", "Closed", "Ended"}));
    // Only the live recorder's listeners are left in the relay.
    ASSERT_NE(ConversationSystem::Events->ConversationStarted, nullptr);
    // A delegate with a single target has no invocation list; one combined from two listeners
    // would have one. Null therefore means exactly one listener remains.
    EXPECT_EQ(ConversationSystem::Events->ConversationStarted->m_invocationList, nullptr);
}
}
