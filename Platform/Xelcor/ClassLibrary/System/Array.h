/*
 * Lays out the managed array header and puts a typed view, SZArray, over the elements behind it.
 * SZArray adds no fields, so an Array pointer from CreateInstance can be cast to it. Get and Set
 * go through At for the bounds check, while Data and ElementAddress hand out unchecked addresses
 * for loops that keep their own bounds.
 */
#pragma once

// System.Array and the one-dimensional arrays of managed code. Element access is checked:
// a bad index raises IndexOutOfRangeException, storing a reference of the wrong class into
// a covariant array raises ArrayTypeMismatchException.

#include <cstring>

#include "Platform/Xelcor/Allocation.h"
#include "Platform/Xelcor/ClassLibrary/System/Object.h"
#include "Platform/Xelcor/SemanticChecks.h"

namespace System
{
struct Array : Object
{
    void* m_bounds;
    uint64_t m_maxLength;

    XELCOR_MANAGED_CLASS();

    int32_t get_Length() { return static_cast<int32_t>(m_maxLength); }
    int32_t get_Rank() { return 1; }
    int32_t ElementSize() const;
    void* ElementAddress(int32_t index);  // unchecked
    static void Copy(Array* source, int32_t sourceIndex, Array* destination, int32_t destinationIndex, int32_t length);
    static void Copy(Array* source, Array* destination, int32_t length) { Copy(source, 0, destination, 0, length); }
    static void Clear(Array* array, int32_t index, int32_t length);
    // The copy is shallow: reference elements in both arrays point to the same objects.
    Object* Clone() { return MemberwiseClone(); }
    static Array* CreateInstance(XelcorClass* elementClass, int32_t length);
};

// Data and ElementAddress both add sizeof(Array), so a new field here would move every element.
static_assert(sizeof(Array) == 32, "array elements start at +32");

template <typename T>
struct SZArray : Array
{
    static XelcorClass* Record() { return xelcor::ArrayClassOf(xelcor::RecordOf<T>()); }
    static XelcorClass* Class()
    {
        // Called for its effect on the element class; the result is dropped and the array's own
        // record is returned.
        xelcor::ClassOf<T>();
        return Record();
    }

    static SZArray* New(int32_t length) { return static_cast<SZArray*>(CreateInstance(xelcor::ClassOf<T>(), length)); }

    T* Data() { return reinterpret_cast<T*>(reinterpret_cast<char*>(this) + sizeof(Array)); }
    int32_t Length() const { return static_cast<int32_t>(m_maxLength); }

    T& At(int32_t index)
    {
        // As unsigned, -1 becomes 4294967295; the separate sign test also rejects it when
        // m_maxLength is larger than that.
        if (static_cast<uint64_t>(static_cast<uint32_t>(index)) >= m_maxLength || index < 0)
            xelcor::RaiseIndexOutOfRange();
        return Data()[index];
    }
    T Get(int32_t index) { return At(index); }
    void Set(int32_t index, T value)
    {
        // The bounds check comes before the store check, so a bad index is reported first even if
        // the value has the wrong class too.
        T& slot = At(index);
        // Value types skip the check at compile time, since T fixes their exact class.
        if constexpr (xelcor::kIsManagedReference<T>)
            xelcor::CheckArrayStore(this, reinterpret_cast<XelcorObject*>(value));
        slot = value;
    }
};
}

// Lets code that has only the runtime's XelcorArray type reach the System::Array class through
// TypeTraits.
template <>
struct xelcor::TypeTraits<XelcorArray>
{
    static XelcorClass* Record() { return System::Array::Record(); }
    static XelcorClass* Class() { return System::Array::Class(); }
};
