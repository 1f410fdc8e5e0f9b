#pragma once

// The authored global variables: flags, numbers, texts (in that order).

#include "Game/FrontEnd/Conversations/VariableDefinitionList.h"

namespace Game
{
struct GlobalVariableDefinitions : System::Object
{
    VariableDefinitionList* flagDefinitions;
    VariableDefinitionList* numberDefinitions;
    VariableDefinitionList* textDefinitions;

    XELCOR_MANAGED_CLASS();
    void _ctor();
};
}
