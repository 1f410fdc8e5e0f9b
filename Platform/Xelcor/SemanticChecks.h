#pragma once

// The managed semantics that compiled code states at every use: null checks, casts, array
// stores and checked arithmetic, each raising the managed exception its failure calls for.

#include <cstdint>
#include <limits>
#include <type_traits>
#include <utility>

#include "Platform/Xelcor/Metadata.h"
#include "Platform/Xelcor/TypeTraits.h"

namespace xelcor
{
[[noreturn]] void RaiseNullReference();
[[noreturn]] void RaiseIndexOutOfRange();
[[noreturn]] void RaiseInvalidCast(const XelcorClass* from, const XelcorClass* to);
[[noreturn]] void RaiseArrayTypeMismatch();
[[noreturn]] void RaiseOverflow();
[[noreturn]] void RaiseDivideByZero();
// Raises System.<name> (or another core-library class) with a message; null for none.
[[noreturn]] void RaiseCorlibException(const char* namespaze, const char* name, const char* message);

void CheckArrayStore(const XelcorObject* array, XelcorObject* value);

// The receiver or operand itself, or NullReferenceException.
template <typename T>
T* NullCheck(T* reference)
{
    if (reference == nullptr)
        RaiseNullReference();
    return reference;
}

bool IsInstanceOfClass(const XelcorObject* object, const XelcorClass* klass);

// `object as T`: null when the object is not a T.
template <typename T>
T* IsInstance(XelcorObject* object)
{
    return IsInstanceOfClass(object, ClassOf<T*>()) ? reinterpret_cast<T*>(object) : nullptr;
}

// `(T)object`: InvalidCastException when the object is not a T; null stays null.
template <typename T>
T* CastClass(XelcorObject* object)
{
    if (object != nullptr && !IsInstanceOfClass(object, ClassOf<T*>()))
        RaiseInvalidCast(object->klass, ClassOf<T*>());
    return reinterpret_cast<T*>(object);
}

// Unboxing: the value inside a box of exactly that value class.
template <typename V>
V Unbox(XelcorObject* object)
{
    XelcorClass* expected = ClassOf<V>();
    if (NullCheck(object)->klass != expected &&
        !(expected->kind == XelcorClassKind::kEnum && object->klass->kind == XelcorClassKind::kEnum &&
          object->klass->elementClass == expected->elementClass))
        RaiseInvalidCast(object->klass, expected);
    return *reinterpret_cast<V*>(reinterpret_cast<char*>(object) + sizeof(XelcorObject));
}

template <typename T>
T CheckedAdd(T a, T b)
{
    T result;
    if (__builtin_add_overflow(a, b, &result))
        RaiseOverflow();
    return result;
}

template <typename T>
T CheckedSubtract(T a, T b)
{
    T result;
    if (__builtin_sub_overflow(a, b, &result))
        RaiseOverflow();
    return result;
}

template <typename T>
T CheckedMultiply(T a, T b)
{
    T result;
    if (__builtin_mul_overflow(a, b, &result))
        RaiseOverflow();
    return result;
}

// Integer division with the managed failures: zero divisor, and MIN / -1 overflow.
template <typename T>
T Divide(T a, T b)
{
    if (b == 0)
        RaiseDivideByZero();
    if constexpr (std::is_signed_v<T>)
        if (b == -1 && a == std::numeric_limits<T>::min())
            RaiseOverflow();
    return a / b;
}

// A checked narrowing conversion: OverflowException when the value does not fit.
template <typename To, typename From>
To CheckedConvert(From value)
{
    if constexpr (std::is_floating_point_v<From>)
    {
        if (!(value > static_cast<From>(std::numeric_limits<To>::min()) - 1 &&
              value < static_cast<From>(std::numeric_limits<To>::max()) + 1))
            RaiseOverflow();
        return static_cast<To>(value);
    }
    else
    {
        if (!std::in_range<To>(value))
            RaiseOverflow();
        return static_cast<To>(value);
    }
}
}
