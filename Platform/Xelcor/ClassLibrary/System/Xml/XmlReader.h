#pragma once

// System.Xml.XmlReader: the XML text of a text reader, for the XML serializer. It reads the
// whole text when the serializer first asks for it.

#include "Platform/Xelcor/ClassLibrary/System/IO/TextReader.h"

namespace System::Xml
{
struct XmlReader : Object
{
    IO::TextReader* _input;

    XELCOR_MANAGED_CLASS();

    // ArgumentNullException for a null reader.
    static XmlReader* Create(IO::TextReader* input);
    // The rest of the reader's text (empty once read).
    String* ReadRemainingText();
};
}
