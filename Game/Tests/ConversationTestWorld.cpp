/*
 * Gives conversation tests a project to edit, a database made from it and a recorder that hears
 * the events. A test adds conversations, nodes and globals to the static project, calls
 * UseDatabase, attaches a recorder if it wants the events, and then starts a conversation. SetUp
 * makes an empty project and clears the heard events; TearDown clears the conversation statics and
 * drops the project.
 */
#include "Game/Tests/ConversationTestWorld.h"

#include "Game/FrontEnd/Conversations/ConversationNotifier.h"
#include "Game/FrontEnd/Conversations/ConversationRunner.h"
#include "Game/FrontEnd/Conversations/ConversationSystem.h"
#include "Game/FrontEnd/Conversations/DatabaseHolder.h"
#include "Game/FrontEnd/StepTimer.h"
#include "Game/Tests/ConversationDatabaseSupport.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Tests/Support/ScriptComponentTesting.h"

// Static storage is scanned by the collector, so this pointer keeps the project alive between
// SetUp and TearDown.
Game::ConversationProject* ConversationWorldTest::s_Project = nullptr;

std::vector<std::string>& ConversationWorldTest::Heard()
{
    return ConversationTest::EventRecorder::Heard();
}

void ConversationWorldTest::SetUp()
{
    // The base goes first here and last in TearDown, so the project is made and released while the
    // base's world stands.
    FrontEndTest::SetUp();
    // Timed waits add their timers from managed code; their script asset goes when the tests end.
    std::vector<XelcorClass*>& added = ScriptComponentTesting::ClassesAddedAtRunTime();
    // The list lasts longer than one test, while SetUp runs for each test and again for rows of
    // table tests. The search keeps the class from being entered twice.
    if (std::find(added.begin(), added.end(), Game::StepTimer::Class()) == added.end())
        added.push_back(Game::StepTimer::Class());
    s_Project = xelcor::New<Game::ConversationProject>();
    // The recorder's list is static and would otherwise still hold the previous test's events.
    Heard().clear();
}

void ConversationWorldTest::TearDown()
{
    GameTest::ClearConversationStatics();
    s_Project = nullptr;
    FrontEndTest::TearDown();
}

Game::ConversationRecord& ConversationWorldTest::AddConversation()
{
    s_Project->AddConversations(1);
    // The new conversation is the last one, so the first call gives conversation 0, the next 1.
    // Tests start them by these numbers.
    return *s_Project->conversations->get_Item(s_Project->ConversationCount() - 1);
}

int32_t ConversationWorldTest::AddNode(Game::ConversationRecord& conversation, Game::NodeType type)
{
    conversation.AddNode(int32_t(type), OrvexEngine::Vector2{0.0f, 0.0f});
    // The index of the node just appended. Tests keep indices because outputs and startNode refer
    // to nodes that way.
    return conversation.nodes->get_Count() - 1;
}

Game::NodeRecord& ConversationWorldTest::Node(Game::ConversationRecord& conversation, int32_t index)
{
    return *conversation.nodes->get_Item(index);
}

void ConversationWorldTest::Connect(Game::ConversationRecord& conversation, int32_t from, int32_t output, int32_t to)
{
    // Replaces an existing slot and does not add one, so a choice must have its options before
    // they are connected. Connecting output 1 to node 2 stores 2 in slot 1.
    Node(conversation, from).outputs->set_Item(output, to);
}

int32_t ConversationWorldTest::AddLine(Game::ConversationRecord& conversation, const char* text)
{
    const int32_t index = AddNode(conversation, Game::NodeType::Line);
    Node(conversation, index).text = System::String::FromUtf8(text);
    return index;
}

void ConversationWorldTest::AddGlobal(Game::VariableDefinitionList* list, const char* value)
{
    // Start values are text whatever the list's type, such as "False", "0" or "left".
    list->Add()->value = System::String::FromUtf8(value);
}

void ConversationWorldTest::UseDatabase()
{
    GameTest::UseConversationDatabase(s_Project);
}

// Each call makes a new object with its own recorder and subscribes it to the relay; nothing here
// unsubscribes it. OnCallback is not among the listeners, since a callback belongs to a single
// start and is made by RecordingCallback.
ConversationTest::EventRecorder& ConversationWorldTest::ListenWithRecorder(bool lineListenerTwice)
{
    using namespace Game;
    using ConversationTest::EventRecorder;
    auto* recorder = Add<EventRecorder>(MakeGameObject("Recorder"));
    ConversationEvents* events = ConversationSystem::Events;
    events->add_ConversationStarted(ConversationStartedHandler::Create<&EventRecorder::OnStarted>(recorder));
    events->add_ConversationEnded(ConversationEndedHandler::Create<&EventRecorder::OnEnded>(recorder));
    events->add_ConversationReplaced(ConversationReplacedHandler::Create<&EventRecorder::OnReplaced>(recorder));
    events->add_LineReached(LineReachedHandler::Create<&EventRecorder::OnLineReached>(recorder));
    // A second, equal handler is added on purpose, to show that the relay does not merge
    // duplicates.
    if (lineListenerTwice)
        events->add_LineReached(LineReachedHandler::Create<&EventRecorder::OnLineReached>(recorder));
    events->add_LineClosed(LineClosedHandler::Create<&EventRecorder::OnLineClosed>(recorder));
    events->add_WaitStarted(WaitStartedHandler::Create<&EventRecorder::OnWaitStarted>(recorder));
    events->add_WaitEnded(WaitEndedHandler::Create<&EventRecorder::OnWaitEnded>(recorder));
    events->add_CustomEvent(CustomEventHandler::Create<&EventRecorder::OnCustomEvent>(recorder));
    return *recorder;
}

Game::ConversationCallback* ConversationWorldTest::RecordingCallback(ConversationTest::EventRecorder& recorder)
{
    return Game::ConversationCallback::Create<&ConversationTest::EventRecorder::OnCallback>(&recorder);
}
