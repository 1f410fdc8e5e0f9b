// Links: Xelcor
// The managed class library on outside text: composite formatting ("{0,-8:F2}") with values of
// each kind, and the primitives' Parse. The first byte picks the arguments and the format
// given to each value, the rest is the text (UTF-8). Format and parse errors raise managed
// exceptions, which are expected; anything else is a fault.
#include <cstdint>
#include <string>

#include "Platform/Xelcor/ClassLibrary/System/Object.h"
#include "Platform/Xelcor/ClassLibrary/System/Primitives.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Platform/Xelcor/ManagedException.h"
#include "Platform/Xelcor/XelcorApi.h"

namespace
{
template <class Body>
void IgnoringManagedExceptions(Body body)
{
    try
    {
        body();
    }
    catch (const xelcor::ManagedException&)
    {
    }
}

System::Object* ArgumentOfKind(int kind, System::String* text)
{
    switch (kind & 7)
    {
        case 0: return System::Boxed(int32_t(-42));
        case 1: return System::Boxed(1234.5678);
        case 2: return System::Boxed(0.1f);
        case 3: return System::Boxed(uint8_t(200));
        case 4: return System::Boxed(int64_t(INT64_MIN));
        case 5: return reinterpret_cast<System::Object*>(text);
        case 6: return System::Boxed(true);
        default: return nullptr;
    }
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    xelcor_api_init("Fuzz Root Domain");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    uint8_t kinds = data[0];
    System::String* text = System::String::FromUtf8(reinterpret_cast<const char*>(data + 1), size - 1);
    // The comparison without conversion must accept exactly the text the conversion made.
    if (!xelcor_api_string_equals_utf8(reinterpret_cast<XelcorString*>(text), reinterpret_cast<const char*>(data + 1),
                                       static_cast<uint32_t>(size - 1)))
        __builtin_trap();
    System::Object* first = ArgumentOfKind(kinds, text);
    System::Object* second = ArgumentOfKind(kinds >> 3, text);
    System::Object* third = ArgumentOfKind((kinds >> 6) | 4, text);
    IgnoringManagedExceptions([&] { System::String::Format(text, first, second, third); });
    IgnoringManagedExceptions([&] { System::Int32::Parse(text); });
    IgnoringManagedExceptions([&] { System::UInt64::Parse(text); });
    IgnoringManagedExceptions([&] { System::Single::Parse(text); });
    IgnoringManagedExceptions([&] { System::Double::Parse(text); });
    IgnoringManagedExceptions([&] { System::Double{-1234.5}.ToString(text); });
    IgnoringManagedExceptions([&] { System::Int16{-7}.ToString(text); });
    IgnoringManagedExceptions([&] { System::String::ToUtf8(text); });
    return 0;
}
