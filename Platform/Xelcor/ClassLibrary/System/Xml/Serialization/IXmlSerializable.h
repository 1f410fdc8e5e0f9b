#pragma once

// System.Xml.Serialization.IXmlSerializable: a class that writes itself into an XML writer, inside
// the element its owner opened for it, and reads itself back from the reader on that element.
// Interface methods are called through xelcor::CallVirtual.

#include "Platform/Xelcor/ClassLibrary/System/Xml/Schema/XmlSchema.h"
#include "Platform/Xelcor/ClassLibrary/System/Xml/XmlReader.h"
#include "Platform/Xelcor/ClassLibrary/System/Xml/XmlTextWriter.h"

namespace System::Xml::Serialization
{
struct IXmlSerializable : Object
{
    XELCOR_MANAGED_CLASS();
    Schema::XmlSchema* GetSchema();
    void ReadXml(XmlReader* reader);
    void WriteXml(XmlTextWriter* writer);
};
}
