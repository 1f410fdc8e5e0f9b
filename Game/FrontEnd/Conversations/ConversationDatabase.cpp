/*
 * Holds the loaded variables, conversations and named values, and overwrites the global values
 * from an XML text. The text is first deserialized into a separate GlobalVariables object, and its
 * flags, numbers and texts are then copied into the live lists one list after another. Because
 * reading is complete before the first copy, a text that cannot be read leaves the current values
 * alone.
 */
#include "Game/FrontEnd/Conversations/ConversationDatabase.h"

#include "Game/FrontEnd/Conversations/ConversationTexts.h"
#include "Game/GameScripts/GameAssembly.h"
#include "Platform/Xelcor/ClassLibrary/System/IO/StringReader.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Platform/Xelcor/ClassLibrary/System/Xml/Serialization/XmlSerializer.h"

XELCOR_DEFINE_CLASS(Game::ConversationDatabase, GameScripts::kGameAssemblyName, "", "ConversationDatabase", System::Object)
{
    using Game::ConversationDatabase;
    c.Flags(kTypeAttributePublic);
    c.Field<&ConversationDatabase::globals>("globals");
    c.Field<&ConversationDatabase::conversations>("conversations");
    c.Field<&ConversationDatabase::namedValues>("namedValues");
    c.Constructor<static_cast<void (ConversationDatabase::*)()>(&ConversationDatabase::_ctor)>();
    c.Constructor<static_cast<void (ConversationDatabase::*)(Game::GlobalVariables*, ConversationDatabase::ConversationList*,
                                                             ConversationDatabase::NamedValueList*)>(&ConversationDatabase::_ctor)>();
    c.Method<&ConversationDatabase::ApplyVariablesXml>("ApplyVariablesXml");
}

namespace Game
{
namespace
{
// The current list sets the limit and never grows. With five stored values and three current ones,
// items 0 to 2 are copied, then index 3 logs the warning and ends the loop. With two stored
// values, current item 2 keeps its value.
template <typename L>
void CopyByPosition(L* stored, L* current, const char* warning)
{
    for (int32_t i = 0; i < xelcor::NullCheck(stored)->get_Count(); ++i)
    {
        if (i >= xelcor::NullCheck(current)->get_Count())
        {
            ConversationTexts::LogWarning(warning);
            return;
        }
        // Items are written into the existing list, so code that already holds that list sees the
        // new values.
        current->set_Item(i, stored->get_Item(i));
    }
}
}

void ConversationDatabase::_ctor(GlobalVariables* globalVariables, ConversationList* conversationList,
                                 NamedValueList* namedValueList)
{
    globals = globalVariables;
    conversations = conversationList;
    namedValues = namedValueList;
}

void ConversationDatabase::ApplyVariablesXml(System::String* text)
{
    auto* serializer = xelcor::New<System::Xml::Serialization::XmlSerializer>(System::Type::Of<GlobalVariables>());
    auto* reader = System::Xml::XmlReader::Create(xelcor::New<System::IO::StringReader>(text));
    // The reinterpret_cast only changes the pointer's static type; CastClass is the step that
    // checks the object's real type.
    auto* stored = xelcor::CastClass<GlobalVariables>(reinterpret_cast<XelcorObject*>(serializer->Deserialize(reader)));
    // Position is the only link between a stored value and its variable, so reordering the
    // database's variables would give older texts' values to the wrong ones.
    CopyByPosition(stored->bools, globals->bools, "ConversationDatabase: the text holds more flags than the database; the rest are dropped.");
    CopyByPosition(stored->floats, globals->floats,
                   "ConversationDatabase: the text holds more numbers than the database; the rest are dropped.");
    CopyByPosition(stored->strings, globals->strings,
                   "ConversationDatabase: the text holds more texts than the database; the rest are dropped.");
}
}
