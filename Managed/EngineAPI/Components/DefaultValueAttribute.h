#pragma once

// Metadata on optional parameters of the engine API, for tools and reflection: the source text
// of a parameter's default value, and the mark of an overload that exists only to supply such
// defaults. Nothing in the engine reads them at run time.

#include "Platform/Xelcor/ClassLibrary/System/Object.h"

namespace OrvexEngine
{
struct DefaultValueAttribute : System::Attribute
{
    System::Object* DefaultValue;

    XELCOR_MANAGED_CLASS();

    void _ctor(System::String* value) { DefaultValue = reinterpret_cast<System::Object*>(value); }
    System::Object* get_Value() { return DefaultValue; }
    bool Equals(System::Object* obj);
    int32_t GetHashCode();
};

struct ConvenienceOverloadAttribute : System::Attribute
{
    XELCOR_MANAGED_CLASS();

    void _ctor() {}
};
}
