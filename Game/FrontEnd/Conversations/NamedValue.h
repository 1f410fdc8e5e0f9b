#pragma once

// A (name, value) text pair the database carries over from the asset; nothing reads it at run
// time.

#include "Platform/Xelcor/ClassLibrary/System/String.h"

namespace Game
{
struct NamedValue : System::Object
{
    System::String* name;
    System::String* value;

    XELCOR_MANAGED_CLASS();
    void _ctor(System::String* name, System::String* value);
};
}
