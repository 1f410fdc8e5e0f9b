#pragma once

// What the XML serializer writes and reads: an object of a class derived from the core
// library's object whose instance fields are generic lists of booleans, floats and strings.
// Its document's root element is named after the class, one element per field after the field
// (in declaration order), one element per item after the item's XML Schema type.

#include <cstdint>
#include <string>
#include <vector>

#include "Platform/Xelcor/Metadata.h"

namespace System
{
struct Object;
}

namespace System::Xml::Serialization
{
enum class XmlListKind : uint8_t
{
    kBoolean,
    kFloat,
    kString,
};

struct XmlListMember
{
    std::string name;
    XmlListKind kind;
    int32_t offset;  // of the field in an instance, header included
};

struct XmlListRecordShape
{
    XelcorClass* klass;
    std::string rootName;
    std::vector<XmlListMember> members;

    // InvalidOperationException, naming the class and the field, for any other class.
    static XmlListRecordShape Of(XelcorClass* klass);
};

// The XML Schema type name that names an item of the kind.
const char* ItemElementName(XmlListKind kind);
}
