/*
 * Draws a two-texel texture over the whole target and reads one row of pixels to find out which
 * sampler object was in force. SetUp registers the texture, builds the program with its parameter
 * stream, and fills the quad's buffers; the first test then binds program and texture for each
 * case before DrawRow sets the remaining state and draws. The second test needs no drawing and
 * asks GL which sampler each unit holds. TearDown must release these objects while the device and
 * the texture ID map still exist.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Runtime/GraphicsDevice/DrawBuffersTypes.h"
#include "Runtime/GraphicsDevice/GLES/DrawBufferGLES.h"
#include "Runtime/GraphicsDevice/GLES/Tests/GLESDeviceTestShell.h"
#include "Runtime/GraphicsDevice/ParameterValueStream.h"
#include "Runtime/GraphicsDevice/GLES/TextureRecordGLES.h"
#include "Runtime/GraphicsDevice/TextureIDMap.h"
#include "Runtime/GraphicsDevice/VertexChannelLayout.h"
#include "Runtime/ShaderProperties/GraphicsCaps.h"
#include "Runtime/ShaderProperties/ShaderPropertySheet.h"

namespace
{
// One source holds both stages, chosen by the VERTEX and FRAGMENT defines. The position doubles as
// texture coordinate: -1 to 1 becomes 0 to 1, so the left edge samples u = 0.
const char kTexturedProgram[] =
    "#version 300 es\n"
    "#ifdef VERTEX\n"
    "in vec4 in_POSITION0;\n"
    "uniform mat4 glstate_matrix_mvp;\n"
    "out vec2 uv;\n"
    "void main() { gl_Position = glstate_matrix_mvp * in_POSITION0; uv = in_POSITION0.xy * 0.5 + 0.5; }\n"
    "#endif\n"
    "#ifdef FRAGMENT\n"
    "precision mediump float;\n"
    "uniform sampler2D _MainTex;\n"
    "in vec2 uv;\n"
    "out vec4 fragColor;\n"
    "void main() { fragColor = texture(_MainTex, uv); }\n"
    "#endif\n";

// Links the registered GL texture to the binding used by SetTextures and to the deletion in
// TearDown.
constexpr int32_t kTextureID = 70;
constexpr int32_t kTarget2D = 2;

// GL_SAMPLER_BINDING is read for the active unit, so that unit is selected first. This goes
// straight to GL and stays in force after the return.
GLint SamplerOnUnit(int unit)
{
    glActiveTexture(GL_TEXTURE0 + unit);
    GLint sampler = 0;
    glGetIntegerv(GL_SAMPLER_BINDING, &sampler);
    return sampler;
}
}  // namespace

// An ES 3.1 device (built-in samplers need it) drawing a screen-covering quad that samples a
// two-texel texture, red then blue, whose own sampling is point-filtered.
class GfxDeviceGLESTextureTest : public GfxDeviceGLESTest
{
protected:
    // Overrides the fixture's choice, so it has to be known before the base SetUp makes the
    // device.
    int32_t ShellApi() const override { return 4; }
    void SetUp() override
    {
        GfxDeviceGLESTest::SetUp();
        // A skip or fatal failure in the base SetUp returns from that function alone; without this
        // check the code below would use a device that may not exist.
        if (IsSkipped() || HasFatalFailure())
            return;
        if (!Api().Caps().hasComputeShaders)
            GTEST_SKIP() << "sampler objects are bound only where compute shaders are";
        // The map has to exist before the texture is registered. TearDown also takes its presence
        // as the sign that this part of SetUp was reached.
        CreateTextureIDMap();
        m_Texture = Api().CreateTexture(2, 3, 1, 2, 1, 1);
        const uint8_t texels[] = {255, 0, 0, 255, 0, 0, 255, 255};
        Api().UploadTextureLevel(m_Texture, 2, -1, 3, 0, 2, 1, 1, sizeof(texels), texels);
        RegisterGLTextureGLES(kTextureID, m_Texture, 2);

        // The program fills m_Outputs, whose parameters and input bindings are used below and in
        // DrawRow. The length leaves out the string's terminating zero.
        m_Program = new GlslGpuProgramGLES(Api(), kTexturedProgram, sizeof(kTexturedProgram) - 1, m_Outputs);
        ASSERT_TRUE(m_Program->IsSupported());
        ShaderPropertySheet sheet(kMemShader);
        // Written once; BindTestProgram gets the same stream for each case.
        WriteParameterValues(*m_Outputs.parameters, &sheet, nullptr, Device().GetBuiltinParamValues(), m_Stream, 0,
                             nullptr, nullptr);
        // The four corners of clip space, three floats or 12 bytes each. The shader's vec4 gets w
        // = 1 from GL. The indices split the quad into two triangles along the diagonal from
        // corner 0 to corner 2.
        const float positions[] = {-1.0f, -1.0f, 0.0f, -1.0f, 1.0f, 0.0f, 1.0f, 1.0f, 0.0f, 1.0f, -1.0f, 0.0f};
        m_Vertices = Device().CreateVertexBuffer();
        Device().UpdateBuffer(m_Vertices, 0, 12, sizeof(positions), positions, 0);
        const uint16_t indices[] = {0, 1, 2, 0, 2, 3};
        m_Indices = Device().CreateIndexBuffer();
        Device().UpdateBuffer(m_Indices, 0, 0, sizeof(indices), indices, 0);
        VertexChannelLayout layout = {};
        layout.channels[kVertexChannelPosition] = {0, 0, kVertexFormatFloat, 3};
        m_Declaration = Device().GetVertexDeclaration(layout);
    }
    void TearDown() override
    {
        // Runs after a skipped SetUp as well, when there is nothing to release. Otherwise the
        // texture is deleted before the map that finds it by ID, and the device goes last, in the
        // base class.
        if (m_Device != nullptr && HasTextureIDMap())
        {
            Device().DeleteBuffer(m_Vertices);
            Device().DeleteBuffer(m_Indices);
            Device().DestroyGpuProgram(m_Program);
            Device().DeleteTexture(kTextureID);
            ForgetAllTextureRecordsGLES();
            DestroyTextureIDMap();
        }
        GfxDeviceGLESTest::TearDown();
    }

    // The quad's pixels of the middle row.
    std::vector<uint8_t> DrawRow()
    {
        const int width = GLESDeviceTestShell::Width();
        const int height = GLESDeviceTestShell::Height();
        Device().SetViewport({0, 0, width, height});
        // With identity matrices the corners stay clip coordinates and the quad covers the
        // viewport exactly.
        Device().SetWorldMatrix(Matrix4x4f());
        Device().SetViewMatrix(Matrix4x4f());
        Device().SetProjectionMatrix(Matrix4x4f());
        // Culling is off, so neither the quad's winding nor the front face setting can hide it.
        RasterStateDescription noCulling;
        noCulling.cullMode = 0;
        Device().SetRasterState(Device().CreateRasterState(noCulling));
        const VertexStreamSource stream = {m_Vertices, 12, 0};
        // Six indices over four vertices.
        const DrawBuffersRange range = {0, 0, 6, 0, 0, 4, 1};
        Device().DrawBuffers(m_Indices, &stream, 1, &range, 1, m_Declaration, *m_Outputs.inputBindings);
        std::vector<uint8_t> row(static_cast<size_t>(width) * 4);
        EXPECT_TRUE(Device().CaptureScreenshot(0, height / 2, width, 1, row.data()));
        return row;
    }

    GLuint m_Texture = 0;
    // Filled by the program's constructor and read again for each draw, so it must live as long as
    // the program is used.
    GpuProgramOutputs m_Outputs;
    GlslGpuProgramGLES* m_Program = nullptr;
    dynamic_array<uint8_t> m_Stream{kMemTempAlloc};
    VertexBuffer* m_Vertices = nullptr;
    IndexBuffer* m_Indices = nullptr;
    VertexDeclaration* m_Declaration = nullptr;
};

// Column 31 of 64 lies just left of the boundary between the two texels, column 0 at the left
// edge, where a repeating filter reaches the blue texel across the wrap.
TEST_F(GfxDeviceGLESTextureTest, ADrawSamplesWithTheSamplerOfItsBinding)
{
    struct Case
    {
        const char* name;
        int32_t samplerSlot;  // 4: bound by SetTextures after a bilinear built-in sampler
        bool edgeMixed;
        bool middleMixed;
    };
    // The centre of column 31 is at 31.5 / 64 x 2 = 0.98 texels, between the texel centres 0.5 and
    // 1.5, so bilinear filtering takes about 48% blue. Column 0 is at 0.016 texels, left of the
    // first centre: clamping leaves it red, repeating mixes in the same 48% from the blue texel.
    const Case cases[] = {
        {"point clamp", 0, false, false},
        {"bilinear clamp", 1, false, true},
        {"bilinear repeat", 3, true, true},
        {"the texture's own point sampling", 4, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        BindTestProgram(Device(), m_Program, m_Outputs, m_Stream);
        // The bilinear sampler is bound first so that SetTextures has something to replace. If it
        // stayed on the unit, column 31 would come out mixed.
        if (c.samplerSlot == 4)
        {
            Device().BindTextureToUnit(m_Texture, kTarget2D, 0, 1);
            const GfxTextureBinding binding = {0, 0, kTextureID};
            Device().SetTextures(0, 1, &binding);
        }
        else
            Device().BindTextureToUnit(m_Texture, kTarget2D, 0, c.samplerSlot);
        const std::vector<uint8_t> row = DrawRow();
        // Half of 255 is about 128; the wide range allows for the limited precision of the filter
        // weights.
        const auto isMixed = [&row](int x) {
            const uint8_t* p = row.data() + x * 4;
            return p[0] > 100 && p[0] < 160 && p[2] > 100 && p[2] < 160;
        };
        const auto isRed = [&row](int x) {
            const uint8_t* p = row.data() + x * 4;
            return p[0] == 255 && p[2] == 0;
        };
        EXPECT_TRUE(c.edgeMixed ? isMixed(0) : isRed(0));
        EXPECT_TRUE(c.middleMixed ? isMixed(31) : isRed(31));
    }
}

TEST_F(GfxDeviceGLESTextureTest, EachBuiltinSamplerIsMadeOnceAndShared)
{
    // Two units ask for the same slot, so one sampler object must serve both.
    Device().BindTextureToUnit(m_Texture, kTarget2D, 1, 3);
    Device().BindTextureToUnit(m_Texture, kTarget2D, 2, 3);
    const GLint sampler = SamplerOnUnit(1);
    ASSERT_NE(sampler, 0);
    EXPECT_EQ(SamplerOnUnit(2), sampler);
    GLint filter = 0;
    GLint wrap = 0;
    glGetSamplerParameteriv(sampler, GL_TEXTURE_MIN_FILTER, &filter);
    glGetSamplerParameteriv(sampler, GL_TEXTURE_WRAP_S, &wrap);
    EXPECT_EQ(filter, GL_LINEAR);
    EXPECT_EQ(wrap, GL_REPEAT);
    // Samplers are made on first use: slot 3 was asked for, so slots 0 to 2 are still zero, which
    // the OR checks in one go.
    const uint32_t* samplers = Device().GetState().builtinSamplers;
    EXPECT_EQ(samplers[0] | samplers[1] | samplers[2], 0u);

    // Slot 0 on unit 2 swaps in the point-clamp sampler; the texture stays bound.
    Device().BindTextureToUnit(m_Texture, kTarget2D, 2, 0);
    const GLint pointClamp = SamplerOnUnit(2);
    EXPECT_NE(pointClamp, sampler);
    glGetSamplerParameteriv(pointClamp, GL_TEXTURE_MIN_FILTER, &filter);
    glGetSamplerParameteriv(pointClamp, GL_TEXTURE_WRAP_S, &wrap);
    EXPECT_EQ(filter, GL_NEAREST);
    EXPECT_EQ(wrap, GL_CLAMP_TO_EDGE);
    // One past the highest bound unit, 2. A bit mask of units 1 and 2 would be 6.
    EXPECT_EQ(Device().GetState().unitsInUse, 3u);
}
