#pragma once

// System.IO.StringReader: a text reader over a string.

#include "Platform/Xelcor/ClassLibrary/System/IO/TextReader.h"

namespace System::IO
{
struct StringReader : TextReader
{
    String* _s;
    int32_t _pos;

    XELCOR_MANAGED_CLASS();

    // ArgumentNullException for a null string.
    void _ctor(String* s);
    String* ReadToEnd();
};
}
