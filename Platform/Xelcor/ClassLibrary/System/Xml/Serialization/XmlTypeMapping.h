#pragma once

// The XML form the serializer gives a type: a string as a "string" element (a null string with
// xsi:nil), an Int32 as an "int" element, or a list record (XmlListRecordShape.h) as an element
// named after its class. Any other type raises InvalidOperationException.

#include <string>
#include <vector>

#include "Platform/Xelcor/ClassLibrary/System/Xml/Serialization/XmlListRecordShape.h"

namespace System::Xml::Serialization
{
inline constexpr char kXmlNilAttributeName[] = "xsi:nil";

enum class XmlValueKind : uint8_t
{
    kString,
    kInt32,
    kListRecord,
};

struct XmlTypeMapping
{
    XmlValueKind kind;
    XelcorClass* klass;
    std::string elementName;
    std::vector<XmlListMember> members;  // of a list record

    static XmlTypeMapping Of(XelcorClass* klass);
};
}
