/*
 * Stores bindings in an array indexed by class ID, with parallel flags marking the filled rows.
 */
#include "Runtime/ObjectModel/NativeClassBinding.h"

namespace
{
NativeClassBinding gNativeClassBindings[kClassIDCount];
bool gHasNativeClassBinding[kClassIDCount];
}

void SetNativeClassBinding(int classID, const NativeClassBinding& binding)
{
    // An out-of-range ID is ignored silently; a repeated one overwrites the earlier binding.
    if (classID < 0 || classID >= kClassIDCount)
        return;
    gNativeClassBindings[classID] = binding;
    gHasNativeClassBinding[classID] = true;
}

const NativeClassBinding* FindNativeClassBinding(int classID)
{
    if (classID < 0 || classID >= kClassIDCount || !gHasNativeClassBinding[classID])
        return nullptr;
    return &gNativeClassBindings[classID];
}
