#pragma once

// Quillomar.PreRuntimePoolItem: lets an object placed in the scene by hand join a spawn pool
// at start-up, as if the pool had made it. Its start runs after every spawn pool of the scene
// has woken and registered.

#include "Managed/EngineAPI/Component.h"

namespace Quillomar
{
struct PreRuntimePoolItem : OrvexEngine::MonoBehaviour
{
    System::String* targetPoolName;
    System::String* prefabName;
    bool despawnAtStart;
    bool keepParent;

    XELCOR_MANAGED_CLASS();

    void _ctor();
    void Start();
};
}
