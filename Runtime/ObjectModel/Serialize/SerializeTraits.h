/*
 * Sorts C++ types at compile time into scalars, strings, arrays, pairs and classes that describe
 * themselves, so that a transfer visitor can choose with if constexpr how a field is stored. The
 * scalar table gives both the test and the node name, while small true/false templates recognize
 * the containers. The array traits build on those, and SerializeTypeName walks the same shapes to
 * find a name. Nothing here holds state or runs per value, so supporting a new container starts
 * with a specialization here.
 */
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "Runtime/CoreServices/Utilities/InlineDynamicArray.h"
#include "Runtime/CoreServices/Utilities/dynamic_array.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeCommonStrings.h"

// Which shape of field a C++ type is, and the type name its type-tree node carries.

template <class T>
struct SerializeScalarTypeName
{
    // The answer for every type without a specialization below, enums and strings included. The
    // null name goes with kIsScalar being false, so test that first.
    static constexpr bool kIsScalar = false;
    static constexpr const char* kName = nullptr;
};
// Specializations match the exact type: const bool, for example, falls back to the primary
// template and is no scalar.
template <> struct SerializeScalarTypeName<bool> { static constexpr bool kIsScalar = true; static constexpr const char* kName = kCommonStringBool; };
// char, int8_t and uint8_t are three distinct C++ types, so each needs its own entry, and each has
// its own stored name.
template <> struct SerializeScalarTypeName<char> { static constexpr bool kIsScalar = true; static constexpr const char* kName = kCommonStringChar; };
template <> struct SerializeScalarTypeName<int8_t> { static constexpr bool kIsScalar = true; static constexpr const char* kName = kCommonStringSInt8; };
template <> struct SerializeScalarTypeName<uint8_t> { static constexpr bool kIsScalar = true; static constexpr const char* kName = kCommonStringUInt8; };
template <> struct SerializeScalarTypeName<int16_t> { static constexpr bool kIsScalar = true; static constexpr const char* kName = kCommonStringSInt16; };
template <> struct SerializeScalarTypeName<uint16_t> { static constexpr bool kIsScalar = true; static constexpr const char* kName = kCommonStringUInt16; };
template <> struct SerializeScalarTypeName<int32_t> { static constexpr bool kIsScalar = true; static constexpr const char* kName = kCommonStringInt; };
template <> struct SerializeScalarTypeName<uint32_t> { static constexpr bool kIsScalar = true; static constexpr const char* kName = kCommonStringUnsignedInt; };
template <> struct SerializeScalarTypeName<int64_t> { static constexpr bool kIsScalar = true; static constexpr const char* kName = kCommonStringSInt64; };
template <> struct SerializeScalarTypeName<uint64_t> { static constexpr bool kIsScalar = true; static constexpr const char* kName = kCommonStringUInt64; };
template <> struct SerializeScalarTypeName<float> { static constexpr bool kIsScalar = true; static constexpr const char* kName = kCommonStringFloat; };
template <> struct SerializeScalarTypeName<double> { static constexpr bool kIsScalar = true; static constexpr const char* kName = kCommonStringDouble; };

template <class T>
inline constexpr bool kIsSerializeScalar = SerializeScalarTypeName<T>::kIsScalar;

// Matches the template itself, not its behavior: a class derived from std::vector stays false here
// and is treated as a class with its own Transfer.
template <class T> struct IsStdVector : std::false_type {};
template <class T, class A> struct IsStdVector<std::vector<T, A>> : std::true_type {};
// Stored exactly as a vector: only where its elements live differs.
template <class T, size_t N> struct IsStdVector<InlineDynamicArray<T, N>> : std::true_type {};
template <class T> struct IsStdVector<dynamic_array<T>> : std::true_type {};
template <class T> struct IsStdSet : std::false_type {};
// Comparator and allocator are left open, so a set with a custom order still counts as one; its
// elements are stored in that order.
template <class T, class C, class A> struct IsStdSet<std::set<T, C, A>> : std::true_type {};
template <class T> struct IsStdMap : std::false_type {};
template <class K, class V, class C, class A> struct IsStdMap<std::map<K, V, C, A>> : std::true_type {};
// Stored like a map; equal keys keep their order.
template <class K, class V, class C, class A> struct IsStdMap<std::multimap<K, V, C, A>> : std::true_type {};
template <class T> struct IsStdPair : std::false_type {};
// Map elements take this path too, once SerializeArrayElement has removed the const from their
// key.
template <class A, class B> struct IsStdPair<std::pair<A, B>> : std::true_type {};

// Arrays: an int32 count, then the elements (each named "data" in a type tree).
template <class T>
inline constexpr bool kIsSerializeArray = IsStdVector<T>::value || IsStdSet<T>::value || IsStdMap<T>::value;

// The element type as it is transferred (a map's elements are non-const pairs).
template <class T>
struct SerializeArrayElement
{
    using Type = typename T::value_type;
};
// A map's value_type is std::pair<const K, V>, whose key could not be read into. For
// std::map<int32_t, float> this gives std::pair<int32_t, float>, which a reader can fill and then
// insert.
template <class K, class V, class C, class A>
struct SerializeArrayElement<std::map<K, V, C, A>>
{
    using Type = std::pair<K, V>;
};
// std::multimap is a separate template, so without this it would take the primary one and get the
// const key back.
template <class K, class V, class C, class A>
struct SerializeArrayElement<std::multimap<K, V, C, A>>
{
    using Type = std::pair<K, V>;
};

// Enums are tested first because the scalar table does not know them: an enum class over uint8_t
// gets the name of uint8_t. A container's name says nothing of its elements, so
// std::vector<int32_t> and std::vector<float> return the same text. A type that reaches the last
// branch must have a static GetTypeString, or the call does not compile.
template <class T>
const char* SerializeTypeName()
{
    if constexpr (std::is_enum_v<T>)
        return SerializeScalarTypeName<std::underlying_type_t<T>>::kName;
    else if constexpr (kIsSerializeScalar<T>)
        return SerializeScalarTypeName<T>::kName;
    else if constexpr (std::is_same_v<T, std::string>)
        return kCommonStringString;
    else if constexpr (IsStdVector<T>::value)
        return kCommonStringVector;
    else if constexpr (IsStdSet<T>::value)
        return kCommonStringSet;
    else if constexpr (IsStdMap<T>::value)
        return kCommonStringMap;
    else if constexpr (IsStdPair<T>::value)
        return kCommonStringPair;
    else
        return T::GetTypeString();
}

// Whether a field of this type can hold an object reference (remapping skips the others).
template <class T>
inline constexpr bool kSerializeMayHoldReference =
    !(std::is_enum_v<T> || kIsSerializeScalar<T> || std::is_same_v<T, std::string>);
