/*
 * Puts a conversation project that a test has built in place as the game's global conversation
 * state, and takes that state down again. A test either builds its own project and hands it over,
 * or asks for ready one-line conversations, which end in the same hand-over. The state is static
 * and outlives a test, so each use needs the clearing at the end.
 */
#include "Game/Tests/ConversationDatabaseSupport.h"

#include <string>

#include "Game/FrontEnd/Conversations/ConversationEnums.h"
#include "Game/FrontEnd/Conversations/ConversationEvents.h"
#include "Game/FrontEnd/Conversations/ConversationNotifier.h"
#include "Game/FrontEnd/Conversations/ConversationProject.h"
#include "Game/FrontEnd/Conversations/ConversationRecord.h"
#include "Game/FrontEnd/Conversations/ConversationRunner.h"
#include "Game/FrontEnd/Conversations/ConversationSystem.h"
#include "Game/FrontEnd/Conversations/DatabaseHolder.h"
#include "Game/FrontEnd/Conversations/GlobalVariableDefinitions.h"
#include "Game/FrontEnd/Conversations/NodeRecord.h"
#include "Game/FrontEnd/Conversations/VariableDefinitionList.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"

namespace GameTest
{
void UseConversationDatabase(Game::ConversationProject* project)
{
    // The project is converted as it stands at this moment, so it must be complete before the
    // call.
    Game::DatabaseHolder::current = project->ToRuntime();
    Game::ConversationSystem::Events = xelcor::New<Game::ConversationEvents>();
    Game::ConversationSystem::Events->ListenToNotifier();
    Game::ConversationSystem::initialized = true;
}

void UseOneLineConversations(int32_t count)
{
    using Game::NodeType;
    auto* project = xelcor::New<Game::ConversationProject>();
    // The conversations set a global flag, so the project has to define one.
    project->globalDefinitions->flagDefinitions->Add()->value = System::String::FromUtf8("False");
    for (int32_t i = 0; i < count; ++i)
    {
        project->AddConversations(1);
        Game::ConversationRecord* record = project->conversations->get_Item(project->ConversationCount() - 1);
        for (NodeType type : {NodeType::Line, NodeType::SetVariable, NodeType::End})
            record->AddNode(int32_t(type), OrvexEngine::Vector2{0.0f, 0.0f});
        record->nodes->get_Item(0)->text = System::String::FromUtf8(("Message " + std::to_string(i)).c_str());
        Game::NodeRecord* setFlag = record->nodes->get_Item(1);
        setFlag->scope = int32_t(Game::VariableScope::Global);
        setFlag->setValue = System::String::FromUtf8("True");
        // The nodes run 0 to 1 to 2, and the end node has no outputs. Without these links the flag
        // would not be reached from the line.
        record->nodes->get_Item(0)->outputs->set_Item(0, 1);
        setFlag->outputs->set_Item(0, 2);
        record->startNode = 0;
    }
    UseConversationDatabase(project);
}

void ClearConversationStatics()
{
    Game::ConversationRunner::Clear();
// The macro is applied to the whole event list, so an event added to that list is cleared here
// too.
#define CLEAR_NOTIFIER_EVENT(Event, Parameters, Arguments) Game::ConversationNotifier::Event = nullptr;
    GAME_CONVERSATION_EVENTS(CLEAR_NOTIFIER_EVENT)
#undef CLEAR_NOTIFIER_EVENT
    Game::ConversationSystem::Events = nullptr;
    Game::ConversationSystem::initialized = false;
    Game::DatabaseHolder::current = nullptr;
}
}
