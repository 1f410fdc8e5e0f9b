#include <gtest/gtest.h>

#include <png.h>

#include <cstdio>
#include <string>
#include <vector>

#include "Runtime/GraphicsDevice/GLES/DrawBufferGLES.h"
#include "Runtime/GraphicsDevice/GLES/GlslGpuProgramGLES.h"
#include "Runtime/GraphicsDevice/GLES/Tests/GLESDeviceTestShell.h"
#include "Runtime/GraphicsDevice/ParameterValueStream.h"
#include "Runtime/ShadersMaterials/FastPropertyName.h"
#include "Runtime/ShadersMaterials/GraphicsCaps.h"
#include "Runtime/ShadersMaterials/ShaderPropertySheet.h"

namespace
{
const char kSolidColorProgram[] =
    "#version 300 es\n"
    "uniform vec4 _Color;\n"
    "#ifdef VERTEX\n"
    "in vec4 in_POSITION0;\n"
    "uniform mat4 glstate_matrix_mvp;\n"
    "void main() { gl_Position = glstate_matrix_mvp * in_POSITION0; }\n"
    "#endif\n"
    "#ifdef FRAGMENT\n"
    "out vec4 fragColor;\n"
    "void main() { fragColor = _Color; }\n"
    "#endif\n";

// Writes RGBA rows (bottom row first, as GL reads them) as a PNG, top row first.
void WritePNG(const std::string& path, const std::vector<uint8_t>& rgba, int width, int height)
{
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr)
        return;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png)) == 0)
    {
        png_init_io(png, file);
        png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                     PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        for (int row = height - 1; row >= 0; --row)
            png_write_row(png, rgba.data() + static_cast<size_t>(row) * width * 4);
        png_write_end(png, nullptr);
    }
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
}

uint32_t PixelAt(const std::vector<uint8_t>& rgba, int width, int x, int y)
{
    const uint8_t* p = rgba.data() + (static_cast<size_t>(y) * width + x) * 4;
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}

std::vector<GLint> gAttributeOffsets;
void RecordVertexAttribPointer(GLuint, GLint, GLenum, GLboolean, GLsizei, const void* pointer)
{
    gAttributeOffsets.push_back(static_cast<GLint>(reinterpret_cast<uintptr_t>(pointer)));
}
void RecordDrawElements(GLenum, GLsizei, GLenum, const void*) {}
int gUniform4Calls = 0;
void RecordUniform4fv(GLint, GLsizei, const GLfloat*) { ++gUniform4Calls; }
}  // namespace

// A solid-colour program, its parameter stream and a triangle in buffers of the device.
class GfxDeviceGLESDrawTest : public GfxDeviceGLESTest
{
protected:
    void SetUp() override
    {
        GfxDeviceGLESTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        m_Program = new GlslGpuProgramGLES(Api(), kSolidColorProgram, sizeof(kSolidColorProgram) - 1, m_Outputs);
        ASSERT_TRUE(m_Program->IsSupported());

        ShaderPropertySheet sheet(kMemShader);
        sheet.SetVector(FastPropertyName("_Color"), Vector4f(1.0f, 0.0f, 0.0f, 1.0f), false);
        WriteParameterValues(*m_Outputs.parameters, &sheet, nullptr, Device().GetBuiltinParamValues(), m_Stream, 0,
                             nullptr, nullptr);

        // Clockwise in clip space, the front face of this back end.
        const float positions[] = {-0.5f, -0.5f, 0.0f, 0.0f, 0.5f, 0.0f, 0.5f, -0.5f, 0.0f};
        m_Vertices = Device().CreateVertexBuffer();
        Device().UpdateBuffer(m_Vertices, 0, 12, sizeof(positions), positions, 0);
        const uint16_t indices[] = {0, 1, 2};
        m_Indices = Device().CreateIndexBuffer();
        Device().UpdateBuffer(m_Indices, 0, 0, sizeof(indices), indices, 0);
        VertexChannelsGLES channels;
        channels.channels[0] = {0, 0, 0, 3};
        m_Declaration = Device().GetVertexDeclaration(channels);
    }
    void TearDown() override
    {
        if (m_Device != nullptr)
        {
            Device().DeleteBuffer(m_Vertices);
            Device().DeleteBuffer(m_Indices);
            Device().DestroyGpuProgram(m_Program);
        }
        GfxDeviceGLESTest::TearDown();
    }

    void BindProgram() { BindTestProgram(Device(), m_Program, m_Outputs, m_Stream); }

    GpuProgramOutputs m_Outputs;
    GlslGpuProgramGLES* m_Program = nullptr;
    dynamic_array<uint8_t> m_Stream{kMemTempAlloc};
    VertexBuffer* m_Vertices = nullptr;
    IndexBuffer* m_Indices = nullptr;
    const VertexDeclarationGLES* m_Declaration = nullptr;
};

