/*
 * Grows and shrinks the list only at its end, which keeps each definition's `index` equal to its
 * place in the list.
 */
#include "Game/FrontEnd/Conversations/VariableDefinitionList.h"

#include "Game/GameScripts/GameAssembly.h"

XELCOR_DEFINE_CLASS(Game::VariableDefinitionList, GameScripts::kGameAssemblyName, "", "VariableDefinitionList", System::Object)
{
    using Game::VariableDefinitionList;
    c.Flags(kTypeAttributePublic | kTypeAttributeSerializable);
    c.Field<&VariableDefinitionList::definitions>("definitions");
    c.Field<&VariableDefinitionList::selected>("selected");
    c.Constructor<&VariableDefinitionList::_ctor>();
    c.Method<&VariableDefinitionList::Add>("Add");
    c.Method<&VariableDefinitionList::RemoveLast>("RemoveLast");
}

namespace Game
{
void VariableDefinitionList::_ctor()
{
    definitions = System::Collections::Generic::List<VariableDefinition*>::New();
    selected = 0;
}

VariableDefinition* VariableDefinitionList::Add()
{
    // Read before the append, this count is the new zero-based place: with three definitions
    // present, the new one gets index 3 and `selected` becomes 3 too.
    const int32_t count = definitions->get_Count();
    auto* definition = xelcor::New<VariableDefinition>();
    definitions->Add(definition);
    definition->index = count;
    selected = definitions->get_Count() - 1;
    return definition;
}

void VariableDefinitionList::RemoveLast()
{
    if (definitions->get_Count() == 0)
        return;
    definitions->RemoveAt(definitions->get_Count() - 1);
    // A selection past the new end moves back to the last entry: of three with 2 selected, 1 is
    // left selected; with 0 selected nothing changes.
    if (selected >= definitions->get_Count())
        selected = definitions->get_Count() - 1;
}
}
