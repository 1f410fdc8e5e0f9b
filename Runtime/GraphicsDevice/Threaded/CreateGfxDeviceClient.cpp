/*
 * Builds the graphics device a caller asked for: the bare back end, or a client whose worker
 * starts the back end behind it.
 */
#include "Runtime/GraphicsDevice/Threaded/CreateGfxDeviceClient.h"

#include "Runtime/CoreServices/Logging/PrintConsole.h"
#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/GraphicsDevice/GfxThreadableDevice.h"
#include "Runtime/GraphicsDevice/InitializeGfxDevice.h"
#include "Runtime/GraphicsDevice/Threaded/GfxDeviceClient.h"
#include "Runtime/GraphicsDevice/Threaded/GfxDeviceWorker.h"

GfxDevice* CreateGfxDeviceClient(int32_t rendererCode, uint32_t flags)
{
    if ((flags & kGfxCreateBackendOnly) != 0)
        return CreateBackendGfxDevice(rendererCode, (flags & kGfxCreateBackendArgument) != 0);

    const bool threaded = (flags & kGfxCreateThreaded) != 0;
    PrintConsole("GfxDevice: creating device client; threaded=%i\n", threaded ? 1 : 0);
    GfxDeviceClient* client = NewLabeled<GfxDeviceClient>(kMemGfxDevice, threaded, flags);
    if ((flags & kGfxCreateClientWithoutBackend) != 0 || client->GetWorker() == nullptr)
    {
        client->AttachBackendDevice(nullptr);
        return client;
    }
    // A client can be threaded and still get no render thread, when the flags ask for none.
    const bool startThread = threaded && (flags & kGfxCreateNoRenderThread) == 0;
    GfxDevice* backend =
        client->GetWorker()->Startup(rendererCode, startThread, (flags & kGfxCreateBackendArgument) != 0);
    if (backend == nullptr)
    {
        // A failed start destroys the client, so the caller gets null and has nothing to free.
        DeleteLabeled(client, kMemGfxDevice);
        return nullptr;
    }
    client->AttachBackendDevice(backend);
    client->AcquireThreadOwnership();
    // The cast is valid only after IsThreadable; the hook runs once the back end is attached and
    // while ownership is held.
    if (backend->IsThreadable())
        static_cast<GfxThreadableDevice*>(backend)->OnDeviceClientAttached();
    client->ReleaseThreadOwnership();
    return client;
}
