#pragma once

// Quillomar.InstanceHelper: the kit's plain creation and removal of objects, for the targeting
// components' event triggers and the kit's utilities. It goes straight to the engine: neither
// the instance hooks nor any spawn pool are asked.

#include "Managed/EngineAPI/Math/Quaternion.h"
#include "Managed/EngineAPI/Math/Vector3.h"
#include "Managed/EngineAPI/Transform.h"

namespace Quillomar
{
struct InstanceHelper : System::Object
{
    XELCOR_MANAGED_CLASS();

    // The clone's transform, or null when the engine made none.
    static OrvexEngine::Transform* Spawn(OrvexEngine::Transform* prefab, OrvexEngine::Vector3 position,
                                         OrvexEngine::Quaternion rotation);
    // Destroys the instance's whole game object at the engine's usual time.
    static void Despawn(OrvexEngine::Transform* instance);
};
}
