#include "Runtime/CoreServices/Modules/GlobalCallbacks.h"

#include <cstddef>

namespace
{
// Every list has the same size whatever its signature, so list n sits at n list sizes.
constexpr size_t kCallbackListSize = sizeof(CallbackArray<void()>);
static_assert(sizeof(GlobalCallbacks) == kGlobalCallbackListCount * kCallbackListSize);
static_assert(offsetof(GlobalCallbacks, sceneRemoved) == 2 * kCallbackListSize);
static_assert(offsetof(GlobalCallbacks, pauseStateChanged) == 19 * kCallbackListSize);
static_assert(offsetof(GlobalCallbacks, beforeCameraParameters) == 24 * kCallbackListSize);
static_assert(offsetof(GlobalCallbacks, rendererType) == 27 * kCallbackListSize);
static_assert(offsetof(GlobalCallbacks, logMessage) == 38 * kCallbackListSize);
static_assert(offsetof(GlobalCallbacks, graphicsDeviceEvent) == 40 * kCallbackListSize);

// Zero-initialised storage: ready before any static initialiser registers into it.
GlobalCallbacks gGlobalCallbacks;
}

GlobalCallbacks& GetGlobalCallbacks()
{
    return gGlobalCallbacks;
}
