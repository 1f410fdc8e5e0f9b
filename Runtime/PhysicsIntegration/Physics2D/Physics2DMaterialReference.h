#pragma once

#include <cstdint>

#include "Runtime/ObjectModel/Serialize/TransferPPtr.h"

// A stored reference to a 2D physics material. No material class is registered in this build,
// so a reference never resolves and colliders use the default friction and bounciness.
struct PhysicsMaterial2DReference
{
    int32_t instanceID = 0;

    static const char* GetTypeString() { return "PPtr<PhysicsMaterial2D>"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        TransferPPtr(instanceID, transfer);
    }
};
