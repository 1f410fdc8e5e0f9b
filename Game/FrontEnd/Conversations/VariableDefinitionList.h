#pragma once

// The authored variables of one type, with the selection an editor keeps.

#include "Game/FrontEnd/Conversations/VariableDefinition.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/Generic/List.h"

namespace Game
{
struct VariableDefinitionList : System::Object
{
    System::Collections::Generic::List<VariableDefinition*>* definitions;
    int32_t selected;

    XELCOR_MANAGED_CLASS();

    void _ctor();
    // Appends an empty definition at the next index and selects it.
    VariableDefinition* Add();
    // Takes out the last definition (nothing when empty) and keeps the selection in the list,
    // -1 once it is empty.
    void RemoveLast();
};
}
