#pragma once

// An authored (name, value) pair and its position when it was added.

#include <cstdint>

#include "Platform/Xelcor/ClassLibrary/System/String.h"

namespace Game
{
struct NamedValueRecord : System::Object
{
    int32_t id;
    System::String* name;
    System::String* value;

    XELCOR_MANAGED_CLASS();
    void _ctor();
};
}
