#pragma once

#include <cstdint>

// What an object needs of the scripting bridge to bind and release its managed wrapper. The
// bridge installs itself when the managed runtime starts; without it wrappers are stored and
// released without handles.
class ManagedWrapperBridge
{
public:
    virtual ~ManagedWrapperBridge() = default;

    virtual uint32_t GCHandleNew(void* wrapper, bool pinned) = 0;
    virtual void GCHandleFree(uint32_t handle) = 0;
    virtual void SetInstanceIDOnManagedObject(void* wrapper, int32_t instanceID) = 0;
    virtual void SetNativePointerOnManagedObject(void* wrapper, void* nativeObject) = 0;
};

// Null uninstalls.
void SetManagedWrapperBridge(ManagedWrapperBridge* bridge);
ManagedWrapperBridge* GetManagedWrapperBridge();
