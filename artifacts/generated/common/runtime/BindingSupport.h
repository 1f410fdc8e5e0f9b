#pragma once

// Helpers shared by the engine's bindings: managed arrays made for results, the element storage
// of a managed generic list, and the readable guard of the geometry calls.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <initializer_list>

#include "Platform/Xelcor/ClassLibrary/System/Array.h"
#include "Platform/Xelcor/ObjectLayout.h"

namespace EngineBindings
{
// A one-dimensional managed array of `length` elements of the managed value type T.
template <typename T>
XelcorArray* NewManagedArray(int32_t length)
{
    return reinterpret_cast<XelcorArray*>(System::SZArray<T>::New(length));
}

template <typename T>
T* ManagedArrayData(XelcorArray* array)
{
    return reinterpret_cast<System::SZArray<T>*>(array)->Data();
}

inline int32_t ManagedArrayLength(XelcorArray* array)
{
    return array != nullptr ? reinterpret_cast<System::Array*>(array)->get_Length() : 0;
}

// The elements of a generic list as the engine reads them: the backing array (the first field
// after the header) and the element count (the second), for elements of `elementSize` bytes.
// The count is never negative and never more than the array holds, counted in its bytes, so a
// list whose count field disagrees with its array, or whose elements are smaller than the call
// expects, cannot make the engine read past the array. Any other object than a generic list
// raises ArgumentException.
struct ManagedListElements
{
    XelcorArray* array = nullptr;
    const void* data = nullptr;
    uint32_t count = 0;
};
ManagedListElements ReadManagedList(XelcorObject* list, size_t elementSize);

// Raises ArgumentException, with `nullMessage` for a null list, unless `list` is a generic list
// of exactly `elementClass`: a list reached through an untyped parameter is checked before the
// engine reads or writes its storage as that element type.
void RequireManagedListOf(XelcorObject* list, XelcorClass* elementClass, const char* nullMessage);

// Makes a generic list hold `count` elements of `elementSize` bytes, keeping its array when it
// has room (else a new array of `elementClass` replaces it), sets its count, bumps its version
// and returns the first element for the caller to write. A null list raises ArgumentException.
void* PrepareManagedList(XelcorObject* list, XelcorClass* elementClass, size_t count, size_t elementSize);

// Copies count elements into a generic list, keeping its array when it has room (else a new
// array of `elementClass` replaces it), sets its count and bumps its version. The managed element
// must have the native layout. A null list raises ArgumentException.
void FillManagedList(XelcorObject* list, XelcorClass* elementClass, const void* elements, size_t count,
                     size_t elementSize);

// The elements of `elementSize` bytes that fit in the array, at most `requested`.
uint32_t FittingElementCount(XelcorArray* array, int32_t requested, size_t elementSize);

// The element count a setter may use: `requested` clamped to 0 .. the array's length.
uint32_t UsableElementCount(XelcorArray* array, int32_t requested);

// Logs that the member of the object was given a value that is not finite and ignored it.
void WarnNotFinite(int32_t instanceID, const char* member);

// True, with a warning naming the member on the object, when any value is NaN or infinite: a
// script's value that is not finite would spread through a physics solver to everything it
// touches, so the call keeps the object's state instead. Inline: per-body setters run it for
// every body every step.
template <class Owner>
bool IsRefusedAsNotFinite(const Owner& owner, const char* member, std::initializer_list<float> values)
{
    for (float value : values)
        if (!std::isfinite(value))
        {
            WarnNotFinite(owner.GetInstanceID(), member);
            return true;
        }
    return false;
}
}
