#pragma once

// Quillomar.InstanceHooks: where the spawn pools create and remove their instances when a pool
// has no hooks of its own. A game can redirect every pool's instantiation and destruction here
// at once; with no hook set the engine's own calls run.

#include "Managed/EngineAPI/GameObject.h"
#include "Managed/EngineAPI/Math/Quaternion.h"
#include "Managed/EngineAPI/Math/Vector3.h"
#include "Platform/Xelcor/ClassLibrary/System/Delegate.h"

namespace Quillomar
{
struct InstanceHooks : System::Object
{
    XELCOR_MANAGED_CLASS();

    struct InstantiateDelegate
        : System::TypedDelegate<InstantiateDelegate,
                                OrvexEngine::GameObject*(OrvexEngine::GameObject*, OrvexEngine::Vector3, OrvexEngine::Quaternion)>
    {
        XELCOR_MANAGED_CLASS();
    };
    struct DestroyDelegate : System::TypedDelegate<DestroyDelegate, void(OrvexEngine::GameObject*)>
    {
        XELCOR_MANAGED_CLASS();
    };

    static InstantiateDelegate* instantiateHook;
    static DestroyDelegate* destroyHook;

    // The hook's result (the last listener's), else the engine's clone when it is a game object.
    static OrvexEngine::GameObject* Instantiate(OrvexEngine::GameObject* prefab, OrvexEngine::Vector3 position,
                                                OrvexEngine::Quaternion rotation);
    static void Destroy(OrvexEngine::GameObject* instance);
};
}
