/*
 * Picks the XML form by comparing class pointers, string first, then Int32; any other class goes
 * to the record shape.
 */
#include "Platform/Xelcor/ClassLibrary/System/Xml/Serialization/XmlTypeMapping.h"

#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Platform/Xelcor/TypeTraits.h"

namespace System::Xml::Serialization
{
XmlTypeMapping XmlTypeMapping::Of(XelcorClass* klass)
{
    if (klass == xelcor::ClassOf<String*>())
        return {XmlValueKind::kString, klass, "string", {}};
    if (klass == xelcor::ClassOf<int32_t>())
        return {XmlValueKind::kInt32, klass, "int", {}};
    XmlListRecordShape shape = XmlListRecordShape::Of(klass);
    // The shape is a local, so its member list can be moved out.
    return {XmlValueKind::kListRecord, klass, shape.rootName, std::move(shape.members)};
}
}
