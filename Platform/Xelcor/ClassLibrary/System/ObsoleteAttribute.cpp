/*
 * Registers the class record of ObsoleteAttribute, whose constructor stores a message that the
 * read-only Message property hands back; the methods themselves are inline in the header.
 */
#include "Platform/Xelcor/ClassLibrary/System/ObsoleteAttribute.h"

#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Platform/Xelcor/Runtime.h"

XELCOR_DEFINE_CLASS(System::ObsoleteAttribute, xelcor::kCorlibImageName, "System", "ObsoleteAttribute", System::Attribute)
{
    using System::ObsoleteAttribute;
    c.Flags(kTypeAttributePublic | kTypeAttributeSealed | kTypeAttributeSerializable);
    c.Field<&ObsoleteAttribute::_message>("_message", kFieldPrivate);
    c.Constructor<&ObsoleteAttribute::_ctor>();
    c.Property<&ObsoleteAttribute::get_Message>("Message");
}
