#pragma once

// System.Xml.Serialization.XmlSerializer: writes a string, an Int32 or an object of a
// list-record class (XmlTypeMapping.h) as XML and reads one back. Into a writer that has written
// nothing yet it writes a document, which starts with an XML declaration; into one that has, the
// element alone, at the writer's depth. A record's element carries the declarations of the XML
// Schema instance ("xsi") and XML Schema ("xsd") namespaces; a null string is written with
// xsi:nil. Reading starts at the reader's next content node, which must be the type's element,
// and ends past that element (XmlElementReading.h); a record's lists are read in any order,
// unknown elements skipped. Text that is no such document raises InvalidOperationException
// "There is an error in XML document" (XmlDocumentParsing.h) before anything is created.

#include "Platform/Xelcor/ClassLibrary/System/Type.h"
#include "Platform/Xelcor/ClassLibrary/System/Xml/XmlReader.h"
#include "Platform/Xelcor/ClassLibrary/System/Xml/XmlTextWriter.h"

namespace System::Xml::Serialization
{
struct XmlSerializer : Object
{
    Type* _type;

    XELCOR_MANAGED_CLASS();

    // ArgumentNullException for a null type; InvalidOperationException for a class it cannot
    // write.
    void _ctor(Type* type);
    // ArgumentNullException for a null writer, or a null object of a type other than String;
    // InvalidOperationException for an object of another class; ArgumentException for a text with
    // a character that XML cannot hold.
    void Serialize(XmlTextWriter* xmlWriter, Object* o);
    Object* Deserialize(XmlReader* xmlReader);
};
}
