#pragma once

// System.IO.TextWriter: the abstract writer of characters that the XML writer writes through.

#include "Platform/Xelcor/ClassLibrary/System/String.h"

namespace System::IO
{
struct TextWriter : Object
{
    XELCOR_MANAGED_CLASS();

    // Abstract: appends the text (nothing for null).
    void Write(String* value);
    void WriteVirtual(String* value) { xelcor::CallVirtual<&TextWriter::Write>(this, value); }
};
}
