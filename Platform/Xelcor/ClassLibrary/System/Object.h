#pragma once

// System.Object, the root of every managed class, with System.ValueType and System.Enum.
// Virtual methods are called through xelcor::CallVirtual (or the helpers below); a plain
// C++ call is a non-virtual call, as `base.` would be in managed code.

#include <cstdint>

#include "Platform/Xelcor/Allocation.h"
#include "Platform/Xelcor/ClassBuilder.h"

namespace System
{
struct String;
struct Type;

struct Object : XelcorObject
{
    XELCOR_MANAGED_CLASS();

    void _ctor() {}
    String* ToString();
    bool Equals(Object* other);
    int32_t GetHashCode();
    void Finalize() {}
    Type* GetType();
    Object* MemberwiseClone();
    static bool ReferenceEquals(Object* a, Object* b) { return a == b; }

    String* ToStringVirtual() { return xelcor::CallVirtual<&Object::ToString>(this); }
    bool EqualsVirtual(Object* other) { return xelcor::CallVirtual<&Object::Equals>(this, other); }
    int32_t GetHashCodeVirtual() { return xelcor::CallVirtual<&Object::GetHashCode>(this); }
};

// Boxed values compare and hash by their bytes unless their class overrides it.
struct ValueType : Object
{
    XELCOR_MANAGED_CLASS();
    bool Equals(Object* other);
    int32_t GetHashCode();
};

// A boxed enum prints the name of its value, or the number when it has none.
struct Enum : ValueType
{
    XELCOR_MANAGED_CLASS();
    String* ToString();
    int64_t ValueAsInt64() const;
};

struct Attribute : Object
{
    XELCOR_MANAGED_CLASS();
};

// A box of a value, typed for managed code: Boxed(3) is an Int32 object.
template <typename V>
Object* Boxed(V value)
{
    return static_cast<Object*>(xelcor::Box(value));
}
}

template <>
struct xelcor::TypeTraits<XelcorObject>
{
    static XelcorClass* Record() { return System::Object::Record(); }
    static XelcorClass* Class() { return System::Object::Class(); }
};
