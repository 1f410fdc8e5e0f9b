#pragma once

// System.Xml.Serialization.XmlSerializer: writes an object of a list-record class (see
// XmlListRecordShape.h) as an XML document and reads one back. The document starts with an XML
// declaration; its root element carries the declarations of the XML Schema instance ("xsi")
// and XML Schema ("xsd") namespaces; a null string item is written with xsi:nil. Reading
// accepts elements in any order, skips unknown ones, appends repeated lists and creates the
// object through its parameterless constructor; text that is no such document raises
// InvalidOperationException (XmlDocumentParsing.h) before anything is created.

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
    // ArgumentNullException for a null writer or object; InvalidOperationException for an object of
    // another class or a null list; ArgumentException for a text with a character that XML
    // cannot hold.
    void Serialize(XmlTextWriter* xmlWriter, Object* o);
    Object* Deserialize(XmlReader* xmlReader);
};
}
