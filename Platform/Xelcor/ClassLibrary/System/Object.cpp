/*
 * Registers the root managed classes with the class builder and implements the behaviour that
 * objects and boxed values inherit when their class supplies nothing of its own. The methods read
 * klass and the bytes behind the object header, so they work on a box whose C++ type is unknown.
 * They are not virtual in the C++ sense: a derived version takes effect only through its c.Virtual
 * registration and a call by way of xelcor::CallVirtual.
 */
#include "Platform/Xelcor/ClassLibrary/System/Object.h"

#include <cstring>
#include <string>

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
    c.Virtual<&System::ValueType::Equals>("Equals");
    c.Virtual<&System::ValueType::GetHashCode>("GetHashCode");
}

XELCOR_DEFINE_CLASS(System::Enum, xelcor::kCorlibImageName, "System", "Enum", System::ValueType)
{
    c.Flags(kTypeAttributePublic | kTypeAttributeAbstract | kTypeAttributeSerializable);
    c.Virtual<&System::Enum::ToString>("ToString");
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
// klass is the runtime class, so a derived object without its own ToString prints its own full
// name.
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
    // The cast keeps 32 bits, so the second term folds in the address bits it would lose:
    // 0x7F0000001230 gives 0x123 in the low part, xor 0x7F0, so 0x6D3.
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

bool ValueType::Equals(Object* other)
{
    // The classes must be identical, so two enums of different types are unequal even with the
    // same number. It also makes both payloads the same size, which the memcmp relies on.
    if (other == nullptr || other->klass != klass)
        return false;
    const char* mine = reinterpret_cast<const char*>(this) + xelcor::kObjectHeaderSize;
    const char* theirs = reinterpret_cast<const char*>(other) + xelcor::kObjectHeaderSize;
    return std::memcmp(mine, theirs, static_cast<size_t>(klass->valueSize)) == 0;
}

int32_t ValueType::GetHashCode()
{
    // Each byte is xored in before a multiplication, over the same valueSize bytes that Equals
    // compares, so equal values hash alike. The unsigned type makes the wraparound well defined.
    uint32_t hash = 2166136261u;
    const auto* bytes = reinterpret_cast<const unsigned char*>(this) + xelcor::kObjectHeaderSize;
    for (int32_t i = 0; i < klass->valueSize; ++i)
        hash = (hash ^ bytes[i]) * 16777619u;
    return static_cast<int32_t>(hash);
}

int64_t Enum::ValueAsInt64() const
{
    const char* value = reinterpret_cast<const char*>(this) + xelcor::kObjectHeaderSize;
    switch (klass->valueSize)
    {
        // The size cannot tell signed from unsigned, so the underlying class decides how to widen:
        // the byte 0xFF becomes -1 for an SByte enum and 255 otherwise.
        case 1: return klass->elementClass->byvalType.typeCode == kTypeSByte ? *reinterpret_cast<const int8_t*>(value)
                                                                             : *reinterpret_cast<const uint8_t*>(value);
        case 2: return klass->elementClass->byvalType.typeCode == kTypeInt16 ? *reinterpret_cast<const int16_t*>(value)
                                                                             : *reinterpret_cast<const uint16_t*>(value);
        case 4: return klass->elementClass->byvalType.typeCode == kTypeInt32 ? *reinterpret_cast<const int32_t*>(value)
                                                                             : *reinterpret_cast<const uint32_t*>(value);
        default: return *reinterpret_cast<const int64_t*>(value);
    }
}

String* Enum::ToString()
{
    int64_t value = ValueAsInt64();
    // The first entry wins when several names share a value. A combination without an entry prints
    // as a number: BindingFlags 3 gives "3".
    for (const auto& [name, constant] : klass->enumValues)
        if (constant == value)
            return String::FromUtf8(name);
    return String::FromUtf8(std::to_string(value));
}
}
