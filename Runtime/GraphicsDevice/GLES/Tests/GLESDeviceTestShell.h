#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "Platform/EGLSurfaceless/SurfacelessGLContext.h"
#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/GraphicsDevice/GLES/GLESShellContext.h"
#include "Runtime/GraphicsDevice/GLES/GfxDeviceGLES.h"
#include "Runtime/GraphicsDevice/GLES/GlslGpuProgramGLES.h"

// A shell for device tests: it answers the API number a test chooses and creates its master
// context on Mesa's surfaceless EGL with the ES major version of the API number it is asked
// for; the context lives until the device destroys it.
struct GLESDeviceTestShell
{
    static int32_t& SelectedApi()
    {
        static int32_t api = 3;
        return api;
    }
    static int32_t& RequestedContextApi()
    {
        static int32_t api = 0;
        return api;
    }
    static std::unique_ptr<SurfacelessGLContext>& Context()
    {
        static std::unique_ptr<SurfacelessGLContext> context;
        return context;
    }
    static int Width() { return 64; }
    static int Height() { return 64; }

    static void Install(int32_t selectedApi)
    {
        SelectedApi() = selectedApi;
        RequestedContextApi() = 0;
        GLESShellContextFunctions functions;
        functions.getSelectedGLESApi = [] { return SelectedApi(); };
        functions.createMasterGraphicsContext = [](int32_t api) {
            RequestedContextApi() = api;
            Context() = std::make_unique<SurfacelessGLContext>();
            return Context()->Create(Width(), Height(), api == 2 ? 2 : 3, api >= 4 ? 1 : 0);
        };
        functions.destroyMasterGraphicsContext = [] { Context().reset(); };
        SetGLESShellContextFunctions(functions);
    }
    static void Uninstall() { SetGLESShellContextFunctions(GLESShellContextFunctions()); }

    // Whether this machine offers a surfaceless ES context at all (asked once).
    static bool Available()
    {
        static const bool available = [] {
            SurfacelessGLContext probe;
            return probe.Create(4, 4, 2, 0);
        }();
        return available;
    }
};

inline void DestroyTestDevice(GfxDevice* device) { DeleteLabeled(device, kMemGfxDevice); }

// Makes a GLSL program current on the device with the values of its parameter stream.
inline void BindTestProgram(GfxDeviceGLES& device, GlslGpuProgramGLES* program, const GpuProgramOutputs& outputs,
                            const dynamic_array<uint8_t>& stream)
{
    GpuProgram* programs[kGpuProgramStageCount] = {nullptr, program};
    const GpuProgramParameterSet* parameters[kGpuProgramStageCount] = {nullptr, outputs.parameters};
    const uint8_t* streams[kGpuProgramStageCount] = {nullptr, stream.data()};
    device.SetShadersThreadable(programs, parameters, streams);
}

// A device made through CreateGfxDeviceGLES for renderer code 11 with the shell answering
// OpenGL ES 3 (or the API number ShellApi gives), on a fresh context; skipped without
// surfaceless EGL.
class GfxDeviceGLESTest : public testing::Test
{
protected:
    void SetUp() override
    {
        if (!GLESDeviceTestShell::Available())
            GTEST_SKIP() << "no OpenGL ES through surfaceless EGL";
        GLESDeviceTestShell::Install(ShellApi());
        m_Device = static_cast<GfxDeviceGLES*>(CreateGfxDeviceGLES(11));
        ASSERT_NE(m_Device, nullptr);
    }
    void TearDown() override
    {
        if (m_Device != nullptr)
            DestroyTestDevice(m_Device);
        GLESDeviceTestShell::Uninstall();
    }

    virtual int32_t ShellApi() const { return 3; }
    GfxDeviceGLES& Device() { return *m_Device; }
    ApiLayerGLES& Api() { return m_Device->GetApi(); }

    GfxDeviceGLES* m_Device = nullptr;
};
