/*
 * Gives the game one static surface over two parts: the runner, which walks the conversation, and
 * the database holder, which keeps the global variables. Calls that start, answer or end a
 * conversation go to the runner; variable reads and writes and the XML text go to the holder.
 * Nothing is checked on the way, so an exception from either part reaches the caller. Initialize
 * has to come first, because it loads the database and creates the relay that Events hands out.
 */
#include "Game/FrontEnd/Conversations/ConversationSystem.h"

#include "Game/FrontEnd/Conversations/ConversationRunner.h"
#include "Game/FrontEnd/Conversations/DatabaseHolder.h"
#include "Game/GameScripts/GameAssembly.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"

XELCOR_DEFINE_CLASS(Game::ConversationSystem, GameScripts::kGameAssemblyName, "", "ConversationSystem", System::Object)
{
    using Game::ConversationSystem;
    // Abstract together with sealed is how type metadata marks a static class: it can be neither
    // instantiated nor derived from.
    c.Flags(kTypeAttributePublic | kTypeAttributeAbstract | kTypeAttributeSealed);
    c.StaticField<&ConversationSystem::initialized>("initialized", kFieldPrivate);
    // Registered as the private field "events"; managed callers reach the same pointer through the
    // public property "Events" below.
    c.StaticField<&ConversationSystem::Events>("events", kFieldPrivate);
    c.Method<&ConversationSystem::Initialize>("Initialize");
    c.Method<&ConversationSystem::StartConversation>("StartConversation");
    c.Method<&ConversationSystem::RunConversation>("RunConversation");
    c.Method<&ConversationSystem::StartConversationWithCallback>("StartConversationWithCallback");
    c.Method<&ConversationSystem::RunConversationWithCallback>("RunConversationWithCallback");
    c.Method<&ConversationSystem::ChooseOption>("ChooseOption");
    c.Method<&ConversationSystem::ContinueConversation>("ContinueConversation");
    c.Method<&ConversationSystem::EndConversation>("EndConversation");
    c.Method<&ConversationSystem::GetBool>("GetBool");
    c.Method<&ConversationSystem::SetBool>("SetBool");
    c.Method<&ConversationSystem::GetFloat>("GetFloat");
    c.Method<&ConversationSystem::SetFloat>("SetFloat");
    c.Method<&ConversationSystem::GetString>("GetString");
    c.Method<&ConversationSystem::SetString>("SetString");
    c.Method<&ConversationSystem::SaveVariablesToXml>("SaveVariablesToXml");
    c.Method<&ConversationSystem::LoadVariablesFromXml>("LoadVariablesFromXml");
    c.Property<&ConversationSystem::get_Events, &ConversationSystem::set_Events>("Events");
}

namespace Game
{
bool ConversationSystem::initialized = false;
ConversationEvents* ConversationSystem::Events = nullptr;

void ConversationSystem::Initialize()
{
    if (initialized)
        return;
    // The relay is created before the load but connected only after it. If Load raises,
    // initialized is still false, so a later call starts over with a new relay.
    Events = xelcor::New<ConversationEvents>();
    DatabaseHolder::Load();
    Events->ListenToNotifier();
    initialized = true;
}

void ConversationSystem::StartConversation(int32_t index)
{
    ConversationRunner::Start(index);
}

void ConversationSystem::StartConversationWithCallback(int32_t index, ConversationCallback* callback)
{
    ConversationRunner::Start(index, callback);
}

void ConversationSystem::ChooseOption(int32_t i)
{
    // ContinueConversation arrives here with 0, so going on from a line and taking the first
    // option are the same call to the runner.
    ConversationRunner::Choose(i);
}

void ConversationSystem::EndConversation()
{
    ConversationRunner::End();
}

bool ConversationSystem::GetBool(int32_t i)
{
    return DatabaseHolder::GetBool(i);
}

void ConversationSystem::SetBool(int32_t i, bool value)
{
    // Replaces an entry that already exists; a write never makes the list longer. The same holds
    // for numbers and texts.
    DatabaseHolder::SetBool(i, value);
}

float ConversationSystem::GetFloat(int32_t i)
{
    return DatabaseHolder::GetFloat(i);
}

void ConversationSystem::SetFloat(int32_t i, float value)
{
    DatabaseHolder::SetFloat(i, value);
}

System::String* ConversationSystem::GetString(int32_t i)
{
    return DatabaseHolder::GetString(i);
}

void ConversationSystem::SetString(int32_t i, System::String* value)
{
    DatabaseHolder::SetString(i, value);
}

System::String* ConversationSystem::SaveVariablesToXml()
{
    return DatabaseHolder::SaveVariablesToXml();
}

void ConversationSystem::LoadVariablesFromXml(System::String* text)
{
    DatabaseHolder::LoadVariablesFromXml(text);
}
}
