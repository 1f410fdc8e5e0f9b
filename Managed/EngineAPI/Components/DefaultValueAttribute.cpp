/*
 * Describes two metadata attributes to the managed runtime and gives the first one equality by
 * value. Equals() and GetHashCode() both work from DefaultValue, so they have to be changed
 * together: equal attributes must give equal hashes.
 */
#include "Managed/EngineAPI/Components/DefaultValueAttribute.h"

#include "Managed/EngineAPI/EngineImage.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Platform/Xelcor/SemanticChecks.h"

XELCOR_DEFINE_CLASS(OrvexEngine::DefaultValueAttribute, OrvexEngine::kEngineImageName, "OrvexEngine", "DefaultValueAttribute",
                    System::Attribute)
{
    using OrvexEngine::DefaultValueAttribute;
    c.Flags(kTypeAttributePublic);
    c.Field<&DefaultValueAttribute::DefaultValue>("DefaultValue", kFieldPrivate);
    c.Constructor<&DefaultValueAttribute::_ctor>();
    c.Virtual<&DefaultValueAttribute::Equals>("Equals");
    c.Virtual<&DefaultValueAttribute::GetHashCode>("GetHashCode");
    c.Property<&DefaultValueAttribute::get_Value>("Value");
}

XELCOR_DEFINE_CLASS(OrvexEngine::ConvenienceOverloadAttribute, OrvexEngine::kEngineImageName, "OrvexEngine",
                    "ConvenienceOverloadAttribute", System::Attribute)
{
    using OrvexEngine::ConvenienceOverloadAttribute;
    c.Flags(kTypeAttributePublic);
    c.Constructor<&ConvenienceOverloadAttribute::_ctor>();
}

namespace OrvexEngine
{
bool DefaultValueAttribute::Equals(System::Object* obj)
{
    // The result is null for a null argument as well as for an object of another type, so both
    // compare unequal.
    auto* other = xelcor::IsInstance<DefaultValueAttribute>(reinterpret_cast<XelcorObject*>(obj));
    if (other == nullptr)
        return false;
    // Without a value there is no object to call EqualsVirtual on, so two attributes match here
    // only if both values are null.
    if (DefaultValue == nullptr)
        return other->get_Value() == nullptr;
    // The virtual call reaches the string's own comparison, so two separate strings that both read
    // "1" are equal.
    return DefaultValue->EqualsVirtual(other->get_Value());
}

int32_t DefaultValueAttribute::GetHashCode()
{
    if (DefaultValue == nullptr)
        return System::Attribute::GetHashCode();
    return DefaultValue->GetHashCodeVirtual();
}
}
