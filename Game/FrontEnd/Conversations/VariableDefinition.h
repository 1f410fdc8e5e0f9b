#pragma once

// An authored variable: its label, its initial value as text (parsed when the asset loads) and
// its position when it was added.

#include <cstdint>

#include "Platform/Xelcor/ClassLibrary/System/String.h"

namespace Game
{
struct VariableDefinition : System::Object
{
    System::String* name;
    System::String* value;
    int32_t index;

    XELCOR_MANAGED_CLASS();
    void _ctor();
};
}
