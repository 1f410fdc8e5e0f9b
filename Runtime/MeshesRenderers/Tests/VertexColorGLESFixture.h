#pragma once

#include "Runtime/CoreServices/Utilities/dynamic_array.h"
#include "Runtime/GraphicsDevice/CurrentGfxDevice.h"
#include "Runtime/GraphicsDevice/GLES/GlslGpuProgramGLES.h"
#include "Runtime/GraphicsDevice/GLES/Tests/GLESDeviceTestShell.h"
#include "Runtime/GraphicsDevice/GLES/Tests/VertexColorDrawing.h"
#include "Runtime/GraphicsDevice/ParameterValueStream.h"
#include "Runtime/MeshesRenderers/MeshVertexFormat.h"

// The llvmpipe device made current with the vertex-colour program compiled and its parameter
// stream written, for the renderers' drawing tests. The vertex formats are made again around each
// test, since the declarations they cache belong to the test's device.
class VertexColorGLESTest : public GfxDeviceGLESTest
{
protected:
    void SetUp() override
    {
        GfxDeviceGLESTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        SetGfxDevice(m_Device);
        DestroyMeshVertexFormatManager();
        CreateMeshVertexFormatManager();
        m_Program = new GlslGpuProgramGLES(Api(), kVertexColorProgram, sizeof(kVertexColorProgram) - 1, m_Outputs);
        ASSERT_TRUE(m_Program->IsSupported());
        WriteParameterValues(*m_Outputs.parameters, nullptr, nullptr, Device().GetBuiltinParamValues(), m_Stream, 0,
                             nullptr, nullptr);
    }
    void TearDown() override
    {
        DestroyMeshVertexFormatManager();
        CreateMeshVertexFormatManager();
        if (m_Device != nullptr && m_Program != nullptr)
            Device().DestroyGpuProgram(m_Program);
        SetGfxDevice(nullptr);
        GfxDeviceGLESTest::TearDown();
    }

    GpuProgramOutputs m_Outputs;
    GlslGpuProgramGLES* m_Program = nullptr;
    dynamic_array<uint8_t> m_Stream{kMemTempAlloc};
};
