#include "Game/Tests/ConversationDatabaseSupport.h"

#include "Game/FrontEnd/Conversations/ConversationEvents.h"
#include "Game/FrontEnd/Conversations/ConversationNotifier.h"
#include "Game/FrontEnd/Conversations/ConversationProject.h"
#include "Game/FrontEnd/Conversations/ConversationRunner.h"
#include "Game/FrontEnd/Conversations/ConversationSystem.h"
#include "Game/FrontEnd/Conversations/DatabaseHolder.h"

namespace GameTest
{
void UseConversationDatabase(Game::ConversationProject* project)
{
    Game::DatabaseHolder::current = project->ToRuntime();
    Game::ConversationSystem::Events = xelcor::New<Game::ConversationEvents>();
    Game::ConversationSystem::Events->ListenToNotifier();
    Game::ConversationSystem::initialized = true;
}

void ClearConversationStatics()
{
    Game::ConversationRunner::Clear();
#define CLEAR_NOTIFIER_EVENT(Event, Parameters, Arguments) Game::ConversationNotifier::Event = nullptr;
    GAME_CONVERSATION_EVENTS(CLEAR_NOTIFIER_EVENT)
#undef CLEAR_NOTIFIER_EVENT
    Game::ConversationSystem::Events = nullptr;
    Game::ConversationSystem::initialized = false;
    Game::DatabaseHolder::current = nullptr;
}
}
