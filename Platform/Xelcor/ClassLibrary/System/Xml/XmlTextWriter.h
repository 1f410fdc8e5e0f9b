#pragma once

// System.Xml.XmlTextWriter: writes XML text through a text writer. With Indented formatting
// every element starts a line of its own, indented by Indentation spaces a level.

#include "Platform/Xelcor/ClassLibrary/System/IO/TextWriter.h"
#include "Platform/Xelcor/ClassLibrary/System/Xml/Formatting.h"

namespace System::Xml
{
struct XmlTextWriter : Object
{
    IO::TextWriter* _textWriter;
    Formatting _formatting;
    int32_t _indentation;

    XELCOR_MANAGED_CLASS();

    // ArgumentNullException for a null writer. Formatting None, two spaces a level.
    void _ctor(IO::TextWriter* w);
    Formatting get_Formatting() { return _formatting; }
    void set_Formatting(Formatting value) { _formatting = value; }
    int32_t get_Indentation() { return _indentation; }
    // ArgumentException for a negative count.
    void set_Indentation(int32_t value);
    // Writes the text as it is.
    void WriteRaw(String* data);
};
}
