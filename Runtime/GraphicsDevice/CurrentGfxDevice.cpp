/*
 * Keeps the process's current device and, optionally, a separate back-end device together with the
 * thread that owns it. Without a back-end device, back-end lookups return the current device and
 * every thread counts as the owner.
 */
#include "Runtime/GraphicsDevice/CurrentGfxDevice.h"

#include <pthread.h>

#include <atomic>

#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/GraphicsDevice/GfxDevice.h"
#include "Runtime/ShaderProperties/GraphicsDeviceQueries.h"

namespace
{
GfxDevice* gCurrentDevice = nullptr;
GfxDevice* gBackendDevice = nullptr;
// Written by the main and the render thread when the back end changes hands, read by both.
std::atomic<pthread_t> gBackendOwner{};

int32_t CurrentDeviceRenderer()
{
    return gCurrentDevice != nullptr ? gCurrentDevice->GetRenderer() : 0;
}
}  // namespace

GfxDevice* GetGfxDevice()
{
    return gCurrentDevice;
}

GfxDevice* PeekGfxDevice()
{
    return gCurrentDevice;
}

bool HasGfxDevice()
{
    return gCurrentDevice != nullptr;
}

// The query reads gCurrentDevice at each call, so replacing one device with another takes effect
// without a new callback.
void SetGfxDevice(GfxDevice* device)
{
    gCurrentDevice = device;
    // The layers below ask the renderer through this query (program support, capabilities).
    SetCurrentRendererQuery(device != nullptr ? &CurrentDeviceRenderer : nullptr);
}

GfxDevice* GetBackendGfxDevice()
{
    return gBackendDevice != nullptr ? gBackendDevice : gCurrentDevice;
}

GfxDevice* PeekBackendGfxDevice()
{
    return GetBackendGfxDevice();
}

void SetBackendGfxDevice(GfxDevice* device)
{
    gBackendDevice = device;
    gBackendOwner.store(pthread_self(), std::memory_order_release);
}

// Must run on the thread that takes over, since ownership goes to the caller and cannot be
// assigned to another thread.
void SetBackendGfxDeviceThread()
{
    gBackendOwner.store(pthread_self(), std::memory_order_release);
}

bool IsBackendGfxDeviceThread()
{
    return gBackendDevice == nullptr || pthread_equal(gBackendOwner.load(std::memory_order_acquire), pthread_self()) != 0;
}

void DestroyBackendGfxDevice()
{
    if (gBackendDevice == nullptr)
        return;
    // The pointer is cleared only after deletion, so back-end lookups still return this device
    // while its destructor runs.
    DeleteLabeled(gBackendDevice, kMemGfxDevice);
    gBackendDevice = nullptr;
}
