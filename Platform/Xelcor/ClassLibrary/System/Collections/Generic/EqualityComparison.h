#pragma once

// The default equality and hash of the generic collections: Equals/GetHashCode through the
// method table for references, the value itself for primitives and enums, the bytes for
// other value types.

#include <cstring>
#include <functional>
#include <type_traits>

#include "Platform/Xelcor/ClassLibrary/System/Object.h"

namespace System::Collections::Generic
{
template <typename T>
bool DefaultEquals(const T& a, const T& b)
{
    if constexpr (xelcor::kIsManagedReference<T>)
    {
        if (a == b)
            return true;
        if (a == nullptr || b == nullptr)
            return false;
        return reinterpret_cast<Object*>(a)->EqualsVirtual(reinterpret_cast<Object*>(b));
    }
    else if constexpr (std::is_arithmetic_v<T> || std::is_enum_v<T> || std::is_pointer_v<T>)
        return a == b;
    else
        return std::memcmp(&a, &b, sizeof(T)) == 0;
}

template <typename T>
int32_t DefaultHash(const T& value)
{
    if constexpr (xelcor::kIsManagedReference<T>)
        return value == nullptr ? 0 : reinterpret_cast<Object*>(value)->GetHashCodeVirtual();
    else if constexpr (std::is_arithmetic_v<T> || std::is_enum_v<T> || std::is_pointer_v<T>)
        return static_cast<int32_t>(std::hash<T>()(value));
    else
    {
        uint32_t hash = 2166136261u;
        const auto* bytes = reinterpret_cast<const unsigned char*>(&value);
        for (size_t i = 0; i < sizeof(T); ++i)
            hash = (hash ^ bytes[i]) * 16777619u;
        return static_cast<int32_t>(hash);
    }
}
}
