/*
 * Loads the conversation asset, turns its project into the runtime database and keeps that in the
 * one static pointer that the other methods read. The variable accessors go through Globals and
 * then through the checked Get and Set, so a missing database, missing globals, a missing list and
 * a bad index each raise before anything is read or written. Saving serializes the globals object
 * itself, while loading hands the text to the database.
 */
#include "Game/FrontEnd/Conversations/DatabaseHolder.h"

#include "Game/FrontEnd/Conversations/ConversationAsset.h"
#include "Game/FrontEnd/Conversations/ConversationTexts.h"
#include "Game/FrontEnd/Conversations/ConversationVariables.h"
#include "Game/GameScripts/GameAssembly.h"
#include "Managed/EngineAPI/Components/Resources.h"
#include "Platform/Xelcor/ClassLibrary/System/IO/StringWriter.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Platform/Xelcor/ClassLibrary/System/Xml/Serialization/XmlSerializer.h"
#include "Platform/Xelcor/SemanticChecks.h"

XELCOR_DEFINE_CLASS(Game::DatabaseHolder, GameScripts::kGameAssemblyName, "", "DatabaseHolder", System::Object)
{
    using Game::DatabaseHolder;
    c.Flags(kTypeAttributePublic | kTypeAttributeAbstract | kTypeAttributeSealed);
    c.StaticField<&DatabaseHolder::current>("current");
    c.Method<&DatabaseHolder::Load>("Load");
    c.Method<&DatabaseHolder::GetConversation>("GetConversation");
    c.Method<&DatabaseHolder::GetBool>("GetBool");
    c.Method<&DatabaseHolder::GetFloat>("GetFloat");
    c.Method<&DatabaseHolder::GetString>("GetString");
    c.Method<&DatabaseHolder::SetBool>("SetBool");
    c.Method<&DatabaseHolder::SetFloat>("SetFloat");
    c.Method<&DatabaseHolder::SetString>("SetString");
    c.Method<&DatabaseHolder::SaveVariablesToXml>("SaveVariablesToXml");
    c.Method<&DatabaseHolder::LoadVariablesFromXml>("LoadVariablesFromXml");
}

namespace Game
{
ConversationDatabase* DatabaseHolder::current = nullptr;

void DatabaseHolder::Load()
{
    OrvexEngine::Object* loaded = OrvexEngine::Resources::Load(System::String::FromUtf8(ConversationAsset::kResourcePath));
    // A missing asset and one of another type both end as null here, so the inner check on the
    // next line raises for either.
    auto* asset = loaded != nullptr ? xelcor::IsInstance<ConversationAsset>(reinterpret_cast<XelcorObject*>(loaded)) : nullptr;
    // The outer check covers an asset without a project. The assignment comes last, so a load that
    // raises leaves the earlier database in place.
    current = xelcor::NullCheck(xelcor::NullCheck(asset)->project)->ToRuntime();
}

GlobalVariables* DatabaseHolder::Globals()
{
    // Checks the database and its globals, but not the three lists; Get and Set check the list
    // they are given.
    return xelcor::NullCheck(xelcor::NullCheck(current)->globals);
}

Conversation* DatabaseHolder::GetConversation(int32_t index)
{
    auto* conversations = xelcor::NullCheck(xelcor::NullCheck(current)->conversations);
    // Only the upper bound is tested here. With 3 conversations, index 3 logs the warning and
    // returns null, while -1 passes this test and raises in Get.
    if (index >= conversations->get_Count())
    {
        ConversationTexts::LogWarning("DatabaseHolder: there is no conversation " + std::to_string(index) +
                                      "; the database holds fewer.");
        return nullptr;
    }
    return ConversationVariables::Get(conversations, index);
}

bool DatabaseHolder::GetBool(int32_t i)
{
    return ConversationVariables::Get(Globals()->bools, i);
}

float DatabaseHolder::GetFloat(int32_t i)
{
    return ConversationVariables::Get(Globals()->floats, i);
}

System::String* DatabaseHolder::GetString(int32_t i)
{
    return ConversationVariables::Get(Globals()->strings, i);
}

void DatabaseHolder::SetBool(int32_t i, bool value)
{
    // The new value lives in the loaded database only; the asset is not written.
    ConversationVariables::Set(Globals()->bools, i, value);
}

void DatabaseHolder::SetFloat(int32_t i, float value)
{
    ConversationVariables::Set(Globals()->floats, i, value);
}

void DatabaseHolder::SetString(int32_t i, System::String* value)
{
    ConversationVariables::Set(Globals()->strings, i, value);
}

System::String* DatabaseHolder::SaveVariablesToXml()
{
    GlobalVariables* globals = Globals();
    auto* serializer = xelcor::New<System::Xml::Serialization::XmlSerializer>(System::Type::Of<GlobalVariables>());
    // The XML writer writes into this string writer, so the document is read from it once
    // Serialize has returned.
    auto* text = xelcor::New<System::IO::StringWriter>();
    auto* writer = xelcor::New<System::Xml::XmlTextWriter>(text);
    writer->set_Formatting(System::Xml::Formatting::Indented);
    serializer->Serialize(writer, globals);
    return text->ToString();
}

void DatabaseHolder::LoadVariablesFromXml(System::String* text)
{
    // Only the presence of a database is checked here; reading the text and applying it is the
    // database's work.
    xelcor::NullCheck(current)->ApplyVariablesXml(text);
}
}
