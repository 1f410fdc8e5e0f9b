#include "Runtime/GraphicsDevice/CurrentGfxDevice.h"

#include <pthread.h>

#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/GraphicsDevice/GfxDevice.h"
#include "Runtime/ShadersMaterials/GraphicsDeviceQueries.h"

namespace
{
GfxDevice* gCurrentDevice = nullptr;
GfxDevice* gBackendDevice = nullptr;
pthread_t gBackendOwner{};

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
    gBackendOwner = pthread_self();
}

void SetBackendGfxDeviceThread()
{
    gBackendOwner = pthread_self();
}

bool IsBackendGfxDeviceThread()
{
    return gBackendDevice == nullptr || pthread_equal(gBackendOwner, pthread_self()) != 0;
}

void DestroyBackendGfxDevice()
{
    if (gBackendDevice == nullptr)
        return;
    DeleteLabeled(gBackendDevice, kMemGfxDevice);
    gBackendDevice = nullptr;
}
