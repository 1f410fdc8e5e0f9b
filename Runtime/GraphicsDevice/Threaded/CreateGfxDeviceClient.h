#pragma once

#include <cstdint>

class GfxDevice;

// Makes the device the engine talks to for the creation flags: the back end itself with
// kGfxCreateBackendOnly, else a device client in front of it (with a render thread when
// threaded). Null when no back end exists for the renderer code.
GfxDevice* CreateGfxDeviceClient(int32_t rendererCode, uint32_t flags);
