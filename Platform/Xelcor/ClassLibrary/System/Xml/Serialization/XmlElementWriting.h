#pragma once

// The element the XML serializer writes for a value, appended to a node of a pugixml tree: a
// string's or an Int32's text, or a list record's lists, one element per list and one per item.
// A record's element declares the xsi and xsd namespaces, and so does a null string's, which
// is written with xsi:nil. ArgumentException for a text with a character that XML cannot hold.

#include <pugixml.hpp>

#include "Platform/Xelcor/ClassLibrary/System/Xml/Serialization/XmlTypeMapping.h"

namespace System::Xml::Serialization
{
// The object is of the mapping's class; only a string may be null.
void AppendValueElement(pugi::xml_node parent, const XmlTypeMapping& mapping, Object* o);
}
