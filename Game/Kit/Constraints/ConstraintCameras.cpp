/*
 * Copies the engine's camera list into an array and returns the first entry that passes the layer
 * and projection tests.
 */
#include "Game/Kit/Constraints/ConstraintCameras.h"

#include "Platform/Xelcor/ClassLibrary/System/Array.h"

namespace Quillomar::ConstraintCameras
{
OrvexEngine::Camera* FirstSeeing(int32_t layer, bool orthographicOnly)
{
    const int32_t count = OrvexEngine::Camera::get_allCamerasCount();
    auto* cameras = System::SZArray<OrvexEngine::Camera*>::New(count);
    const int32_t found = OrvexEngine::Camera::GetAllCameras(cameras);
    // Stops at the number actually filled in, and within the array.
    for (int32_t i = 0; i < found && i < cameras->Length(); ++i)
    {
        OrvexEngine::Camera* camera = cameras->Data()[i];
        // Layer 5 tests mask bit 32.
        if (camera == nullptr || (camera->get_cullingMask() & (1 << layer)) == 0)
            continue;
        if (!orthographicOnly || camera->get_orthographic())
            return camera;
    }
    return nullptr;
}
}
