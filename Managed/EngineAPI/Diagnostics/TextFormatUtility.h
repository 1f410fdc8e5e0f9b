#pragma once

// OrvexEngine.TextFormatUtility: the composite formatting behind every ToString() of the value
// types and behind the formatted log operations.

#include <initializer_list>

#include "Platform/Xelcor/ClassLibrary/System/Array.h"

namespace System
{
struct String;
}

namespace OrvexEngine
{
struct TextFormatUtility : System::Object
{
    XELCOR_MANAGED_CLASS();

    // Raises what composite formatting raises: a null format, an index beyond the arguments.
    static System::String* Format(System::String* format, System::SZArray<System::Object*>* arguments);

    // For the value types' ToString(): each value boxed as a float, then Format.
    static System::String* FormatFloats(const char* format, std::initializer_list<float> values);
};
}
