#pragma once

// System.IO.TextReader: the abstract reader of characters that the XML reader reads from.

#include "Platform/Xelcor/ClassLibrary/System/String.h"

namespace System::IO
{
struct TextReader : Object
{
    XELCOR_MANAGED_CLASS();

    // Abstract: the characters from the current position to the end (empty at the end).
    String* ReadToEnd();
    String* ReadToEndVirtual() { return xelcor::CallVirtual<&TextReader::ReadToEnd>(this); }
};
}
