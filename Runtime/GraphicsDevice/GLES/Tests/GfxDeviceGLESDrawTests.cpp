/*
 * Draws small shapes with the GLES device and checks the results in three ways: pixels read back
 * from the target, the device's frame counters, and the arguments that arrive at GL. The fixture
 * builds a red program, its serialized parameter values and one triangle, and a test binds the
 * program before it draws. Tests that look at GL calls overwrite entries of the function table
 * from Api() with recorders or a no-op, which write to globals in this file. Those globals outlive
 * a test, so a test clears the one it uses before drawing.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "Runtime/GraphicsDevice/DrawBuffersTypes.h"
#include "Runtime/GraphicsDevice/GLES/DrawBufferGLES.h"
#include "Runtime/GraphicsDevice/GLES/GlslGpuProgramGLES.h"
#include "Runtime/GraphicsDevice/GLES/Tests/FramePNG.h"
#include "Runtime/GraphicsDevice/GLES/Tests/GLESDeviceTestShell.h"
#include "Runtime/GraphicsDevice/GLES/Tests/VertexColorDrawing.h"
#include "Runtime/GraphicsDevice/ParameterValueStream.h"
#include "Runtime/GraphicsDevice/VertexChannelLayout.h"
#include "Runtime/ShaderProperties/FastPropertyName.h"
#include "Runtime/ShaderProperties/GraphicsCaps.h"
#include "Runtime/ShaderProperties/ShaderPropertySheet.h"

namespace
{
// One source serves both stages, chosen by the VERTEX and FRAGMENT defines. _Color is the only
// vec4 uniform, which the upload-counting test depends on.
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

// Global because a GL entry point is a plain function pointer and has no room for a reference to
// the fixture.
std::vector<GLint> gAttributeOffsets;
void RecordVertexAttribPointer(GLuint, GLint, GLenum, GLboolean, GLsizei, const void* pointer)
{
    // With a vertex buffer bound, GL reads the pointer argument as a byte offset into that buffer,
    // so the cast gives back the offset the device computed.
    gAttributeOffsets.push_back(static_cast<GLint>(reinterpret_cast<uintptr_t>(pointer)));
}
void SkipDrawElements(GLenum, GLsizei, GLenum, const void*) {}

// What one attribute was pointed with; integer means glVertexAttribIPointer.
struct AttributePointer
{
    GLuint location;
    GLint components;
    GLenum type;
    bool normalized;
    bool integer;
    // Memberwise equality lets EXPECT_EQ compare whole vectors of records, so a missing, extra or
    // reordered attribute call fails as well as a wrong value.
    bool operator==(const AttributePointer&) const = default;
};
std::vector<AttributePointer> gAttributePointers;
void RecordPointedAttribute(GLuint location, GLint components, GLenum type, GLboolean normalized, GLsizei,
                            const void*)
{
    // Leaves out the position, which is at location 0 and is not what the format cases compare.
    if (location != 0)
        gAttributePointers.push_back({location, components, type, normalized == GL_TRUE, false});
}
void RecordIntegerAttributePointer(GLuint location, GLint components, GLenum type, GLsizei, const void*)
{
    // Needs no filter for location 0: the position is a float channel and goes through the other
    // entry point. The fixed false stands for normalization, which the integer call has no
    // argument for.
    gAttributePointers.push_back({location, components, type, false, true});
}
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
        // A skip or fatal failure in the base SetUp returns only from that function, so it has to
        // be checked here before Device() and Api() are used.
        if (IsSkipped() || HasFatalFailure())
            return;
        // The length leaves out the terminating zero of the literal. The constructor fills
        // m_Outputs, whose parameters and inputBindings are dereferenced from here on.
        m_Program = new GlslGpuProgramGLES(Api(), kSolidColorProgram, sizeof(kSolidColorProgram) - 1, m_Outputs);
        ASSERT_TRUE(m_Program->IsSupported());

        ShaderPropertySheet sheet(kMemShader);
        sheet.SetVector(FastPropertyName("_Color"), Vector4f(1.0f, 0.0f, 0.0f, 1.0f), false);
        // Serializes red from the sheet into m_Stream. Later binds replay this stream, so changing
        // the sheet after this point would not alter the colour.
        WriteParameterValues(*m_Outputs.parameters, &sheet, nullptr, Device().GetBuiltinParamValues(), m_Stream, 0,
                             nullptr, nullptr);

        // Clockwise in clip space, the front face of this back end.
        const float positions[] = {-0.5f, -0.5f, 0.0f, 0.0f, 0.5f, 0.0f, 0.5f, -0.5f, 0.0f};
        m_Vertices = Device().CreateVertexBuffer();
        // Three vertices of three floats: a stride of 12 bytes and 36 bytes in total.
        Device().UpdateBuffer(m_Vertices, 0, 12, sizeof(positions), positions, 0);
        const uint16_t indices[] = {0, 1, 2};
        m_Indices = Device().CreateIndexBuffer();
        Device().UpdateBuffer(m_Indices, 0, 0, sizeof(indices), indices, 0);
        VertexChannelLayout layout = {};
        // Stream 0, byte offset 0, three floats, matching the 12-byte stride of the vertex buffer.
        layout.channels[kVertexChannelPosition] = {0, 0, kVertexFormatFloat, 3};
        m_Declaration = Device().GetVertexDeclaration(layout);
    }
    void TearDown() override
    {
        // GoogleTest runs TearDown even after SetUp skipped or failed, so there may be no device
        // to release anything through. The base TearDown comes last because the deletions still
        // need the device.
        if (m_Device != nullptr)
        {
            Device().DeleteBuffer(m_Vertices);
            Device().DeleteBuffer(m_Indices);
            Device().DestroyGpuProgram(m_Program);
        }
        GfxDeviceGLESTest::TearDown();
    }

    void BindProgram() { BindTestProgram(Device(), m_Program, m_Outputs, m_Stream); }

    // A frame cleared to blue with identity matrices over the whole target and the red program
    // bound; taken through the base interface like the engine does.
    void BeginBlueFrame(GfxDevice& device)
    {
        // The triangle's positions are already in clip space, so identity matrices leave them
        // unchanged and the tests can work out which pixels it covers.
        device.BeginFrame();
        device.SetViewport({0, 0, GLESDeviceTestShell::Width(), GLESDeviceTestShell::Height()});
        device.SetWorldMatrix(Matrix4x4f());
        device.SetViewMatrix(Matrix4x4f());
        device.SetProjectionMatrix(Matrix4x4f());
        device.Clear(kGfxClearColor | kGfxClearDepth, ColorRGBAf{0.0f, 0.0f, 1.0f, 1.0f}, 1.0f, 0);
        BindProgram();
    }

    GpuProgramOutputs m_Outputs;
    GlslGpuProgramGLES* m_Program = nullptr;
    dynamic_array<uint8_t> m_Stream{kMemTempAlloc};
    VertexBuffer* m_Vertices = nullptr;
    IndexBuffer* m_Indices = nullptr;
    VertexDeclaration* m_Declaration = nullptr;
};

TEST_F(GfxDeviceGLESDrawTest, ASolidColourTriangleIsDrawnAndCounted)
{
    const int width = GLESDeviceTestShell::Width();
    const int height = GLESDeviceTestShell::Height();
    BeginBlueFrame(Device());
    // Reset after the clear and the bind, so that the counters checked below belong to the single
    // draw.
    Device().ResetFrameStats();
    const VertexStreamSource stream = {m_Vertices, 12, 0};
    // Topology 0 with three indices from byte 0, base vertex 0 and three vertices.
    const DrawBuffersRange range = {0, 0, 3, 0, 0, 3, 1};
    Device().DrawBuffers(m_Indices, &stream, 1, &range, 1, m_Declaration, *m_Outputs.inputBindings);

    // Four bytes per pixel. The cast comes first so that the product is computed in size_t and not
    // in int.
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4);
    // Read back before EndFrame, while the frame just drawn is still the current one.
    ASSERT_TRUE(Device().CaptureScreenshot(0, 0, width, height, pixels.data()));
    WritePNG("GfxDeviceGLESSolidTriangle.png", pixels, width, height);
    Device().EndFrame();

    // PixelAt packs red into the highest byte and alpha into the lowest. At the centre's height
    // the triangle spans x from -0.25 to 0.25 in clip space, so the centre is red, while the
    // corners lie outside it and keep the blue clear colour.
    EXPECT_EQ(PixelAt(pixels, width, width / 2, height / 2), 0xFF0000FFu);
    EXPECT_EQ(PixelAt(pixels, width, 0, 0), 0x0000FFFFu);
    EXPECT_EQ(PixelAt(pixels, width, width - 1, height - 1), 0x0000FFFFu);
    // Read after EndFrame, so this also relies on the backend counters surviving the end of the
    // frame.
    const GfxDeviceStats::BackendCounters& stats = Device().GetFrameStats().Backend();
    EXPECT_EQ(stats.drawCalls, 1);
    EXPECT_EQ(stats.drawnRanges, 1);
    EXPECT_EQ(stats.primitives, 1);
    EXPECT_EQ(stats.vertices, 3);
}

// The engine draws through the base device interface (immediate mode, mesh drawing, batching);
// the GLES device must answer it, not only its own signatures.
TEST_F(GfxDeviceGLESDrawTest, ImmediateGeometryThroughTheBaseInterfaceReachesThePixels)
{
    const int width = GLESDeviceTestShell::Width();
    const int height = GLESDeviceTestShell::Height();
    GfxDevice& device = Device();
    BeginBlueFrame(device);
    // Topology 0 again; the three vertices repeat the fixture's triangle in the same winding, but
    // no vertex or index buffer is passed.
    device.ImmediateBegin(0, m_Outputs.inputBindings);
    device.ImmediateVertex(-0.5f, -0.5f, 0.0f);
    device.ImmediateVertex(0.0f, 0.5f, 0.0f);
    device.ImmediateVertex(0.5f, -0.5f, 0.0f);
    device.ImmediateEnd();

    std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4);
    ASSERT_TRUE(device.CaptureScreenshot(0, 0, width, height, pixels.data()));
    device.EndFrame();
    EXPECT_EQ(PixelAt(pixels, width, width / 2, height / 2), 0xFF0000FFu);
    EXPECT_EQ(PixelAt(pixels, width, 0, height - 1), 0x0000FFFFu);
}

// A full-screen quad behind one padding vertex: the stream offset skips the padding and the
// range's first byte (of the fourth index) picks the lower-right triangle only.
TEST_F(GfxDeviceGLESDrawTest, BaseDrawBuffersHonoursStreamOffsetAndFirstByte)
{
    const int width = GLESDeviceTestShell::Width();
    const int height = GLESDeviceTestShell::Height();
    // Five vertices of 12 bytes. The first, at 9, 9, 9, is the padding; if the offset were
    // ignored, index 0 would pick it and the triangle would change shape.
    const float positions[] = {9.0f,  9.0f, 9.0f,  -1.0f, -1.0f, 0.0f, -1.0f, 1.0f,
                               0.0f,  1.0f, 1.0f,  0.0f,  1.0f,  -1.0f, 0.0f};
    VertexBuffer* quad = Device().CreateVertexBuffer();
    Device().UpdateBuffer(quad, 0, 12, sizeof(positions), positions, 0);
    const uint16_t indices[] = {0, 1, 2, 0, 2, 3};
    IndexBuffer* quadIndices = Device().CreateIndexBuffer();
    Device().UpdateBuffer(quadIndices, 0, 0, sizeof(indices), indices, 0);

    GfxDevice& device = Device();
    BeginBlueFrame(device);
    VertexChannelLayout layout = {};
    layout.channels[kVertexChannelPosition] = {0, 0, kVertexFormatFloat, 3};
    VertexDeclaration* declaration = device.GetVertexDeclaration(layout);
    // Stride 12 and offset 12: index 0 now means the second vertex in the buffer, the lower-left
    // corner.
    const VertexStreamSource stream = {quad, 12, 12};
    // Byte 6 divided by 2 bytes per index is index 3, so the draw reads 0, 2, 3: lower left, upper
    // right, lower right. Read as an index number instead, 6 would lie past the end of the six
    // indices.
    const DrawBuffersRange range = {0, 6, 3, 0, 0, 4, 0};
    device.DrawBuffers(quadIndices, &stream, 1, &range, 1, declaration, *m_Outputs.inputBindings);

    std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4);
    ASSERT_TRUE(device.CaptureScreenshot(0, 0, width, height, pixels.data()));
    device.EndFrame();
    Device().DeleteBuffer(quad);
    Device().DeleteBuffer(quadIndices);
    // Row 0 of the capture is the bottom one, so (width - 8, 8) is near the lower-right corner and
    // inside the triangle. The opposite point belongs to the half that was not drawn and stays
    // blue.
    EXPECT_EQ(PixelAt(pixels, width, width - 8, 8), 0xFF0000FFu);
    EXPECT_EQ(PixelAt(pixels, width, 8, height - 8), 0x0000FFFFu);
}

TEST_F(GfxDeviceGLESDrawTest, PrimitiveCountsFollowTheTopology)
{
    BindProgram();
    const VertexStreamSource stream = {m_Vertices, 12, 0};
    // Pairs an index count with the number of primitives expected. Seven indices of topology 0
    // give 7 / 3 = 2 triangles with the last index left over, two of topology 1 give none, and
    // three of topology 5 give three.
    struct Case
    {
        int32_t topology;
        uint32_t count;
        int32_t primitives;
    };
    // Draws are replaced by a no-op: only the counting is looked at.
    Api().glDrawElements = SkipDrawElements;
    // Topologies outside the six known ones (from damaged mesh data) are neither drawn nor counted.
    const Case cases[] = {{0, 7, 2}, {1, 2, 0}, {2, 6, 2}, {3, 5, 2}, {4, 3, 2}, {5, 3, 3}, {6, 3, 0}, {-1, 3, 0}};
    for (const Case& c : cases)
    {
        // The counters add up across draws, so each case starts from zero.
        Device().ResetFrameStats();
        const DrawBuffersRange range = {c.topology == 2 ? 0 : c.topology, 0, c.count, 0, 0, 3, 1};
        DrawBuffersRange counted = range;
        counted.topology = c.topology;
        Device().DrawBuffers(m_Indices, &stream, 1, &counted, 1, m_Declaration, *m_Outputs.inputBindings);
        EXPECT_EQ(Device().GetFrameStats().Backend().primitives, c.primitives) << c.topology;
    }
}

TEST_F(GfxDeviceGLESDrawTest, WithoutADeclarationNothingIsDrawnOrCounted)
{
    BindProgram();
    Device().ResetFrameStats();
    const VertexStreamSource stream = {m_Vertices, 12, 0};
    const DrawBuffersRange range = {0, 0, 3, 0, 0, 3, 1};
    // The program, buffers and range are the ones that draw elsewhere; the null declaration alone
    // must stop the draw before it is counted.
    Device().DrawBuffers(m_Indices, &stream, 1, &range, 1, nullptr, *m_Outputs.inputBindings);
    EXPECT_EQ(Device().GetFrameStats().Backend().drawCalls, 0);
    EXPECT_EQ(Device().GetFrameStats().Backend().primitives, 0);
}

TEST_F(GfxDeviceGLESDrawTest, WithoutBaseVertexAttributesMoveByTheBaseVertex)
{
    GraphicsCaps& caps = GetGraphicsCaps();
    // The capabilities are reached through a global accessor, so the old value is kept and put
    // back after the draw for the tests that follow.
    const bool hadBaseVertex = caps.gles.hasBaseVertex;
    caps.gles.hasBaseVertex = false;
    BindProgram();
    Api().glVertexAttribPointer = RecordVertexAttribPointer;
    Api().glDrawElements = SkipDrawElements;
    gAttributeOffsets.clear();
    const VertexStreamSource stream = {m_Vertices, 12, 0};
    // The two ranges differ only in their base vertex, 0 and 100.
    const DrawBuffersRange ranges[] = {{0, 0, 3, 0, 0, 3, 1}, {0, 0, 3, 100, 0, 3, 1}};
    Device().DrawBuffers(m_Indices, &stream, 1, ranges, 2, m_Declaration, *m_Outputs.inputBindings);
    caps.gles.hasBaseVertex = hadBaseVertex;
    // Without base-vertex draws the device has to shift the attribute pointer itself: 100 vertices
    // of 12 bytes give offset 1200. The second range must therefore point the attribute again
    // although the buffer is the same.
    EXPECT_EQ(gAttributeOffsets, (std::vector<GLint>{0, 1200}));
}

// The colour channel fed to the colour input (location 1) or the first texture-coordinate input
// (location 3) in each format a layout can carry. Position, at location 0, is left out of the
// record: the state cache points it only once.
TEST_F(GfxDeviceGLESDrawTest, ChannelFormatsPickTheAttributeTypeAndPath)
{
    struct Case
    {
        uint8_t format;
        uint8_t dimension;
        // An input number, not a GL location: input 4 is expected at location 3.
        int input;
        std::vector<AttributePointer> expected;
    };
    // A colour of dimension 1 is one packed value that GL sees as four normalized bytes. Signed
    // bytes stay unnormalized floats to the shader, and only the integer format takes the integer
    // entry point.
    const Case cases[] = {
        {kVertexFormatColor, 1, 1, {{1, 4, GL_UNSIGNED_BYTE, true, false}}},
        {kVertexFormatFloat16, 2, 4, {{3, 2, GL_HALF_FLOAT, false, false}}},
        {kVertexFormatByte, 4, 4, {{3, 4, GL_BYTE, false, false}}},
        {kVertexFormatInteger, 2, 4, {{3, 2, GL_UNSIGNED_INT, false, true}}},
        // Outside the format table or beyond four components GL has nothing to point at.
        {kVertexFormatCount, 2, 4, {}},
        {kVertexFormatFloat, 5, 4, {}},
    };
    Api().glVertexAttribPointer = RecordPointedAttribute;
    Api().glVertexAttribIPointer = RecordIntegerAttributePointer;
    Api().glDrawElements = SkipDrawElements;
    BindProgram();
    for (const Case& c : cases)
    {
        VertexChannelLayout layout = {};
        layout.channels[kVertexChannelPosition] = {0, 0, kVertexFormatFloat, 3};
        // Starts at byte 12, right behind the three position floats.
        layout.channels[kVertexChannelColor] = {0, 12, c.format, c.dimension};
        VertexInputBindings bindings;
        bindings.Bind(kVertexChannelPosition, 0);
        bindings.Bind(kVertexChannelColor, c.input);
        gAttributePointers.clear();
        // A stride of 28 leaves 16 bytes behind the position, enough for four 4-byte components.
        // No vertex is fetched, because glDrawElements is a no-op here.
        const VertexStreamSource stream = {m_Vertices, 28, 0};
        const DrawBuffersRange range = {0, 0, 3, 0, 0, 3, 1};
        Device().DrawBuffers(m_Indices, &stream, 1, &range, 1, Device().GetVertexDeclaration(layout), bindings);
        EXPECT_EQ(gAttributePointers, c.expected) << int(c.format) << " " << int(c.dimension);
    }
}

TEST_F(GfxDeviceGLESDrawTest, TheSameVectorTwiceReachesGLOnce)
{
    // Installed before the first bind so that its upload is counted too. The second bind replays
    // the same stream, and its unchanged vector must be filtered out before GL.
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
    // The fixture created m_Vertices with mode 0, the static kind, for which a null pointer tells
    // the caller that it cannot be written through a mapping.
    EXPECT_EQ(Device().BeginBufferWrite(m_Vertices, 0, 12), nullptr);
    VertexBuffer* streamed = Device().CreateVertexBuffer();
    // Mode 2 makes the buffer a streamed one. The null data only gives it its size of 36 bytes;
    // the contents come from the mapping.
    Device().UpdateBuffer(streamed, 2, 12, 36, nullptr, 0);
    // A size of 0 asks for the whole buffer, which is why all 36 bytes can be written below.
    // EndBufferWrite is then told how many were written.
    void* write = Device().BeginBufferWrite(streamed, 0, 0);
    ASSERT_NE(write, nullptr);
    std::memset(write, 0, 36);
    Device().EndBufferWrite(streamed, 36);
    Device().DeleteBuffer(streamed);
}

// A per-object constant with a built-in name that changes between two draws of one bound
// program reaches the second draw through the per-draw sheet alone.
TEST_F(GfxDeviceGLESDrawTest, APerDrawSheetOverridesABuiltinValueOfTheBoundProgram)
{
    static const char kBuiltinColorProgram[] =
        "#version 300 es\n"
        "uniform vec4 orvex_SHAr;\n"
        "#ifdef VERTEX\n"
        "in vec4 in_POSITION0;\n"
        "uniform mat4 glstate_matrix_mvp;\n"
        "void main() { gl_Position = glstate_matrix_mvp * in_POSITION0; }\n"
        "#endif\n"
        "#ifdef FRAGMENT\n"
        "out vec4 fragColor;\n"
        "void main() { fragColor = orvex_SHAr; }\n"
        "#endif\n";
    const int width = GLESDeviceTestShell::Width();
    const int height = GLESDeviceTestShell::Height();
    GpuProgramOutputs outputs;
    GlslGpuProgramGLES* program =
        new GlslGpuProgramGLES(Api(), kBuiltinColorProgram, sizeof(kBuiltinColorProgram) - 1, outputs);
    ASSERT_TRUE(program->IsSupported());
    const FastPropertyName shName("orvex_SHAr");
    // BuiltinIndex is used as an index into the device's built-in values just below, so the name
    // must be a built-in one first.
    ASSERT_TRUE(shName.IsBuiltin());
    Device().GetBuiltinParamValues().SetVector(shName.BuiltinIndex(), Vector4f(1.0f, 0.0f, 0.0f, 1.0f));
    dynamic_array<uint8_t> stream(kMemTempAlloc);
    // No property sheet is passed, so the red written into the stream comes from the built-in
    // values.
    WriteParameterValues(*outputs.parameters, nullptr, nullptr, Device().GetBuiltinParamValues(), stream, 0, nullptr,
                         nullptr);

    BeginBlueFrame(Device());
    // Replaces the fixture's program, which BeginBlueFrame has just bound.
    BindTestProgram(Device(), program, outputs, stream);
    const VertexStreamSource source = {m_Vertices, 12, 0};
    const DrawBuffersRange range = {0, 0, 3, 0, 0, 3, 1};
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4);
    Device().DrawBuffers(m_Indices, &source, 1, &range, 1, m_Declaration, *outputs.inputBindings);
    ASSERT_TRUE(Device().CaptureScreenshot(0, 0, width, height, pixels.data()));
    EXPECT_EQ(PixelAt(pixels, width, width / 2, height / 2), 0xFF0000FFu);

    ShaderPropertySheet perDraw(kMemShader);
    perDraw.SetVector(shName, Vector4f(0.0f, 1.0f, 0.0f, 1.0f), false);
    // Neither the program nor its stream is bound again, and the built-in value stays red, so
    // green can reach the second draw only through this sheet.
    Device().SetShaderPropertiesCopied(perDraw);
    Device().DrawBuffers(m_Indices, &source, 1, &range, 1, m_Declaration, *outputs.inputBindings);
    ASSERT_TRUE(Device().CaptureScreenshot(0, 0, width, height, pixels.data()));
    Device().EndFrame();
    EXPECT_EQ(PixelAt(pixels, width, width / 2, height / 2), 0x00FF00FFu);
    Device().DestroyGpuProgram(program);
}
