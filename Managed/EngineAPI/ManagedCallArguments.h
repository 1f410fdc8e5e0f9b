#pragma once

// Conversions between the runtime's raw object types, which the internal-call lists use, and
// the managed classes that the API hands out. Both name the same objects: only the static type
// changes.

#include "Platform/Xelcor/ObjectLayout.h"

namespace System
{
struct String;
}

namespace OrvexEngine
{
template <typename T>
T* ManagedAs(XelcorObject* object)
{
    return reinterpret_cast<T*>(object);
}

inline System::String* ManagedString(XelcorString* text)
{
    return reinterpret_cast<System::String*>(text);
}

inline XelcorString* RawString(System::String* text)
{
    return reinterpret_cast<XelcorString*>(text);
}
}
