/*
 * Creates one GLES device on the first successful request and hands the same pointer to later
 * callers. A global gtest environment holds the device, so it outlives the single fixtures and is
 * torn down once the tests have run. Creation saves the graphics caps before the shell and the
 * device can change them; teardown puts them back last.
 */
#include "Tests/UIDrawing/PicturesDevice.h"

#include <gtest/gtest.h>

#include "Runtime/GraphicsDevice/CurrentGfxDevice.h"
#include "Runtime/GraphicsDevice/GLES/Tests/GLESDeviceTestShell.h"
#include "Runtime/GraphicsDevice/GLES/TextureRecordGLES.h"
#include "Runtime/GraphicsDevice/TextureIDMap.h"
#include "Runtime/ShaderProperties/GraphicsCaps.h"
#include "Runtime/ShaderProperties/GraphicsDeviceQueries.h"

namespace
{
constexpr int kPicturesRenderer = 11;

class PicturesDeviceEnvironment : public testing::Environment
{
public:
    GfxDeviceGLES* device = nullptr;
    GraphicsCaps savedCaps;

    void TearDown() override
    {
        if (device == nullptr)
            return;
        // The texture records and the ID map go while the device still exists, and the shell is
        // uninstalled only after the device is destroyed.
        ForgetAllTextureRecordsGLES();
        DestroyTextureIDMap();
        SetCurrentRendererQuery(nullptr);
        SetGfxDevice(nullptr);
        DestroyTestDevice(device);
        device = nullptr;
        GLESDeviceTestShell::Uninstall();
        GetGraphicsCaps() = savedCaps;
    }
};

PicturesDeviceEnvironment* gPicturesDevice = nullptr;
}

GfxDeviceGLES* SharedPicturesDevice()
{
    if (gPicturesDevice != nullptr && gPicturesDevice->device != nullptr)
        return gPicturesDevice->device;
    if (!GLESDeviceTestShell::Available())
        return nullptr;
    // gtest owns the registered environment and deletes it, so it is added once and never freed
    // here.
    if (gPicturesDevice == nullptr)
        gPicturesDevice = static_cast<PicturesDeviceEnvironment*>(testing::AddGlobalTestEnvironment(new PicturesDeviceEnvironment));
    gPicturesDevice->savedCaps = GetGraphicsCaps();
    GLESDeviceTestShell::Install(3);
    gPicturesDevice->device = static_cast<GfxDeviceGLES*>(CreateGfxDeviceGLES(kPicturesRenderer));
    if (gPicturesDevice->device == nullptr)
        return nullptr;
    SetGfxDevice(gPicturesDevice->device);
    SetCurrentRendererQuery([] { return kPicturesRenderer; });
    CreateTextureIDMap();
    return gPicturesDevice->device;
}
