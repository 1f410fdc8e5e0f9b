/*
 * Builds GLSL programs on a live OpenGL ES context and compares the reflected parameters with the
 * driver's own answers or with values worked out from the shader text. The constructor of
 * GlslGpuProgramGLES does the work: it compiles, links and fills the GpuProgramOutputs passed to
 * it, which the tests then read. The first two tests call free functions on text and need no
 * device. Most others take their device from the fixture, while the storage buffer and image tests
 * install the shell with API 4 and tear down their own device.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "Runtime/GraphicsDevice/GLES/GLSLParametersGLES.h"
#include "Runtime/GraphicsDevice/GLES/GlslGpuProgramGLES.h"
#include "Runtime/GraphicsDevice/GLES/Tests/GLESDeviceTestShell.h"
#include "Runtime/GraphicsDevice/VertexInputBindings.h"
#include "Runtime/ShaderProperties/FastPropertyName.h"
#include "Runtime/ShaderProperties/GraphicsCaps.h"
#include "Runtime/ShaderProperties/GraphicsDeviceQueries.h"
#include "Tests/Support/LogCapture.h"

namespace
{
// One text holds both stages, and the VERTEX and FRAGMENT defines select one of them for each
// compile. _Color is declared outside both blocks, so the stages share it; the vertex stage
// multiplies it by 0.0 to refer to it without moving the position.
const char kTwoSamplerProgram[] =
    "#version 300 es\n"
    "uniform vec4 _Color;\n"
    "#ifdef VERTEX\n"
    "in vec4 in_POSITION0;\n"
    "in vec2 in_TEXCOORD0;\n"
    "uniform mat4 glstate_matrix_mvp;\n"
    "out vec2 uv;\n"
    "void main() { uv = in_TEXCOORD0; gl_Position = glstate_matrix_mvp * in_POSITION0 + _Color * 0.0; }\n"
    "#endif\n"
    "#ifdef FRAGMENT\n"
    "uniform sampler2D _MainTex;\n"
    "uniform sampler2D _DetailTex;\n"
    "in vec2 uv;\n"
    "out vec4 fragColor;\n"
    "void main() { fragColor = _Color * texture(_MainTex, uv) * texture(_DetailTex, uv); }\n"
    "#endif\n";

// Turns a name into the index that the reflected bindings carry, so the tests compare integers and
// not strings.
int32_t PropertyID(const char* name) { return FastPropertyName(name).index; }
}  // namespace

TEST(GlslProgramText, LeadingDirectivesSplitBeforeTheFirstStatement)
{
    std::string head = "unchanged";
    std::string rest = "unchanged";
    // An empty text returns without writing head, so a caller cannot count on it being cleared.
    SplitLeadingDirectives("", head, rest);
    EXPECT_EQ(head, "unchanged");
    // The blanks before the first directive stay in the head, and the cut falls at the start of
    // the precision line, so head and rest joined give the input again.
    SplitLeadingDirectives("  #version 300 es\n#extension A : enable\nprecision highp float;\n", head, rest);
    EXPECT_EQ(head, "  #version 300 es\n#extension A : enable\n");
    EXPECT_EQ(rest, "precision highp float;\n");
    // Without a closing newline the whole text still counts as a directive. rest held the
    // precision line from the call before, so the empty result shows that it is overwritten.
    SplitLeadingDirectives("#define X 1", head, rest);
    EXPECT_EQ(head, "#define X 1");
    EXPECT_EQ(rest, "");
}

TEST(GlslProgramText, FixedGLSLNamesBecomeEngineBuiltins)
{
    struct Case
    {
        const char* uniform;
        const char* property;
    };
    // For lights the array index moves to the end of the property name, so element 2's position
    // becomes orvex_LightPosition2. Indexes 0 to 3 are known and 4 gives null. The hlslcc_zcmp_
    // prefix is dropped to leave the texture's name, and an ordinary property such as _Color gives
    // null, meaning that it is no builtin.
    const Case cases[] = {
        {"_glesLightSource[2].position", "orvex_LightPosition2"},
        {"_glesLightSource[0].diffuse", "orvex_LightColor0"},
        {"_glesLightSource[3].atten", "orvex_LightAtten3"},
        {"_glesLightModel.ambient", "glstate_lightmodel_ambient"},
        {"hlslcc_zcmp_ShadowMap", "_ShadowMap"},
        {"_glesLightSource[4].position", nullptr},
        {"_Color", nullptr},
    };
    for (const Case& c : cases)
    {
        const char* found = LookupBuiltinUniformName(c.uniform);
        if (c.property == nullptr)
            EXPECT_EQ(found, nullptr) << c.uniform;
        else
            EXPECT_STREQ(found, c.property) << c.uniform;
    }
}

TEST_F(GfxDeviceGLESTest, ACombinedProgramReflectsItsPropertiesMatricesAndSamplerUnits)
{
    GpuProgramOutputs outputs;
    UsedPropertyList used;
    // The list belongs to the caller and must be attached before the program is built, because it
    // is filled during construction.
    outputs.usedProperties = &used;
    outputs.shaderName = "Test/TwoSamplers";
    // The length leaves out the terminating zero that sizeof counts.
    GlslGpuProgramGLES program(Api(), kTwoSamplerProgram, sizeof(kTwoSamplerProgram) - 1, outputs);
    ASSERT_TRUE(program.IsSupported());
    // The parameter set is created by the constructor, so it has to be checked before the
    // reference below is taken.
    ASSERT_NE(outputs.parameters, nullptr);
    const GpuProgramParameterSet& parameters = *outputs.parameters;

    // The plain property, as a four-component value at its uniform location.
    ASSERT_EQ(parameters.GetValueParams().size(), 1u);
    const GpuValueBinding& color = parameters.GetValueParams()[0];
    EXPECT_EQ(color.propertyID, PropertyID("_Color"));
    EXPECT_EQ(color.columns, 4);
    EXPECT_EQ(color.index, Api().glGetUniformLocation(program.GetProgramName(), "_Color"));

    // The MVP matrix takes the first per-object matrix slot, at its location; the others stay unused.
    const BuiltinMatrixBinding* matrices = parameters.GetBuiltinMatrixBindings();
    EXPECT_EQ(matrices[0].offset, Api().glGetUniformLocation(program.GetProgramName(), "glstate_matrix_mvp"));
    // glGetUniformLocation gives -1 for a name it does not find, so the equality above would also
    // hold if both sides had missed the matrix.
    EXPECT_GE(matrices[0].offset, 0);
    for (int slot = 1; slot < kBuiltinInstanceMatrixParamCount; ++slot)
        EXPECT_LT(matrices[slot].offset, 0) << slot;

    // Sampler units follow the order in which the driver reports the samplers.
    std::vector<int32_t> driverOrder;
    GLint count = 0;
    Api().glGetProgramiv(program.GetProgramName(), GL_ACTIVE_UNIFORMS, &count);
    // OpenGL leaves the order of active uniforms to the driver, so the expected order is asked for
    // at run time and not written down as _MainTex, _DetailTex.
    for (GLint i = 0; i < count; ++i)
    {
        char name[64] = {};
        GLint size = 0;
        GLenum type = 0;
        Api().glGetActiveUniform(program.GetProgramName(), static_cast<GLuint>(i), sizeof(name), nullptr, &size, &type,
                                 name);
        // The list of active uniforms also holds _Color and the matrix; the type test leaves just
        // the two samplers.
        if (type == GL_SAMPLER_2D)
            driverOrder.push_back(PropertyID(name));
    }
    // Both sizes are asserted first because the loop indexes both lists with 0 and 1.
    ASSERT_EQ(parameters.GetTextureParams().size(), 2u);
    ASSERT_EQ(driverOrder.size(), 2u);
    for (int unit = 0; unit < 2; ++unit)
    {
        EXPECT_EQ(parameters.GetTextureParams()[unit].unit, unit);
        EXPECT_EQ(parameters.GetTextureParams()[unit].propertyID, driverOrder[unit]);
        EXPECT_EQ(parameters.GetTextureParams()[unit].dimension, 2);
    }
    // Plain names the program reads; the built-in matrix is the device's own.
    EXPECT_EQ(used.size(), 3u);

    // Position and the first texture coordinate are bound by their cross-compiled names.
    ASSERT_NE(outputs.inputBindings, nullptr);
    EXPECT_EQ(outputs.inputBindings->channelOfSlot[0], 0);
    EXPECT_EQ(outputs.inputBindings->channelOfSlot[4], 3);
    // The mask has one bit per bound slot: bit 0 for the position and bit 4 for the texture
    // coordinate, 1 + 16 = 17. No other slot may be set.
    EXPECT_EQ(outputs.inputBindings->boundSlots, (1u << 0) | (1u << 4));
}

TEST_F(GfxDeviceGLESTest, MoreTexturesThanUnitsMarksTheProgramUnsupported)
{
    // This is a reference to the global caps, so the lowered limit is seen by the program's
    // constructor and by everything else until it is put back.
    GraphicsCaps& caps = GetGraphicsCaps();
    const int32_t units = caps.maxTextureImageUnits;
    // The program uses two samplers, one more than this limit.
    caps.maxTextureImageUnits = 1;
    LogCapture log;
    GpuProgramOutputs outputs;
    outputs.shaderName = "Test/TwoSamplers";
    GlslGpuProgramGLES program(Api(), kTwoSamplerProgram, sizeof(kTwoSamplerProgram) - 1, outputs);
    // Restored right after the constructor and before the first check, so that a failing assertion
    // cannot leave later tests with a limit of 1.
    caps.maxTextureImageUnits = units;
    EXPECT_FALSE(program.IsSupported());
    // Going over the limit only turns off the supported flag: the program is still linked, keeps
    // its GL name and lists both textures.
    EXPECT_NE(program.GetProgramName(), 0u);
    ASSERT_NE(outputs.parameters, nullptr);
    EXPECT_EQ(outputs.parameters->GetTextureParams().size(), 2u);
    EXPECT_NE(log.ConsoleText().find(
                  "Warning: Shader 'Test/TwoSamplers' exceeds the number of texture image units, marking as unsupported.\n"),
              std::string::npos);
}

TEST_F(GfxDeviceGLESTest, AFailedCompileLeavesTheProgramUnsupportedWithTheNote)
{
    // The capture has to exist before the program is built, since the constructor writes the
    // message.
    LogCapture log;
    // undefinedThing is not declared anywhere, so the vertex stage cannot compile.
    const char text[] = "#ifdef VERTEX\nvoid main() { gl_Position = undefinedThing; }\n#endif\n"
                        "#ifdef FRAGMENT\nvoid main() {}\n#endif\n";
    // No shader name is set here, so the note prints its placeholder in place of a name.
    GpuProgramOutputs outputs;
    GlslGpuProgramGLES program(Api(), text, sizeof(text) - 1, outputs);
    EXPECT_FALSE(program.IsSupported());
    // Unlike a program with too many textures, one that failed to compile has no GL program behind
    // it.
    EXPECT_EQ(program.GetProgramName(), 0u);
    EXPECT_NE(log.ConsoleText().find("Note: Creation of internal variant of shader '<unknown>' failed.\n"),
              std::string::npos);
}

TEST_F(GfxDeviceGLESTest, AnEmptyTextBuildsNothingAndStaysSupported)
{
    GpuProgramOutputs outputs;
    GlslGpuProgramGLES program(Api(), "", 0, outputs);
    // Being supported does not prove that a GL program exists: with no text the flag stays true
    // while the name is 0. Code that needs a program to bind has to look at the name too.
    EXPECT_TRUE(program.IsSupported());
    EXPECT_EQ(program.GetProgramName(), 0u);
}

TEST_F(GfxDeviceGLESTest, ArraysGetAHeaderAndOneParameterPerElement)
{
    // gl_VertexID makes the array indexes known only at run time, so the compiler cannot reduce
    // the arrays to a few fixed elements. _Offsets lives in a std140 block and _Colors outside any
    // block, which covers both ways of reflecting an array.
    const char text[] =
        "#version 300 es\n"
        "layout(std140) uniform PerDraw { vec4 _Offsets[3]; };\n"
        "uniform vec4 _Colors[12];\n"
        "#ifdef VERTEX\n"
        "in vec4 in_POSITION0;\n"
        "void main() { gl_Position = in_POSITION0 + _Offsets[gl_VertexID % 3] + _Colors[gl_VertexID % 12]; }\n"
        "#endif\n"
        "#ifdef FRAGMENT\n"
        "out vec4 fragColor;\n"
        "void main() { fragColor = vec4(1.0); }\n"
        "#endif\n";
    if (!Api().Caps().gles.hasUniformBuffers)
        GTEST_SKIP() << "no uniform buffers on this context";
    GpuProgramOutputs outputs;
    GlslGpuProgramGLES program(Api(), text, sizeof(text) - 1, outputs);
    ASSERT_TRUE(program.IsSupported());
    const GpuProgramParameterSet& parameters = *outputs.parameters;

    // Plain uniforms: a header under the base name with no columns, then _Colors0 to _Colors11.
    const GLuint name = program.GetProgramName();
    int elements = 0;
    bool header = false;
    for (const GpuValueBinding& value : parameters.GetValueParams())
    {
        // The header carries the bare array name and is not an element, so it is checked for zero
        // columns and left out of the count.
        if (value.propertyID == PropertyID("_Colors"))
        {
            header = true;
            EXPECT_EQ(value.columns, 0);
            continue;
        }
        for (int i = 0; i < 12; ++i)
        {
            // Element 7, for example, is reflected as _Colors7, while the driver knows it as
            // _Colors[7]; the next check ties the two spellings to one location.
            if (value.propertyID != PropertyID(("_Colors" + std::to_string(i)).c_str()))
                continue;
            ++elements;
            EXPECT_EQ(value.index, Api().glGetUniformLocation(name, ("_Colors[" + std::to_string(i) + "]").c_str()));
            EXPECT_EQ(value.columns, 4);
        }
    }
    // The column check sits inside the loop and would not run at all if the header were missing,
    // so its presence is checked separately.
    EXPECT_TRUE(header);
    EXPECT_EQ(elements, 12);

    // Inside the block, element i sits 16 bytes further than element 0.
    ASSERT_EQ(parameters.GetConstantBlocks().size(), 1u);
    const GpuConstantBlock& block = parameters.GetConstantBlocks()[0];
    EXPECT_EQ(block.propertyID, PropertyID("PerDraw"));
    // std140 gives each vec4 array element 16 bytes, and 3 * 16 = 48.
    EXPECT_EQ(block.size, 48);
    EXPECT_EQ(block.bindIndex, 0);
    // Starts at -1 so that a member that was not found cannot pass for the valid offset 0.
    int32_t offsets[3] = {-1, -1, -1};
    // For a block member the index is a byte offset into the block, not a uniform location as it
    // is for the plain values above.
    for (const GpuValueBinding& value : block.members)
        for (int i = 0; i < 3; ++i)
            if (value.propertyID == PropertyID(("_Offsets" + std::to_string(i)).c_str()))
                offsets[i] = value.index;
    EXPECT_EQ(offsets[0], 0);
    EXPECT_EQ(offsets[1], 16);
    EXPECT_EQ(offsets[2], 32);
    // The block is registered with the device as a constant buffer of its size.
    EXPECT_GE(Device().GetConstantBuffers().Find(PropertyID("PerDraw"), -1, 48), 0);
}

// Storage buffers need OpenGL ES 3.1: the shell answers API 4 for it.
TEST(GlslProgramStorage, AStorageBufferCarriesTheCounterNamedAfterIt)
{
    if (!GLESDeviceTestShell::Available())
        GTEST_SKIP() << "no OpenGL ES through surfaceless EGL";
    // The shell has to be installed before the device is created, so that its API answer is in
    // place by then.
    GLESDeviceTestShell::Install(4);
    GfxDevice* device = CreateGfxDeviceGLES(11);
    ASSERT_NE(device, nullptr);
    ApiLayerGLES& api = static_cast<GfxDeviceGLES*>(device)->GetApi();
    // Answers with the same 11 that the device was created with, and is set back to null before
    // the device goes.
    SetCurrentRendererQuery([] { return 11; });
    const char text[] =
        "#version 310 es\n"
        "#ifdef VERTEX\n"
        "in vec4 in_POSITION0;\n"
        "void main() { gl_Position = in_POSITION0; }\n"
        "#endif\n"
        "#ifdef FRAGMENT\n"
        "layout(std430, binding = 2) buffer _Data { uint values[]; };\n"
        "layout(binding = 1, offset = 4) uniform atomic_uint _Data_counter;\n"
        "out vec4 fragColor;\n"
        "void main() { values[atomicCounterIncrement(_Data_counter)] = 1u; fragColor = vec4(1.0); }\n"
        "#endif\n";
    // Kept in a local because it is needed again after the device is destroyed. GTEST_SKIP returns
    // from the test, so skipping at this point would jump over the teardown.
    const bool compute = api.Caps().hasComputeShaders;
    if (compute)
    {
        // The program is local to this block, so its destructor runs while the device and its
        // context still exist.
        GpuProgramOutputs outputs;
        GlslGpuProgramGLES program(api, text, sizeof(text) - 1, outputs);
        ASSERT_TRUE(program.IsSupported());
        const dynamic_array<GpuBufferBinding>& buffers = outputs.parameters->GetBufferParams();
        ASSERT_EQ(buffers.size(), 3u);  // bindings 0 and 1 are gaps
        EXPECT_EQ(buffers[0].propertyID, -1);
        // The list is indexed by binding: binding 2 lands at index 2, which makes the size 3, and
        // the unused places before it have property -1.
        EXPECT_EQ(buffers[2].propertyID, PropertyID("_Data"));
        EXPECT_EQ(buffers[2].binding, 2);
        // The counter is matched to the buffer through its name, _Data followed by _counter.
        // Binding 1 and offset 4 come from the counter's own layout and have nothing to do with
        // the buffer's binding 2.
        EXPECT_EQ(buffers[2].counterBinding, 1);
        EXPECT_EQ(buffers[2].counterOffset, 4);
    }
    SetCurrentRendererQuery(nullptr);
    DestroyTestDevice(device);
    GLESDeviceTestShell::Uninstall();
    if (!compute)
        GTEST_SKIP() << "no storage buffers on this context";
}

// Images of the three kinds are random-write textures at the unit the shader declared; a
// sampler beside them keeps its own unit.
TEST(GlslProgramImages, ImageUniformsBecomeRandomWriteTexturesAtTheirDeclaredUnits)
{
    if (!GLESDeviceTestShell::Available())
        GTEST_SKIP() << "no OpenGL ES through surfaceless EGL";
    GLESDeviceTestShell::Install(4);
    GfxDevice* device = CreateGfxDeviceGLES(11);
    ASSERT_NE(device, nullptr);
    ApiLayerGLES& api = static_cast<GfxDeviceGLES*>(device)->GetApi();
    // The units 2, 0 and 3 are out of order and leave a gap, so numbering the images by
    // declaration would not give them. GLSL ES lets an image be both read and written only in the
    // single-channel 32-bit formats, so the rgba8 one is writeonly.
    const char text[] =
        "#version 310 es\n"
        "#ifdef VERTEX\n"
        "in vec4 in_POSITION0;\n"
        "void main() { gl_Position = in_POSITION0; }\n"
        "#endif\n"
        "#ifdef FRAGMENT\n"
        "precision highp float;\n"
        "layout(rgba8, binding = 2) writeonly uniform highp image2D _Result;\n"
        "layout(r32ui, binding = 0) uniform highp uimage2D _Counts;\n"
        "layout(r32i, binding = 3) uniform highp iimage2D _Signed;\n"
        "uniform sampler2D _MainTex;\n"
        "out vec4 fragColor;\n"
        "void main() {\n"
        "  ivec2 p = ivec2(gl_FragCoord.xy);\n"
        "  imageStore(_Result, p, texture(_MainTex, vec2(0.5)));\n"
        "  imageStore(_Counts, p, imageLoad(_Counts, p) + uvec4(1u));\n"
        "  imageStore(_Signed, p, imageLoad(_Signed, p) + ivec4(1));\n"
        "  fragColor = vec4(1.0);\n"
        "}\n"
        "#endif\n";
    const bool compute = api.Caps().hasComputeShaders;
    if (compute)
    {
        GpuProgramOutputs outputs;
        GlslGpuProgramGLES program(api, text, sizeof(text) - 1, outputs);
        ASSERT_TRUE(program.IsSupported());
        std::vector<std::pair<int32_t, int32_t>> images;
        for (const GpuRandomWriteTextureBinding& image : outputs.parameters->GetRandomWriteTextureParams())
            images.emplace_back(image.propertyID, image.unit);
        // Sorting by unit makes the comparison independent of the order in which the images were
        // reflected.
        std::sort(images.begin(), images.end(),
                  [](const auto& a, const auto& b) { return a.second < b.second; });
        // Unit 1 has no entry: unlike the storage buffer list, this one holds only images that
        // exist and is not padded for gaps.
        const std::vector<std::pair<int32_t, int32_t>> expected = {
            {PropertyID("_Counts"), 0}, {PropertyID("_Result"), 2}, {PropertyID("_Signed"), 3}};
        EXPECT_EQ(images, expected);
        // Exactly one entry also shows that the images were not listed as sampled textures as
        // well.
        ASSERT_EQ(outputs.parameters->GetTextureParams().size(), 1u);
        EXPECT_EQ(outputs.parameters->GetTextureParams()[0].propertyID, PropertyID("_MainTex"));
    }
    DestroyTestDevice(device);
    GLESDeviceTestShell::Uninstall();
    if (!compute)
        GTEST_SKIP() << "no images on this context";
}
