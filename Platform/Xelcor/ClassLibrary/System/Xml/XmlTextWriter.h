#pragma once

// System.Xml.XmlTextWriter: writes XML text through a text writer. With Indented formatting
// every element starts a line of its own, indented by Indentation spaces a level. Elements are
// opened and closed one by one (an element closed with nothing in it is written <name />), and
// the XML serializer writes whole documents or, once something is written, elements inside them.

#include <string>
#include <string_view>

#include "Platform/Xelcor/ClassLibrary/System/Collections/Generic/List.h"
#include "Platform/Xelcor/ClassLibrary/System/IO/TextWriter.h"
#include "Platform/Xelcor/ClassLibrary/System/Xml/Formatting.h"

namespace System::Xml
{
struct XmlTextWriter : Object
{
    IO::TextWriter* _textWriter;
    Formatting _formatting;
    int32_t _indentation;
    Collections::Generic::List<String*>* _openElements;
    bool _startTagOpen;  // the last start tag still waits for its ">" or " />"
    bool _written;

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
    // ArgumentException for a name that is no XML name.
    void WriteStartElement(String* localName);
    // Closes the innermost open element; InvalidOperationException when none is open.
    void WriteEndElement();

    // For the XML serializer: whether nothing is written yet (so a document starts here), the
    // number of open elements, and an element's markup, indented to that depth when indenting.
    bool IsAtDocumentStart() { return !_written; }
    int32_t OpenElementCount() { return _openElements->get_Count(); }
    void WriteElementMarkup(std::u16string_view markup);

private:
    void BeginElementLine();
    void Write(std::u16string_view text);
};
}
