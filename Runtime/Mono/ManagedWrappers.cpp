/*
 * Pairs native objects with their managed wrappers. A lookup goes from an instance ID to the
 * native object and answers with the wrapper bound to it, or else makes one for the nearest class
 * that has a managed counterpart and binds it under the registry lock. The bridge gives the native
 * object system the same handle and field operations through an interface.
 */
#include "Runtime/Mono/ManagedWrappers.h"

#include "Runtime/ObjectModel/KnownClassIDs.h"
#include "Runtime/ObjectModel/ManagedWrapperBridge.h"
#include "Runtime/ObjectModel/Object.h"
#include "Runtime/ObjectModel/PPtr.h"
#include "Runtime/Mono/ScriptingManager.h"

namespace
{
class XelcorWrapperBridge : public ManagedWrapperBridge
{
public:
    uint32_t GCHandleNew(void* wrapper, bool pinned) override
    {
        return xelcor_api_gchandle_new(static_cast<ScriptingObjectPtr>(wrapper), pinned);
    }
    void GCHandleFree(uint32_t handle) override { ScriptingGCHandleFree(handle); }
    void SetInstanceIDOnManagedObject(void* wrapper, int32_t instanceID) override
    {
        static_cast<ManagedWrapperLayout*>(wrapper)->instanceID = instanceID;
    }
    void SetNativePointerOnManagedObject(void* wrapper, void* nativeObject) override
    {
        static_cast<ManagedWrapperLayout*>(wrapper)->nativePointer = nativeObject;
    }
};

XelcorWrapperBridge gBridge;

struct ObjectRegistryLock
{
    ObjectRegistryLock() { LockObjectRegistry(); }
    ~ObjectRegistryLock() { UnlockObjectRegistry(); }
};
}  // namespace

void InstallManagedWrapperBridge()
{
    SetManagedWrapperBridge(&gBridge);
}

ScriptingObjectPtr CreateManagedWrapperForClassID(int classID)
{
    MonoManager* manager = FindMonoManager();
    if (manager == nullptr)
        return nullptr;
    // Climbs the native class chain until a class has a managed counterpart. An ID of 0 or below
    // ends the climb with null.
    for (int current = classID; current > 0; current = Object::GetSuperClassID(current))
    {
        if (ScriptingClassPtr klass = manager->GetScriptingClassForClassID(current))
            return ScriptingObjectNew(klass);
    }
    return nullptr;
}

ScriptingObjectPtr GetOrCreateManagedWrapper(Object* object)
{
    if (object == nullptr)
        return nullptr;
    if (void* bound = object->GetManagedWrapper())
        return static_cast<ScriptingObjectPtr>(bound);
    // Reached only when nothing is bound; a script component that has its instance was answered
    // above.
    if (object->GetClassID() == kClassIDMonoBehaviour)
        return nullptr;
    ScriptingObjectPtr wrapper = CreateManagedWrapperForClassID(object->GetClassID());
    return wrapper != nullptr ? BindManagedWrapper(wrapper, object) : nullptr;
}

ScriptingObjectPtr BindManagedWrapper(ScriptingObjectPtr wrapper, Object* object)
{
    ObjectRegistryLock lock;
    // Looked up again under the lock, because another thread may have bound a wrapper since the
    // caller's unlocked check. The returned pointer can therefore differ from the one passed in.
    if (void* bound = object->GetManagedWrapper())
        return static_cast<ScriptingObjectPtr>(bound);
    ManagedWrapperLayout* fields = reinterpret_cast<ManagedWrapperLayout*>(wrapper);
    fields->nativePointer = object;
    fields->instanceID = object->GetInstanceID();
    object->SetManagedWrapper(wrapper);
    return wrapper;
}

ScriptingObjectPtr GetManagedWrapperFromInstanceID(int32_t instanceID)
{
    if (instanceID == 0)
        return nullptr;
    return GetOrCreateManagedWrapper(PPtr<Object>(instanceID).Dereference());
}

ScriptingObjectPtr GetOrCreateCachedManagedObject(uint32_t* handleCell, ScriptingClassPtr klass)
{
    if (handleCell == nullptr)
        return nullptr;
    if (*handleCell != 0)
    {
        if (ScriptingObjectPtr target = ScriptingGCHandleGetTarget(*handleCell))
            return target;
        // The target is gone. The cell is zeroed along with the free, so that a failed allocation
        // below leaves an empty cell and not a freed handle.
        ScriptingGCHandleFree(*handleCell);
        *handleCell = 0;
    }
    ScriptingObjectPtr object = ScriptingObjectNew(klass);
    if (object == nullptr)
        return nullptr;
    *handleCell = ScriptingGCHandleNew(object);
    // The first field after the header points back at the native cell.
    *reinterpret_cast<uint32_t**>(reinterpret_cast<char*>(object) + 16) = handleCell;
    return object;
}
