#pragma once

// What the float value types share: hashing of float bit patterns, the exact float comparison
// of Equals(object), unboxing for Equals, and the invalid-index exception of the indexers.

#include <bit>
#include <cstdint>

#include "Platform/Xelcor/ClassLibrary/System/Object.h"

namespace OrvexEngine
{
inline int32_t FloatBits(float f) { return std::bit_cast<int32_t>(f); }

// Left shifts on 32 bits, right shifts sign-propagating.
inline int32_t ShiftedLeft(int32_t bits, int count) { return static_cast<int32_t>(static_cast<uint32_t>(bits) << count); }

inline int32_t HashOfFloats(float x, float y) { return FloatBits(x) ^ ShiftedLeft(FloatBits(y), 2); }
inline int32_t HashOfFloats(float x, float y, float z) { return HashOfFloats(x, y) ^ (FloatBits(z) >> 2); }
inline int32_t HashOfFloats(float x, float y, float z, float w) { return HashOfFloats(x, y, z) ^ (FloatBits(w) >> 1); }

// The class library's float Equals: NaN equals NaN, +0 equals -0.
inline bool FloatEquals(float a, float b) { return a == b || (a != a && b != b); }

// The value inside other when it is a box of exactly V, else null.
template <typename V>
const V* BoxedValueOf(System::Object* other)
{
    if (other == nullptr || other->klass != V::Class())
        return nullptr;
    return reinterpret_cast<const V*>(reinterpret_cast<const char*>(other) + xelcor::kObjectHeaderSize);
}

[[noreturn]] void RaiseInvalidIndex(const char* message);

// Component index of a value type made of count consecutive floats; outside 0..count-1 it raises
// IndexOutOfRangeException with the type's message and touches nothing.
template <typename V>
float& ComponentAt(V& value, int32_t count, int32_t index, const char* message)
{
    if (static_cast<uint32_t>(index) >= static_cast<uint32_t>(count))
        RaiseInvalidIndex(message);
    return reinterpret_cast<float*>(&value)[index];
}
}
