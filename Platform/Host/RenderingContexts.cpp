/*
 * Creates rendering contexts and devices through creator functions registered from outside, and
 * returns null while none is registered. A Metal device takes three steps in order: register its
 * creator, load the framework bundle by its exact path, then pass the returned pointer to device
 * creation.
 */
#include "Platform/Host/RenderingContexts.h"

#include <cstring>

namespace
{
HostGLESContextCreator gGLESContextCreator = nullptr;
HostMetalDeviceCreator gMetalDeviceCreator = nullptr;
bool gMetalBundleLoaded = false;

// The one framework bundle this host can hold; its address is the bundle's identity.
char gMetalBundle = 0;
constexpr const char* kMetalFrameworkPath = "/System/Library/Frameworks/Metal.framework";
}  // namespace

void HostSetGLESContextCreator(HostGLESContextCreator creator)
{
    gGLESContextCreator = creator;
}

void* HostCreateGLESContext(int apiVersion)
{
    if (gGLESContextCreator == nullptr || (apiVersion != 2 && apiVersion != 3))
        return nullptr;
    return gGLESContextCreator(apiVersion);
}

void HostSetMetalDeviceCreator(HostMetalDeviceCreator creator)
{
    gMetalDeviceCreator = creator;
}

void* HostLoadFrameworkBundle(const char* path)
{
    if (path == nullptr || std::strcmp(path, kMetalFrameworkPath) != 0 || gMetalDeviceCreator == nullptr)
        return nullptr;
    // A flag, not a count: one unload undoes any number of loads.
    gMetalBundleLoaded = true;
    return &gMetalBundle;
}

void HostUnloadFrameworkBundle(void* bundle)
{
    if (bundle == &gMetalBundle)
        gMetalBundleLoaded = false;
}

void* HostCreateSystemDefaultMetalDevice(void* metalBundle)
{
    // The bundle's address never changes, so the flag is what rejects a pointer kept after
    // unloading.
    if (metalBundle != &gMetalBundle || !gMetalBundleLoaded || gMetalDeviceCreator == nullptr)
        return nullptr;
    return gMetalDeviceCreator();
}
