#pragma once

// System.Nullable`1: a value with a flag saying whether it is there. Boxing gives the boxed
// value or null, never a boxed Nullable; unboxing null gives an empty one.

#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Platform/Xelcor/Runtime.h"
#include "Platform/Xelcor/SemanticChecks.h"

namespace System
{
template <typename T>
struct Nullable
{
    bool hasValue;
    T value;

    static XelcorClass* Record() { return xelcor::InflatedRecordOf<Nullable, T>(xelcor::kCorlibImageName, "System", "Nullable`1"); }
    static XelcorClass* Class() { return xelcor::EnsureDescribedBy<Nullable, ValueType>(Record(), &Describe); }
    static void Describe(xelcor::ClassBuilder<Nullable>& c)
    {
        c.Flags(kTypeAttributePublic | kTypeAttributeSealed | kTypeAttributeSerializable);
        c.template Field<&Nullable::hasValue>("hasValue", kFieldPrivate);
        c.template Field<&Nullable::value>("value", kFieldPrivate);
        c.template Constructor<&Nullable::_ctor>();
        c.template Method<static_cast<T (Nullable::*)()>(&Nullable::GetValueOrDefault)>("GetValueOrDefault");
        c.template Method<static_cast<T (Nullable::*)(T)>(&Nullable::GetValueOrDefault)>("GetValueOrDefault");
        c.template Virtual<&Nullable::Equals>("Equals");
        c.template Virtual<&Nullable::GetHashCode>("GetHashCode");
        c.template Virtual<&Nullable::ToString>("ToString");
        c.template Property<&Nullable::get_HasValue>("HasValue");
        c.template Property<&Nullable::get_Value>("Value");
    }

    void _ctor(T inValue)
    {
        value = inValue;
        hasValue = true;
    }
    bool get_HasValue() { return hasValue; }
    T get_Value()
    {
        if (!hasValue)
            xelcor::RaiseCorlibException("System", "InvalidOperationException", "Nullable object must have a value.");
        return value;
    }
    T GetValueOrDefault() { return hasValue ? value : T{}; }
    T GetValueOrDefault(T defaultValue) { return hasValue ? value : defaultValue; }

    // An empty Nullable equals only null; otherwise the value's own Equals decides.
    bool Equals(Object* other)
    {
        if (!hasValue)
            return other == nullptr;
        return other != nullptr && Boxed(value)->EqualsVirtual(other);
    }
    int32_t GetHashCode() { return hasValue ? Boxed(value)->GetHashCodeVirtual() : 0; }
    String* ToString() { return hasValue ? Boxed(value)->ToStringVirtual() : String::FromUtf8(""); }

    Object* Box() { return hasValue ? Boxed(value) : nullptr; }
    // InvalidCastException for a box of another type.
    static Nullable Unbox(Object* boxed)
    {
        if (boxed == nullptr)
            return Nullable{false, T{}};
        return Nullable{true, xelcor::Unbox<T>(boxed)};
    }
};
}
