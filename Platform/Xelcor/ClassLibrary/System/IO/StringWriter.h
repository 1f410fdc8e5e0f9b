#pragma once

// System.IO.StringWriter: a text writer into a string builder; ToString gives what was written.

#include "Platform/Xelcor/ClassLibrary/System/IO/TextWriter.h"
#include "Platform/Xelcor/ClassLibrary/System/Text/StringBuilder.h"

namespace System::IO
{
struct StringWriter : TextWriter
{
    Text::StringBuilder* _sb;

    XELCOR_MANAGED_CLASS();

    void _ctor();
    void Write(String* value);
    String* ToString();
};
}
