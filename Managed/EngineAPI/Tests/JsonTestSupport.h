#pragma once

// Helpers of the JSON tests: managed text in and out, and a typed description of what the reader
// made ("{a:i1,b:[true,null,d0.5,"x"]}") so that tables can state expected values exactly.

#include <string>

namespace System
{
struct Object;
struct String;
}

System::String* ManagedText(const std::u16string& text);
std::string Utf8Of(System::String* text);
// i = 64-bit integer, d = double, "..." = string (UTF-8), true/false/null, {name:value}, [values].
std::string DescribeJsonValue(System::Object* value);
