/*
 * Works out from a class's metadata how its objects map to XML: the class name for the root, then
 * a name, an item kind and an offset for each instance field, in metadata order. Of raises as soon
 * as the class or one of its fields does not fit, so a shape that is returned describes supported
 * lists alone.
 */
#include "Platform/Xelcor/ClassLibrary/System/Xml/Serialization/XmlListRecordShape.h"

#include "Platform/Xelcor/ClassLibrary/System/Collections/Generic/List.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Platform/Xelcor/SemanticChecks.h"

namespace System::Xml::Serialization
{
namespace
{
[[noreturn]] void RaiseReflectionError(const XelcorClass* klass, const std::string& reason)
{
    const std::string message = "There was an error reflecting type '" + xelcor::FullName(klass) + "': " + reason;
    xelcor::RaiseCorlibException("System", "InvalidOperationException", message.c_str());
}

XmlListKind MemberKindOf(const XelcorClass* owner, const XelcorField* field)
{
    const XelcorType* type = field->type;
    // Classes are compared by identity, so a class derived from a list does not match.
    if (!type->byRef && type->klass == Collections::Generic::List<bool>::Class())
        return XmlListKind::kBoolean;
    if (!type->byRef && type->klass == Collections::Generic::List<float>::Class())
        return XmlListKind::kFloat;
    if (!type->byRef && type->klass == Collections::Generic::List<String*>::Class())
        return XmlListKind::kString;
    RaiseReflectionError(owner, "the field '" + std::string(field->name) + "' is of type '" + xelcor::TypeName(type) +
                                    "'; only lists of Boolean, Single and String are written.");
}
}

XmlListRecordShape XmlListRecordShape::Of(XelcorClass* klass)
{
    // With Object as the direct parent, there is no class in between whose fields would have to be
    // written too.
    if (klass->kind != XelcorClassKind::kReference || klass->parent != Object::Class() || klass->isInflated)
        RaiseReflectionError(klass, "it is not a plain class derived from System.Object.");
    XmlListRecordShape shape{klass, klass->name, {}};
    // Static and literal fields belong to no instance and are passed over before their type is
    // looked at.
    for (const XelcorField* field : klass->fields)
        if ((field->flags & (kFieldStatic | kFieldLiteral)) == 0)
            shape.members.push_back({field->name, MemberKindOf(klass, field), field->offset});
    return shape;
}

// Writing and reading both take the item name from here, which keeps them in step.
const char* ItemElementName(XmlListKind kind)
{
    switch (kind)
    {
        case XmlListKind::kBoolean:
            return "boolean";
        case XmlListKind::kFloat:
            return "float";
        case XmlListKind::kString:
            return "string";
    }
    return "";
}
}
