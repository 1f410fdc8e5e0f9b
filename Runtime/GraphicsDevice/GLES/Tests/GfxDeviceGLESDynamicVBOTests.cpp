#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "Runtime/GraphicsDevice/GLES/GlslGpuProgramGLES.h"
#include "Runtime/GraphicsDevice/GLES/Tests/FramePNG.h"
#include "Runtime/GraphicsDevice/GLES/Tests/GLESDeviceTestShell.h"
#include "Runtime/GraphicsDevice/GenericDynamicVBO.h"
#include "Runtime/GraphicsDevice/ParameterValueStream.h"
#include "Runtime/ShadersMaterials/GraphicsCaps.h"

namespace
{
const char kVertexColorProgram[] =
    "#version 300 es\n"
    "#ifdef VERTEX\n"
    "in vec4 in_POSITION0;\n"
    "in vec4 in_COLOR0;\n"
    "uniform mat4 glstate_matrix_mvp;\n"
    "out lowp vec4 vertexColor;\n"
    "void main() { gl_Position = glstate_matrix_mvp * in_POSITION0; vertexColor = in_COLOR0; }\n"
    "#endif\n"
    "#ifdef FRAGMENT\n"
    "in lowp vec4 vertexColor;\n"
    "out lowp vec4 fragColor;\n"
    "void main() { fragColor = vertexColor; }\n"
    "#endif\n";

uint32_t PixelAt(const std::vector<uint8_t>& rgba, int width, int x, int y)
{
    const uint8_t* p = rgba.data() + (static_cast<size_t>(y) * width + x) * 4;
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}

// Immediate mode of the device writes into the dynamic VBO only where the capabilities say so;
// it reads them when the device is made.
class GfxDeviceGLESDynamicVBOTest : public GfxDeviceGLESTest
{
protected:
    void SetUp() override
    {
        m_SavedDynamicImmediate = GetGraphicsCaps().usesDynamicImmediateGeometry;
        GetGraphicsCaps().usesDynamicImmediateGeometry = true;
        GfxDeviceGLESTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        m_Program = new GlslGpuProgramGLES(Api(), kVertexColorProgram, sizeof(kVertexColorProgram) - 1, m_Outputs);
        ASSERT_TRUE(m_Program->IsSupported());
        WriteParameterValues(*m_Outputs.parameters, nullptr, nullptr, Device().GetBuiltinParamValues(), m_Stream, 0,
                             nullptr, nullptr);
    }
    void TearDown() override
    {
        if (m_Device != nullptr && m_Program != nullptr)
            Device().DestroyGpuProgram(m_Program);
        GfxDeviceGLESTest::TearDown();
        GetGraphicsCaps().usesDynamicImmediateGeometry = m_SavedDynamicImmediate;
    }

    GpuProgramOutputs m_Outputs;
    GlslGpuProgramGLES* m_Program = nullptr;
    dynamic_array<uint8_t> m_Stream{kMemTempAlloc};
    bool m_SavedDynamicImmediate = false;
};
}  // namespace

TEST_F(GfxDeviceGLESDynamicVBOTest, TheDeviceMakesAGenericDynamicVBOWithOneBufferPerChunk)
{
    auto* vbo = dynamic_cast<GenericDynamicVBO*>(Device().GetDynamicVBO());
    ASSERT_NE(vbo, nullptr);
    EXPECT_EQ(vbo->GetBufferMode(), 1);
}

TEST_F(GfxDeviceGLESDynamicVBOTest, ImmediateTrianglesThroughTheDynamicVBOReadBackTheirColours)
{
    const int width = GLESDeviceTestShell::Width();
    const int height = GLESDeviceTestShell::Height();
    GfxDevice& device = Device();
    DynamicVBO::BeginMainThreadFrame();
    device.BeginFrame();
    device.SetViewport({0, 0, width, height});
    device.SetWorldMatrix(Matrix4x4f());
    device.SetViewMatrix(Matrix4x4f());
    device.SetProjectionMatrix(Matrix4x4f());
    device.Clear(kGfxClearColor | kGfxClearDepth, ColorRGBAf{0.0f, 0.0f, 1.0f, 1.0f}, 1.0f, 0);
    BindTestProgram(Device(), m_Program, m_Outputs, m_Stream);

    // Two triangles, clockwise (this back end's front face), one batch each.
    device.ImmediateBegin(kPrimitiveTriangles, m_Outputs.inputBindings);
    device.ImmediateColor(1.0f, 0.0f, 0.0f, 1.0f);
    device.ImmediateVertex(-0.9f, -0.5f, 0.0f);
    device.ImmediateVertex(-0.5f, 0.5f, 0.0f);
    device.ImmediateVertex(-0.1f, -0.5f, 0.0f);
    device.ImmediateEnd();
    device.ImmediateBegin(kPrimitiveTriangles, m_Outputs.inputBindings);
    device.ImmediateColor(0.0f, 1.0f, 0.0f, 1.0f);
    device.ImmediateVertex(0.1f, -0.5f, 0.0f);
    device.ImmediateVertex(0.5f, 0.5f, 0.0f);
    device.ImmediateVertex(0.9f, -0.5f, 0.0f);
    device.ImmediateEnd();

    std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4);
    ASSERT_TRUE(device.CaptureScreenshot(0, 0, width, height, pixels.data()));
    WritePNG("GLESDynamicVBOImmediateTriangles.png", pixels, width, height);
    device.EndFrame();
    device.EndDynamicVBOFrame(1);

    EXPECT_EQ(PixelAt(pixels, width, 16, 26), 0xFF0000FFu);
    EXPECT_EQ(PixelAt(pixels, width, 48, 26), 0x00FF00FFu);
    EXPECT_EQ(PixelAt(pixels, width, 32, 56), 0x0000FFFFu);
    EXPECT_EQ(PixelAt(pixels, width, 2, 2), 0x0000FFFFu);
    // Both batches went through the dynamic VBO, one buffer each.
    auto* vbo = dynamic_cast<GenericDynamicVBO*>(device.PeekDynamicVBO());
    ASSERT_NE(vbo, nullptr);
    EXPECT_EQ(vbo->GetVertexBufferCount(), 2u);
}
