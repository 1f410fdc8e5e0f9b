#pragma once

#include "Runtime/ObjectModel/ClassCallbacks.h"
#include "Runtime/ObjectModel/Object.h"

// What a class that exists in code adds to its class-table row: how to create it and its
// start-up callbacks. Rows without a binding register with no factory and no callbacks.
struct NativeClassBinding
{
    Object::ClassFactory factory;
    int size;
    ClassCallback initialize;
    ClassCallback postInitialize;
    ClassCallback cleanup;
};

void SetNativeClassBinding(int classID, const NativeClassBinding& binding);
// Null when the class has no binding (or the ID is out of range).
const NativeClassBinding* FindNativeClassBinding(int classID);

// One call per class, from its subsystem's class registration function, before RegisterAllClasses.
template <class T>
void RegisterNativeClass(ClassCallback initialize, ClassCallback postInitialize, ClassCallback cleanup)
{
    SetNativeClassBinding(T::kClassID,
                          NativeClassBinding{&T::CreateInstance, int(sizeof(T)), initialize, postInitialize, cleanup});
}
