#pragma once

// The receiver of an instance internal call: the native object behind the managed wrapper. A
// null or dead wrapper, or one bound to an object of another class, raises NullReferenceException
// with an empty message before the call does anything.

#include "Runtime/Mono/ManagedWrappers.h"
#include "Runtime/Mono/ScriptingExceptions.h"
#include "Runtime/ObjectModel/Object.h"

inline Object* NativeOfWrapper(XelcorObject* wrapper)
{
    return static_cast<Object*>(GetNativePointerFromManagedObject(wrapper));
}

// Every instance call pays for this check, so it stays in the caller, and an object of exactly
// the class asked for skips the derivation table.
template <class T>
[[gnu::always_inline]] inline T& InternalCallReceiver(XelcorObject* self)
{
    Object* object = NativeOfWrapper(self);
    if (object == nullptr || (object->GetClassID() != T::kClassID && !object->IsDerivedFrom(T::kClassID))) [[unlikely]]
        RaiseNullObjectException(self);
    return *static_cast<T*>(object);
}
