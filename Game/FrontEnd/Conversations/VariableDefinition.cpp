/*
 * Registers an authored variable's fields for serialisation and gives a new one its blank starting
 * state.
 */
#include "Game/FrontEnd/Conversations/VariableDefinition.h"

#include "Game/GameScripts/GameAssembly.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"

XELCOR_DEFINE_CLASS(Game::VariableDefinition, GameScripts::kGameAssemblyName, "", "VariableDefinition", System::Object)
{
    using Game::VariableDefinition;
    c.Flags(kTypeAttributePublic | kTypeAttributeSerializable);
    c.Field<&VariableDefinition::name>("name");
    c.Field<&VariableDefinition::value>("value");
    c.Field<&VariableDefinition::index>("index");
    c.Constructor<&VariableDefinition::_ctor>();
}

namespace Game
{
void VariableDefinition::_ctor()
{
    // Both texts start as strings, not null; `index` keeps its zero until
    // VariableDefinitionList::Add sets it.
    name = System::String::FromUtf8("");
    value = System::String::FromUtf8("");
}
}
