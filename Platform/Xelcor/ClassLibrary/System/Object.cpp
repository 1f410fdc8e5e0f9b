#include "Platform/Xelcor/ClassLibrary/System/Object.h"

#include "Platform/Xelcor/Allocation.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Platform/Xelcor/ClassLibrary/System/Type.h"
#include "Platform/Xelcor/Runtime.h"

XELCOR_DEFINE_CLASS_WITH_CODE(System::Object, xelcor::kCorlibImageName, "System", "Object", void, kTypeObject)
{
    c.Flags(kTypeAttributePublic | kTypeAttributeSerializable);
    c.Constructor<static_cast<void (System::Object::*)()>(&System::Object::_ctor)>();
    c.Virtual<&System::Object::ToString>("ToString");
    c.Virtual<&System::Object::Equals>("Equals");
    c.Virtual<&System::Object::GetHashCode>("GetHashCode");
    c.Virtual<&System::Object::Finalize>("Finalize", kMethodFamily);
    c.Method<&System::Object::GetType>("GetType");
    c.Method<&System::Object::MemberwiseClone>("MemberwiseClone", kMethodFamily);
    c.Method<&System::Object::ReferenceEquals>("ReferenceEquals");
}

XELCOR_DEFINE_CLASS(System::ValueType, xelcor::kCorlibImageName, "System", "ValueType", System::Object)
{
    c.Flags(kTypeAttributePublic | kTypeAttributeAbstract | kTypeAttributeSerializable);
}

XELCOR_DEFINE_CLASS(System::Enum, xelcor::kCorlibImageName, "System", "Enum", System::ValueType)
{
    c.Flags(kTypeAttributePublic | kTypeAttributeAbstract | kTypeAttributeSerializable);
}

XELCOR_DEFINE_CLASS(System::Attribute, xelcor::kCorlibImageName, "System", "Attribute", System::Object)
{
    c.Flags(kTypeAttributePublic | kTypeAttributeAbstract | kTypeAttributeSerializable);
}

namespace xelcor
{
XelcorClass* EnumBaseClass()
{
    return System::Enum::Class();
}
}

namespace System
{
String* Object::ToString()
{
    return String::FromUtf8(xelcor::FullName(klass));
}

bool Object::Equals(Object* other)
{
    return this == other;
}

int32_t Object::GetHashCode()
{
    // Objects never move, so the address is a stable identity.
    auto address = reinterpret_cast<uintptr_t>(this);
    return static_cast<int32_t>((address >> 4) ^ (address >> 36));
}

Type* Object::GetType()
{
    return Type::Of(klass);
}

Object* Object::MemberwiseClone()
{
    return reinterpret_cast<Object*>(xelcor::CloneObject(this));
}
}
