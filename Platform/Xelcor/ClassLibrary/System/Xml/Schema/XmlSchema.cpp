/*
 * Defines an empty public managed class that adds no members to System::Object.
 */
#include "Platform/Xelcor/ClassLibrary/System/Xml/Schema/XmlSchema.h"

#include "Platform/Xelcor/Runtime.h"

XELCOR_DEFINE_CLASS(System::Xml::Schema::XmlSchema, xelcor::kCorlibImageName, "System.Xml.Schema", "XmlSchema", System::Object)
{
    c.Flags(kTypeAttributePublic);
}
