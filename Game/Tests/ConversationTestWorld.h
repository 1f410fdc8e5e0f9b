#pragma once

// The conversation tests' world: the front end's world with a conversation project built by the
// asset's editing operations, its runtime database in the holder, the relay connected to the
// static events, and a recorder script whose handlers write what the system raised, in order.
// Everything the system keeps in statics is cleared when a test ends.

#include <string>
#include <vector>

#include "Game/FrontEnd/Conversations/ConversationEnums.h"
#include "Game/FrontEnd/Conversations/ConversationLine.h"
#include "Game/FrontEnd/Conversations/ConversationProject.h"
#include "Game/Tests/ConversationEventRecorder.h"
#include "Game/Tests/FrontEndTestWorld.h"

// Clears what the conversation system keeps in statics: the runner, the notifier's events, the
// relay, the initialised mark and the database.
void ClearConversationStatics();

class ConversationWorldTest : public FrontEndTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    Game::ConversationProject& Project() { return *s_Project; }
    // A new conversation record; its index is the count before.
    Game::ConversationRecord& AddConversation();
    // Adds a node of the type and returns its index.
    static int32_t AddNode(Game::ConversationRecord& conversation, Game::NodeType type);
    static Game::NodeRecord& Node(Game::ConversationRecord& conversation, int32_t index);
    static void Connect(Game::ConversationRecord& conversation, int32_t from, int32_t output, int32_t to);
    // A line node with the text; returns its index.
    static int32_t AddLine(Game::ConversationRecord& conversation, const char* text);
    static void AddGlobal(Game::VariableDefinitionList* list, const char* value);

    // The project converted into the holder's database, the relay made and connected.
    void UseDatabase();
    // A recorder listening to every relay event (twice to LineReached when asked).
    ConversationTest::EventRecorder& ListenWithRecorder(bool lineListenerTwice = false);
    Game::ConversationCallback* RecordingCallback(ConversationTest::EventRecorder& recorder);

    static std::vector<std::string>& Heard();

private:
    static Game::ConversationProject* s_Project;
};
