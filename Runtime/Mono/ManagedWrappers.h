#pragma once

// The pairing of a native engine object with its managed wrapper: an OrvexEngine.Object (or
// subclass) whose first fields are the native object's instance ID and pointer. A wrapper is made
// on demand, bound exactly once even when threads race, and cleared when the object dies so that
// managed code sees it as null.

#include <cstdint>

#include "Runtime/Mono/ScriptingWrappers.h"

class Object;

// The fields every wrapper starts with after the runtime's two-pointer header.
struct ManagedWrapperLayout
{
    void* klass;
    void* monitor;
    int32_t instanceID;
    void* nativePointer;
};

inline void* GetNativePointerFromManagedObject(ScriptingObjectPtr wrapper)
{
    return wrapper != nullptr ? reinterpret_cast<ManagedWrapperLayout*>(wrapper)->nativePointer : nullptr;
}
inline int32_t GetInstanceIDFromManagedObject(ScriptingObjectPtr wrapper)
{
    return wrapper != nullptr ? reinterpret_cast<ManagedWrapperLayout*>(wrapper)->instanceID : 0;
}

// A new wrapper of the managed class bound to the class ID or its nearest base; no constructor runs.
ScriptingObjectPtr CreateManagedWrapperForClassID(int classID);
// Null for null and for script components, whose wrapper is their script instance.
ScriptingObjectPtr GetOrCreateManagedWrapper(Object* object);
// Under the object registry lock; an object that already has a wrapper keeps it.
ScriptingObjectPtr BindManagedWrapper(ScriptingObjectPtr wrapper, Object* object);
ScriptingObjectPtr GetManagedWrapperFromInstanceID(int32_t instanceID);
// A managed object made once for a native record and kept in a handle cell.
ScriptingObjectPtr GetOrCreateCachedManagedObject(uint32_t* handleCell, ScriptingClassPtr klass);

// Lets native objects create and release handles on their wrappers.
void InstallManagedWrapperBridge();
