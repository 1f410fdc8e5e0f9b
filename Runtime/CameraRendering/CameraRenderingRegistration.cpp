// Joins the player through the start-up registry: the classes are bound while the runtime
// initialises, before the player builds its class registry. Nothing refers to this file; the
// player links the library whole.
#include "Runtime/CameraRendering/CameraRenderingClasses.h"
#include "Runtime/CoreServices/Startup/InitCleanup.h"

namespace
{
void BindCameraRenderingClasses(void*)
{
    RegisterCameraRenderingClasses();
}

InitCleanupRegistrar gCameraRenderingRegistrar(&BindCameraRenderingClasses, nullptr, 0, nullptr);
}  // namespace
