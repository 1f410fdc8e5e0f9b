/*
 * Registers the serializable holder of the authored variable definitions and gives each new
 * instance its lists.
 */
#include "Game/FrontEnd/Conversations/GlobalVariableDefinitions.h"

#include "Game/GameScripts/GameAssembly.h"

XELCOR_DEFINE_CLASS(Game::GlobalVariableDefinitions, GameScripts::kGameAssemblyName, "", "GlobalVariableDefinitions",
                    System::Object)
{
    using Game::GlobalVariableDefinitions;
    c.Flags(kTypeAttributePublic | kTypeAttributeSerializable);
    c.Field<&GlobalVariableDefinitions::flagDefinitions>("flagDefinitions");
    c.Field<&GlobalVariableDefinitions::numberDefinitions>("numberDefinitions");
    c.Field<&GlobalVariableDefinitions::textDefinitions>("textDefinitions");
    c.Constructor<&GlobalVariableDefinitions::_ctor>();
}

namespace Game
{
void GlobalVariableDefinitions::_ctor()
{
    // Each kind gets a list object of its own, so a definition added to one does not appear in
    // another, and code that walks a new instance finds no null list.
    flagDefinitions = xelcor::New<VariableDefinitionList>();
    numberDefinitions = xelcor::New<VariableDefinitionList>();
    textDefinitions = xelcor::New<VariableDefinitionList>();
}
}
