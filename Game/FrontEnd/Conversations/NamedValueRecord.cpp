/*
 * Starts an entry with empty texts instead of null; the id is not set here but by
 * NamedValueList::Add, which numbers the entry after creating it.
 */
#include "Game/FrontEnd/Conversations/NamedValueRecord.h"

#include "Game/GameScripts/GameAssembly.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"

XELCOR_DEFINE_CLASS(Game::NamedValueRecord, GameScripts::kGameAssemblyName, "", "NamedValueRecord", System::Object)
{
    using Game::NamedValueRecord;
    c.Flags(kTypeAttributePublic | kTypeAttributeSerializable);
    c.Field<&NamedValueRecord::id>("id");
    c.Field<&NamedValueRecord::name>("name");
    c.Field<&NamedValueRecord::value>("value");
    c.Constructor<&NamedValueRecord::_ctor>();
}

namespace Game
{
void NamedValueRecord::_ctor()
{
    name = System::String::FromUtf8("");
    value = System::String::FromUtf8("");
}
}
