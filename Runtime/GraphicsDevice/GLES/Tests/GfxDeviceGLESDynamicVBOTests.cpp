/*
 * Checks that immediate-mode drawing and chunk requests go through the device's dynamic vertex
 * buffers, and that those buffers are deleted once idle. The fixture turns the immediate-geometry
 * capability on before the device exists, builds one vertex-colour program and fills the parameter
 * stream that the drawing test binds with it. The tests then look at the VBO object, the pixels
 * read back and the API layer's count of live buffers. Each frame that fills chunks runs from
 * BeginMainThreadFrame through BeginFrame and EndFrame to EndDynamicVBOFrame.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "Runtime/GraphicsDevice/GLES/GlslGpuProgramGLES.h"
#include "Runtime/GraphicsDevice/GLES/Tests/FramePNG.h"
#include "Runtime/GraphicsDevice/GLES/Tests/GLESDeviceTestShell.h"
#include "Runtime/GraphicsDevice/GLES/Tests/VertexColorDrawing.h"
#include "Runtime/GraphicsDevice/GenericDynamicVBO.h"
#include "Runtime/GraphicsDevice/ParameterValueStream.h"
#include "Runtime/ShaderProperties/GraphicsCaps.h"

namespace
{
// Immediate mode of the device writes into the dynamic VBO only where the capabilities say so;
// it reads them when the device is made.
class GfxDeviceGLESDynamicVBOTest : public GfxDeviceGLESTest
{
protected:
    void SetUp() override
    {
        // Saved before the base SetUp can skip or fail, because TearDown runs in those cases too
        // and writes this value back.
        m_SavedDynamicImmediate = GetGraphicsCaps().usesDynamicImmediateGeometry;
        GetGraphicsCaps().usesDynamicImmediateGeometry = true;
        GfxDeviceGLESTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The length leaves out the last byte of the array. The sizeof works only while the
        // program text is declared as an array; a pointer would give the pointer's size.
        m_Program = new GlslGpuProgramGLES(Api(), kVertexColorProgram, sizeof(kVertexColorProgram) - 1, m_Outputs);
        ASSERT_TRUE(m_Program->IsSupported());
        WriteParameterValues(*m_Outputs.parameters, nullptr, nullptr, Device().GetBuiltinParamValues(), m_Stream, 0,
                             nullptr, nullptr);
    }
    void TearDown() override
    {
        // Either pointer can still be null when SetUp stopped early. The program has to go while
        // the device that destroys it still exists.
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
    // One colour call serves the three vertices that follow it, so each batch comes out in a
    // single flat colour.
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

    // PixelAt packs red into the highest byte and alpha into the lowest. The first two points lie
    // inside the red and the green triangle; the other two must still show the blue of the clear.
    EXPECT_EQ(PixelAt(pixels, width, 16, 26), 0xFF0000FFu);
    EXPECT_EQ(PixelAt(pixels, width, 48, 26), 0x00FF00FFu);
    EXPECT_EQ(PixelAt(pixels, width, 32, 56), 0x0000FFFFu);
    EXPECT_EQ(PixelAt(pixels, width, 2, 2), 0x0000FFFFu);
    // Both batches went through the dynamic VBO, one buffer each.
    auto* vbo = dynamic_cast<GenericDynamicVBO*>(device.PeekDynamicVBO());
    ASSERT_NE(vbo, nullptr);
    EXPECT_EQ(vbo->GetVertexBufferCount(), 2u);
}

TEST_F(GfxDeviceGLESDynamicVBOTest, TheBuffersOfAReleasedDynamicVBOAreDeletedOnceTheyHaveBeenIdleLongEnough)
{
    GfxDevice& device = Device();
    // Taken before any chunk is requested, so buffers that SetUp made are part of the baseline.
    const int64_t before = Api().GetLiveBufferCount();
    const uint8_t vertices[4 * 24] = {};
    const uint16_t indices[6] = {0, 1, 2, 0, 2, 3};
    for (int frame = 0; frame < 3; ++frame)
    {
        DynamicVBO::BeginMainThreadFrame();
        device.BeginFrame();
        for (int chunk = 0; chunk < 4; ++chunk)
        {
            DynamicVBOChunkHandle handle;
            // The request matches the arrays above: 4 vertices of 24 bytes are 96 bytes, and 6
            // indices make two triangles sharing the edge 0-2.
            ASSERT_TRUE(device.GetDynamicVBO()->GetChunk(24, 4, 6, kPrimitiveTriangles, handle));
            std::memcpy(handle.vertexData, vertices, sizeof(vertices));
            std::memcpy(handle.indexData, indices, sizeof(indices));
            device.GetDynamicVBO()->ReleaseChunk(handle, 4, 6);
        }
        device.EndFrame();
        device.EndDynamicVBOFrame(uint16_t(DynamicVBO::GetFrameNumber()));
    }
    EXPECT_GT(Api().GetLiveBufferCount(), before);
    // The dynamic VBO's owner lets it go: its storage returns to the pool, which deletes what
    // stays unused for about sixty frames.
    device.ReleaseDynamicVBO();
    // Eighty frames leave a margin over the idle limit. BeginFrame and EndFrame alone must age the
    // pool, as nothing here touches the dynamic VBO.
    for (int frame = 0; frame < 80; ++frame)
    {
        device.BeginFrame();
        device.EndFrame();
    }
    EXPECT_EQ(Api().GetLiveBufferCount(), before);
}