TEST_F(GfxDeviceGLESDrawTest, ASolidColourTriangleIsDrawnAndCounted)
{
    const int width = GLESDeviceTestShell::Width();
    const int height = GLESDeviceTestShell::Height();
    Device().BeginFrame();
    Device().SetViewport({0, 0, width, height});
    Device().SetWorldMatrix(Matrix4x4f());
    Device().SetViewMatrix(Matrix4x4f());
    Device().SetProjectionMatrix(Matrix4x4f());
    Device().Clear(kGfxClearColor | kGfxClearDepth, ColorRGBAf{0.0f, 0.0f, 1.0f, 1.0f}, 1.0f, 0);
    Device().ResetFrameStats();
    BindProgram();
    const VertexStreamSourceGLES stream = {m_Vertices, 12};
    const DrawBufferRangeGLES range = {0, 0, 3, 0, 0, 3, 1};
    Device().DrawBuffers(m_Indices, &stream, 1, &range, 1, m_Declaration, *m_Outputs.inputBindings);

    std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4);
    ASSERT_TRUE(Device().CaptureScreenshot(0, 0, width, height, pixels.data()));
    WritePNG("GfxDeviceGLESSolidTriangle.png", pixels, width, height);
    Device().EndFrame();

    EXPECT_EQ(PixelAt(pixels, width, width / 2, height / 2), 0xFF0000FFu);
    EXPECT_EQ(PixelAt(pixels, width, 0, 0), 0x0000FFFFu);
    EXPECT_EQ(PixelAt(pixels, width, width - 1, height - 1), 0x0000FFFFu);
    const GfxDeviceStats::BackendCounters& stats = Device().GetFrameStats().Backend();
    EXPECT_EQ(stats.drawCalls, 1);
    EXPECT_EQ(stats.drawnRanges, 1);
    EXPECT_EQ(stats.primitives, 1);
    EXPECT_EQ(stats.vertices, 3);
}

TEST_F(GfxDeviceGLESDrawTest, PrimitiveCountsFollowTheTopology)
{
    BindProgram();
    const VertexStreamSourceGLES stream = {m_Vertices, 12};
    struct Case
    {
        int32_t topology;
        int32_t count;
        int32_t primitives;
    };
    // Draws are replaced by a no-op: only the counting is looked at.
    Api().glDrawElements = RecordDrawElements;
    const Case cases[] = {{0, 7, 2}, {1, 2, 0}, {2, 6, 2}, {3, 5, 2}, {4, 3, 2}, {5, 3, 3}};
    for (const Case& c : cases)
    {
        Device().ResetFrameStats();
        const DrawBufferRangeGLES range = {c.topology == 2 ? 0 : c.topology, 0, c.count, 0, 0, 3, 1};
        DrawBufferRangeGLES counted = range;
        counted.topology = c.topology;
        Device().DrawBuffers(m_Indices, &stream, 1, &counted, 1, m_Declaration, *m_Outputs.inputBindings);
        EXPECT_EQ(Device().GetFrameStats().Backend().primitives, c.primitives) << c.topology;
    }
}

TEST_F(GfxDeviceGLESDrawTest, WithoutADeclarationNothingIsDrawnOrCounted)
{
    BindProgram();
    Device().ResetFrameStats();
    const VertexStreamSourceGLES stream = {m_Vertices, 12};
    const DrawBufferRangeGLES range = {0, 0, 3, 0, 0, 3, 1};
    Device().DrawBuffers(m_Indices, &stream, 1, &range, 1, nullptr, *m_Outputs.inputBindings);
    EXPECT_EQ(Device().GetFrameStats().Backend().drawCalls, 0);
    EXPECT_EQ(Device().GetFrameStats().Backend().primitives, 0);
}

TEST_F(GfxDeviceGLESDrawTest, WithoutBaseVertexAttributesMoveByTheBaseVertex)
{
    GraphicsCaps& caps = GetGraphicsCaps();
    const bool hadBaseVertex = caps.gles.hasBaseVertex;
    caps.gles.hasBaseVertex = false;
    BindProgram();
    Api().glVertexAttribPointer = RecordVertexAttribPointer;
    Api().glDrawElements = RecordDrawElements;
    gAttributeOffsets.clear();
    const VertexStreamSourceGLES stream = {m_Vertices, 12};
    const DrawBufferRangeGLES ranges[] = {{0, 0, 3, 0, 0, 3, 1}, {0, 0, 3, 100, 0, 3, 1}};
    Device().DrawBuffers(m_Indices, &stream, 1, ranges, 2, m_Declaration, *m_Outputs.inputBindings);
    caps.gles.hasBaseVertex = hadBaseVertex;
    EXPECT_EQ(gAttributeOffsets, (std::vector<GLint>{0, 1200}));
}

TEST_F(GfxDeviceGLESDrawTest, TheSameVectorTwiceReachesGLOnce)
{
    Api().glUniform4fv = RecordUniform4fv;
    gUniform4Calls = 0;
    BindProgram();
    BindProgram();
    EXPECT_EQ(gUniform4Calls, 1);
}

TEST_F(GfxDeviceGLESDrawTest, StreamedBuffersMapAndStaticOnesDoNotWhenMappingExists)
{
    if (!Api().Caps().gles.hasMapBufferRange)
        GTEST_SKIP() << "no buffer mapping on this context";
    EXPECT_EQ(Device().BeginBufferWrite(m_Vertices, 0, 12), nullptr);
    VertexBuffer* streamed = Device().CreateVertexBuffer();
    Device().UpdateBuffer(streamed, 2, 12, 36, nullptr, 0);
    void* write = Device().BeginBufferWrite(streamed, 0, 0);
    ASSERT_NE(write, nullptr);
    std::memset(write, 0, 36);
    Device().EndBufferWrite(streamed, 36);
    Device().DeleteBuffer(streamed);
}
