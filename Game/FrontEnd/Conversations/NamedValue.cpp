/*
 * Stores two text references as they come, without copying or checking them, in a class marked
 * serializable; a null name or value stays null.
 */
#include "Game/FrontEnd/Conversations/NamedValue.h"

#include "Game/GameScripts/GameAssembly.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"

XELCOR_DEFINE_CLASS(Game::NamedValue, GameScripts::kGameAssemblyName, "", "NamedValue", System::Object)
{
    using Game::NamedValue;
    c.Flags(kTypeAttributePublic | kTypeAttributeSerializable);
    c.Field<&NamedValue::name>("name");
    c.Field<&NamedValue::value>("value");
    c.Constructor<&NamedValue::_ctor>();
}

namespace Game
{
void NamedValue::_ctor(System::String* nameText, System::String* valueText)
{
    name = nameText;
    value = valueText;
}
}
