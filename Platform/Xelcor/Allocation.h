#pragma once

// Creating managed objects, boxes and arrays in the collected heap.

#include <cstdint>
#include <utility>

#include "Platform/Xelcor/Metadata.h"
#include "Platform/Xelcor/TypeTraits.h"

namespace xelcor
{
// A zeroed instance; runs the class's static initialisation first (raising on failure),
// no constructor.
XelcorObject* NewObject(XelcorClass* klass);
// The same without class initialisation: for the runtime's own records.
XelcorObject* AllocateObject(XelcorClass* klass);

// `new T(arguments)`: the instance, then its constructor `_ctor(arguments...)`.
template <typename T, typename... A>
T* New(A&&... arguments)
{
    T* object = reinterpret_cast<T*>(NewObject(ClassOf<T*>()));
    object->_ctor(std::forward<A>(arguments)...);
    return object;
}

// A box of a value type (the value copied in); for a reference class the reference itself.
XelcorObject* BoxValue(XelcorClass* klass, const void* value);
// A box of a value of a value type.
XelcorObject* BoxValueType(XelcorClass* klass, const void* value);

template <typename V>
XelcorObject* Box(V value)
{
    static_assert(!kIsManagedReference<V>, "references need no box");
    return BoxValueType(ClassOf<V>(), &value);
}

// A one-dimensional array; a negative length raises OverflowException.
XelcorArray* NewArray(XelcorClass* elementClass, int64_t length);
int32_t ElementSizeOf(const XelcorClass* elementClass);

// A shallow copy with a fresh header.
XelcorObject* CloneObject(XelcorObject* object);
size_t ObjectSize(const XelcorObject* object);
}
