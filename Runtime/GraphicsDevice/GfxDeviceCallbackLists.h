#pragma once

#include "Runtime/CoreServices/Modules/CallbackArray.h"

// Work that modules ask of the graphics device unit around a loss and rebuild of the device's
// resources: textures whose contents must be made again, and caches of geometry that referred
// to them. Modules register; the device's owner decides when the lists run.
struct GfxDeviceCallbackLists
{
    CallbackArray<void()> rebuildResources;
    CallbackArray<void()> resourcesRebuilt;
};

GfxDeviceCallbackLists& GetGfxDeviceCallbackLists();
