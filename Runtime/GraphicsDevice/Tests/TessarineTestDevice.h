/*
 * Stands in for the graphics device in tests that create GPU programs, and lets the source text
 * decide whether a program is supported. Constructing a TessarineTestDevice makes it the current
 * device and the source of the renderer code; destroying it clears both. It also counts created
 * programs and keeps the last constant buffer registered, so tests can tell whether work was
 * repeated.
 */
#pragma once

#include <cstring>
#include <string>

#include "Runtime/GraphicsDevice/CurrentGfxDevice.h"
#include "Runtime/GraphicsDevice/GpuProgram.h"
#include "Runtime/GraphicsDevice/TessarineSubProgram.h"
#include "Runtime/GraphicsDevice/Tests/RecordingGfxDevice.h"
#include "Runtime/ShaderProperties/GraphicsDeviceQueries.h"

// A program whose support the test decides by its source: "unsupported" is not supported.
class TessarineTestGpuProgram : public GpuProgram
{
public:
    explicit TessarineTestGpuProgram(bool supported)
    {
        if (!supported)
            SetNotSupported();
    }
    void ApplyGpuProgram(const GpuProgramParameterSet&, const uint8_t*) override {}
};

// The current device while it lives: makes test programs, frees sub-programs, counts
// constant-buffer registrations; the renderer code it reports is the test's choice.
class TessarineTestDevice : public RecordingGfxDevice
{
public:
    explicit TessarineTestDevice(int32_t renderer)
    {
        m_Renderer = renderer;
        // The query's lambda captures nothing and finds the device through Current(), so that must
        // be set before anything can ask for the renderer.
        Current() = this;
        SetCurrentRendererQuery([] { return Current()->GetRenderer(); });
        SetGfxDevice(this);
    }
    ~TessarineTestDevice() override
    {
        // The device pointer and the query are cleared before Current(), because the query would
        // otherwise dereference null.
        SetGfxDevice(nullptr);
        SetCurrentRendererQuery(nullptr);
        Current() = nullptr;
    }

    GpuProgram* CreateGpuProgram(int32_t, const uint8_t* source, size_t size, GpuProgramOutputs&) override
    {
        ++programsCreated;
        // The source comes with a size and need not end in a zero, so the text is built from both.
        const std::string text(reinterpret_cast<const char*>(source), size);
        return new TessarineTestGpuProgram(text != "unsupported");
    }
    void DestroySubProgram(ShaderSubProgram* subProgram) override { delete subProgram; }
    void DestroyGpuProgram(GpuProgram* program) override { delete program; }
    void RegisterConstantBuffer(int32_t nameID, int32_t size) override
    {
        lastConstantBufferName = nameID;
        lastConstantBufferSize = size;
    }

    int programsCreated = 0;
    int32_t lastConstantBufferName = -1;
    int32_t lastConstantBufferSize = -1;

private:
    // A static local inside a function lets this header hold the shared pointer without a separate
    // definition in a source file.
    static TessarineTestDevice*& Current()
    {
        static TessarineTestDevice* device = nullptr;
        return device;
    }
};
