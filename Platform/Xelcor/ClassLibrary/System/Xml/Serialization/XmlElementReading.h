#pragma once

// The value of the element the XML reader is on, read as the XML serializer writes it
// (XmlElementWriting.h), and the reader moved past that element. Text is read from the
// element's own text and CDATA; elements that are no list or item of a record are skipped, a
// repeated list appends, and a record is made (through its parameterless constructor) only
// once its whole element has been read. A value that is not in its type's lexical form raises
// InvalidOperationException "There is an error in XML document".

#include "Platform/Xelcor/ClassLibrary/System/Xml/Serialization/XmlTypeMapping.h"
#include "Platform/Xelcor/ClassLibrary/System/Xml/XmlReader.h"

namespace System::Xml::Serialization
{
// The reader is on an element of the mapping's name.
Object* ReadValueElement(XmlReader* reader, const XmlTypeMapping& mapping);
}
