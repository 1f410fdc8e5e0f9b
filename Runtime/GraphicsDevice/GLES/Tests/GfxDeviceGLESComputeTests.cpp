/*
 * Runs small compute shaders through the device on an ES 3.1 context and checks buffers, images,
 * atomic counters, uniforms, constant buffers and resource reflection. Most tests follow one path:
 * compile a program, create and bind a buffer, dispatch, then read the buffer back and compare it
 * with values worked out from the shader. Where the number of GL calls matters, an entry in the
 * API layer is replaced by a plain function that records into a global and forwards to the real
 * one. The last test counts fragments of a draw instead of using a dispatch.
 */
#include <algorithm>
#include <cstring>
#include <string>

#include "Runtime/GraphicsDevice/GLES/ComputeBufferGLES.h"
#include "Runtime/GraphicsDevice/GLES/GlslGpuProgramGLES.h"
#include "Runtime/GraphicsDevice/GLES/Tests/GLESSurfaceTestFixture.h"
#include "Runtime/GraphicsDevice/ParameterValueStream.h"
#include "Runtime/GraphicsDevice/TextureImageServices.h"
#include "Runtime/ShaderProperties/FastPropertyName.h"

namespace
{
// Each group runs four invocations, so n groups fill 4n values, and value i is 3i + 1.
const char kWriteBuffer[] =
    "#version 310 es\n"
    "layout(local_size_x = 4) in;\n"
    "layout(std430, binding = 0) buffer Values { uint values[]; };\n"
    "void main() { values[gl_GlobalInvocationID.x] = gl_GlobalInvocationID.x * 3u + 1u; }\n";

// Writes a gradient: red from x, green from y, blue 1.
const char kWriteImage[] =
    "#version 310 es\n"
    "layout(local_size_x = 1, local_size_y = 1) in;\n"
    "layout(rgba8, binding = 0) writeonly uniform highp image2D target;\n"
    "void main() {\n"
    "  ivec2 p = ivec2(gl_GlobalInvocationID.xy);\n"
    "  imageStore(target, p, vec4(float(p.x) / 15.0, float(p.y) / 15.0, 1.0, 1.0));\n"
    "}\n";

// With one invocation per group, the number of groups dispatched is exactly what the counter
// gains.
const char kCount[] =
    "#version 310 es\n"
    "layout(local_size_x = 1) in;\n"
    "layout(binding = 0, offset = 0) uniform atomic_uint counter;\n"
    "void main() { atomicCounterIncrement(counter); }\n";

// Compiles, but a compute program needs a fixed work-group size to link.
const char kNoGroupSize[] =
    "#version 310 es\n"
    "layout(std430, binding = 0) buffer Values { uint values[]; };\n"
    "void main() { values[0] = 1u; }\n";

// Only the last array element is read, so the result is right only if the upload reached all the
// way to weights[3].
const char kUniform[] =
    "#version 310 es\n"
    "layout(local_size_x = 1) in;\n"
    "uniform vec4 weights[4];\n"
    "layout(std430, binding = 0) buffer Values { vec4 values[]; };\n"
    "void main() { values[0] = weights[3]; }\n";

// In std140 layout, scale lies at byte 0 and offset at byte 16, so the block takes 32 bytes. Its
// binding point is 1, which the tests have to name when they update the buffers.
const char kConstants[] =
    "#version 310 es\n"
    "layout(local_size_x = 1) in;\n"
    "layout(std140, binding = 1) uniform Constants { vec4 scale; vec4 offset; };\n"
    "layout(std430, binding = 0) buffer Values { vec4 values[]; };\n"
    "void main() { values[0] = scale * 2.0 + offset; }\n";

// GL entry points are plain function pointers and cannot carry state, so the recorder keeps its
// list and the real function in globals. SetUp empties the list for each test.
std::vector<GLbitfield> gBarriers;
PFNGLMEMORYBARRIERPROC gRealBarrier = nullptr;
void RecordBarrier(GLbitfield bits)
{
    gBarriers.push_back(bits);
    gRealBarrier(bits);
}

int gUniformCalls = 0;
PFNGLPROGRAMUNIFORM4FVPROC gRealUniform4 = nullptr;
// Counts the call and still performs it, so that the uniform's value can be checked afterwards as
// well.
void CountUniform4(GLuint program, GLint location, GLsizei count, const GLfloat* values)
{
    ++gUniformCalls;
    gRealUniform4(program, location, count, values);
}

constexpr int32_t kImageID = 50;
// Reports a colour format for the one image under test and -1 for any other texture ID.
int32_t ImageColorFormat(int32_t textureID) { return textureID == kImageID ? 0 : -1; }
constexpr int32_t kNoBinding = 0x7FFFFFFF;
// The offset fills the upper 32 bits and the binding the lower: offset 1024 with binding 0 gives
// 0x40000000000. The binding must not be negative, as its sign extension would overwrite the
// offset.
int64_t CounterInfo(int32_t binding, uint32_t offset) { return (static_cast<int64_t>(offset) << 32) | binding; }
}  // namespace

// A device on an ES 3.1 context (the shell answering 4), where compute shaders exist.
class GfxDeviceGLESComputeTest : public GfxDeviceGLESSurfaceTest
{
protected:
    int32_t ShellApi() const override { return 4; }
    void SetUp() override
    {
        GfxDeviceGLESSurfaceTest::SetUp();
        // A skip in the base SetUp does not end this one, and Api() would dereference a null
        // device.
        if (IsSkipped() || HasFatalFailure())
            return;
        if (!Api().Caps().hasComputeShaders)
            GTEST_SKIP() << "no compute shaders";
        gBarriers.clear();
        // The real function has to be saved before the entry is replaced, or the recorder would
        // end up calling itself.
        gRealBarrier = Api().glMemoryBarrier;
        Api().glMemoryBarrier = RecordBarrier;
    }
    void TearDown() override
    {
        // Programs go before the base TearDown destroys the device. The list may hold nulls from
        // failed creations, which DestroyComputeProgram accepts.
        for (ComputeProgram*& program : m_Programs)
            if (m_Device != nullptr)
                Device().DestroyComputeProgram(program);
        // Removes the services a test may have installed, so that they do not reach the next test.
        SetTextureImageServices(nullptr);
        GfxDeviceGLESSurfaceTest::TearDown();
    }
    ComputeProgram* Program(const char* source) { return Program(source, std::strlen(source)); }
    ComputeProgram* Program(const char* code, size_t codeSize)
    {
        ComputeProgram* program = Device().CreateComputeProgram(reinterpret_cast<const uint8_t*>(code), codeSize);
        // The result is recorded even when it is null. A test must not destroy a program it got
        // from here: only its own pointer would become null, and TearDown would destroy the one in
        // the list again.
        m_Programs.push_back(program);
        return program;
    }
    std::vector<uint32_t> Values(int32_t bufferID, size_t count)
    {
        // The filler is none of the values the tests expect, so elements that the read leaves
        // unwritten cannot pass for results.
        std::vector<uint32_t> values(count, 0xDEADu);
        Device().GetComputeBufferData(bufferID, values.data(), count * 4);
        return values;
    }
    std::vector<ComputeProgram*> m_Programs;
};

TEST_F(GfxDeviceGLESComputeTest, ADispatchWritesABufferThatIsReadBack)
{
    ComputeProgram* program = Program(kWriteBuffer);
    ASSERT_NE(program, nullptr);
    Device().CreateComputeBuffer(1, 8, 4, 0);
    Device().BindComputeBuffer(1, 0, -1, false, true, true);
    // Two groups of four invocations cover the eight elements exactly, with values from 1 to 22.
    Device().DispatchComputeProgram(program, 2, 1, 1);
    const std::vector<uint32_t> values = Values(1, 8);
    for (uint32_t i = 0; i < 8; ++i)
        EXPECT_EQ(values[i], i * 3 + 1) << i;
    Device().DestroyComputeBuffer(1);
}

// The image read by both draws was written once: one texture-fetch barrier, before the first.
TEST_F(GfxDeviceGLESComputeTest, AnImageWrittenByADispatchAndSampledByTwoDrawsCostsOneBarrier)
{
    // Starts from the current services and replaces only the colour format lookup, leaving the
    // rest as they were.
    TextureImageServices services = GetTextureImageServices();
    services.renderTextureColorFormat = ImageColorFormat;
    SetTextureImageServices(&services);
    ASSERT_TRUE(Api().Caps().supportsRandomWriteOnRenderTextureFormat[0]);
    Color(kImageID, kRenderFormatARGB32);
    ComputeProgram* program = Program(kWriteImage);
    ASSERT_NE(program, nullptr);
    const ComputeResources::RandomWrite image{0, kImageID, static_cast<int32_t>(0x80000000u), -1};
    ComputeResources resources;
    resources.randomWriteCount = 1;
    resources.randomWrites = &image;
    Device().UpdateComputeResources(resources);
    Device().DispatchComputeProgram(program, kSize, kSize, 1);
    // The dispatch itself issues no barrier. It is put off until something reads the image, when
    // it is known which kind of access needs it.
    EXPECT_TRUE(gBarriers.empty());

    RenderSurfaceGLES* target = Color(51, kRenderFormatARGB32);
    const GfxTextureBinding sampled{0, 0, kImageID};
    // The second pass samples the same image with no write in between, so it must find the barrier
    // already done.
    for (int draw = 0; draw < 2; ++draw)
    {
        Target(target);
        Device().SetTextures(0, 1, &sampled);
        Device().BeforeDrawCall();
        const float whole[4] = {0.0f, 0.0f, 1.0f, 1.0f};
        Device().BlitTexture(kImageID, whole);
    }
    // Has to be an ASSERT, as the next line reads the first entry.
    ASSERT_EQ(gBarriers.size(), 1u);
    EXPECT_EQ(gBarriers[0], static_cast<GLbitfield>(GL_TEXTURE_FETCH_BARRIER_BIT));

    // The second surface is still the current target, so this reads what the draws produced, not
    // the image itself.
    const std::vector<uint8_t> drawn = Read(kSize, kSize);
    WritePNG("GLESComputeImage.png", drawn, kSize, kSize);
    // The shader stores x / 15, which is 17x in eight bits. Pixel (5, 10) therefore reads 85, 170,
    // 255, 255, or 0x55AAFFFF.
    for (int y = 0; y < kSize; y += 5)
        for (int x = 0; x < kSize; x += 5)
            EXPECT_EQ(Texel(drawn, kSize, x, y),
                      (uint32_t(x * 17) << 24) | (uint32_t(y * 17) << 16) | 0xFFFFu) << x << ", " << y;
}

// Both buffers count in slot 0 of the shared counter buffer in turn; each keeps its own count.
TEST_F(GfxDeviceGLESComputeTest, TwoBuffersSharingACounterSlotKeepBothCounts)
{
    ComputeProgram* program = Program(kCount);
    ASSERT_NE(program, nullptr);
    Device().CreateComputeBuffer(1, 4, 4, 2);
    Device().CreateComputeBuffer(2, 4, 4, 2);
    Device().CreateComputeBuffer(3, 2, 4, 0);
    Device().BindComputeBuffer(1, kNoBinding, CounterInfo(0, 0), true, true, true);
    Device().DispatchComputeProgram(program, 5, 1, 1);
    Device().BindComputeBuffer(2, kNoBinding, CounterInfo(0, 0), true, true, true);
    Device().DispatchComputeProgram(program, 3, 1, 1);
    // Passing false here lets buffer 1 carry on from its 5 although buffer 2 has used the slot in
    // the meantime: two more groups make 7.
    Device().BindComputeBuffer(1, kNoBinding, CounterInfo(0, 0), false, true, true);
    Device().DispatchComputeProgram(program, 2, 1, 1);

    // The last argument is a byte offset, so the two counts land in elements 0 and 1 of buffer 3.
    Device().CopyComputeBufferCount(1, 3, 0);
    Device().CopyComputeBufferCount(2, 3, 4);
    const std::vector<uint32_t> counts = Values(3, 2);
    EXPECT_EQ(counts[0], 7u);
    EXPECT_EQ(counts[1], 3u);
    for (int32_t id : {1, 2, 3})
        Device().DestroyComputeBuffer(id);
}

TEST_F(GfxDeviceGLESComputeTest, CounterOffsetsOutsideTheSharedBufferOrUnalignedBindNoCounter)
{
    Device().CreateComputeBuffer(1, 4, 4, 2);
    // Each offset breaks one rule only: 1024 is a multiple of 4 but beyond the range, and 2 is
    // within it but unaligned.
    for (uint32_t offset : {1024u, 2u})
    {
        m_Log.Clear();
        Device().BindComputeBuffer(1, kNoBinding, CounterInfo(0, offset), true, true, true);
        EXPECT_TRUE(m_Log.Contains(
            "Compute buffer counter offset " + std::to_string(offset) +
                " is outside the counter buffer or not a multiple of 4",
            kLogTypeWarning));
        // Starting from -1 makes sure that the 0 below came from GL and not from a query that
        // failed.
        GLint bound = -1;
        Api().glGetIntegerv(GL_ATOMIC_COUNTER_BUFFER_BINDING, &bound);
        EXPECT_EQ(bound, 0);
    }
    Device().DestroyComputeBuffer(1);
}

TEST_F(GfxDeviceGLESComputeTest, UniformsWithTooManyValuesWarnAndWithTooFewAreRefused)
{
    ComputeProgram* program = Program(kUniform);
    ASSERT_NE(program, nullptr);
    ComputeUniform weights;
    // The location is looked up in the linked program, because the shader does not fix one for a
    // plain uniform.
    weights.location = Api().glGetUniformLocation(static_cast<ComputeProgramGLES*>(program)->program, "weights");
    weights.arraySize = 4;
    weights.rows = 4;
    gUniformCalls = 0;
    gRealUniform4 = Api().glProgramUniform4fv;
    Api().glProgramUniform4fv = CountUniform4;
    // Elements 12 to 15 are weights[3], which the shader copies out. The 99s lie past the 16
    // floats of the array and must not turn up anywhere.
    const float values[20] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 7, 8, 9, 10, 99, 99, 99, 99};
    // The size is given in bytes while the messages count floats: 80 bytes are 20 elements,
    // against 4 * 4 = 16 expected.
    Device().SetComputeUniform(program, weights, sizeof(values), values);
    EXPECT_TRUE(m_Log.Contains("ComputeShader: Trying to set uniform with 20 elements whereas only 16 were expected. "
                               "The excess data is being discarded.",
                               kLogTypeWarning));
    EXPECT_EQ(gUniformCalls, 1);

    // 48 bytes are 12 floats, four short. The call count must stay at 1, which shows that nothing
    // was uploaded, not even in part.
    Device().SetComputeUniform(program, weights, 12 * sizeof(float), values);
    EXPECT_TRUE(m_Log.Contains("ComputeShader: Trying to set uniform with 12 elements whereas 16 were expected. Could "
                               "not set uniform.",
                               kLogTypeError));
    EXPECT_EQ(gUniformCalls, 1);
    Api().glProgramUniform4fv = gRealUniform4;

    Device().CreateComputeBuffer(1, 1, 16, 0);
    Device().BindComputeBuffer(1, 0, -1, false, true, true);
    Device().DispatchComputeProgram(program, 1, 1, 1);
    float read[4] = {};
    Device().GetComputeBufferData(1, read, sizeof(read));
    // 7 and 10 show that the first upload delivered its first 16 floats and that the refused one
    // left them alone.
    EXPECT_EQ(read[0], 7.0f);
    EXPECT_EQ(read[3], 10.0f);
    Device().DestroyComputeBuffer(1);
}

TEST_F(GfxDeviceGLESComputeTest, RandomWriteSlotsOutsideZeroToSevenWarnAndChangeNothing)
{
    // The two values just outside the valid range at either end.
    for (int32_t slot : {8, -1})
    {
        m_Log.Clear();
        Device().SetRandomWriteTargetTexture(slot, kImageID);
        EXPECT_TRUE(m_Log.Contains("Random write target index out of bounds", kLogTypeWarning)) << slot;
        Device().SetRandomWriteTargetBuffer(slot, 1);
        // One warning comes from the texture call and one from the buffer call; the log is cleared
        // for each slot, so the count does not add up across the loop.
        EXPECT_EQ(m_Log.CountOf("Random write target index out of bounds"), 2u) << slot;
    }
    EXPECT_FALSE(Device().HasActiveRandomWriteTarget());
    // No buffer with this ID is created in this test: naming it in a slot is enough to make the
    // slot count as active.
    Device().SetRandomWriteTargetBuffer(3, 1);
    EXPECT_TRUE(Device().HasActiveRandomWriteTarget());
    Device().ClearRandomWriteTargets();
    EXPECT_FALSE(Device().HasActiveRandomWriteTarget());
}

TEST_F(GfxDeviceGLESComputeTest, AProgramThatDoesNotLinkIsRefusedWithItsMessage)
{
    EXPECT_EQ(Program(kNoGroupSize), nullptr);
    EXPECT_TRUE(m_Log.Contains("ERROR: Unable to link compute shader!", kLogTypeError));
}

TEST_F(GfxDeviceGLESComputeTest, ConstantBuffersUploadWhenDirtyAndBindAtTheirPoints)
{
    ComputeProgram* program = Program(kConstants);
    ASSERT_NE(program, nullptr);
    const uint32_t sizes[1] = {32};
    ComputeConstantBufferHandle handles[1] = {};
    Device().CreateComputeConstantBuffers(1, sizes, handles);
    ASSERT_NE(handles[0], ComputeConstantBufferHandle{0});
    const float constants[8] = {1, 2, 3, 4, 0.5f, 0.25f, 0, -1};
    const uint32_t offsets[1] = {0};
    // Point 1 is the binding of the Constants block; at another point the shader would not see the
    // data.
    const int32_t points[1] = {1};
    Device().UpdateComputeConstantBuffers(1, handles, 1, sizeof(constants), reinterpret_cast<const uint8_t*>(constants), sizes, offsets,
                                          points);
    Device().CreateComputeBuffer(1, 1, 16, 0);
    Device().BindComputeBuffer(1, 0, -1, false, true, true);
    Device().DispatchComputeProgram(program, 1, 1, 1);
    float read[4] = {};
    Device().GetComputeBufferData(1, read, sizeof(read));
    // The shader computes scale * 2 + offset: 1 * 2 + 0.5 = 2.5, 2 * 2 + 0.25 = 4.25, 3 * 2 + 0 =
    // 6 and 4 * 2 - 1 = 7.
    EXPECT_EQ(read[0], 2.5f);
    EXPECT_EQ(read[1], 4.25f);
    EXPECT_EQ(read[2], 6.0f);
    EXPECT_EQ(read[3], 7.0f);

    // Not dirty: the block keeps its values.
    const float other[8] = {};
    // The third argument is the dirty mask, one bit per buffer. With 0 nothing is uploaded; had
    // the zeros gone through, the next dispatch would give 0 instead of 7.
    Device().UpdateComputeConstantBuffers(1, handles, 0, sizeof(other), reinterpret_cast<const uint8_t*>(other), sizes, offsets, points);
    Device().DispatchComputeProgram(program, 1, 1, 1);
    Device().GetComputeBufferData(1, read, sizeof(read));
    EXPECT_EQ(read[3], 7.0f);
    Device().DestroyComputeConstantBuffers(1, handles);
    EXPECT_EQ(handles[0], ComputeConstantBufferHandle{0});
    Device().DestroyComputeBuffer(1);
}

// The code is taken at its given size: what follows it in memory is not read, and a program
// destroyed through its reference leaves the caller's pointer null.
TEST_F(GfxDeviceGLESComputeTest, CodeIsCompiledAtItsGivenSizeWithoutATerminatingZero)
{
    // The trailing words would break the compilation if anything past the given size were read.
    const std::string followed = std::string(kWriteBuffer) + "this is not GLSL";
    // Created directly instead of through Program(), because the test destroys the program itself
    // and TearDown must not do so again.
    ComputeProgram* program = Device().CreateComputeProgram(reinterpret_cast<const uint8_t*>(followed.data()),
                                                            std::strlen(kWriteBuffer));
    ASSERT_NE(program, nullptr);
    Device().CreateComputeBuffer(1, 4, 4, 0);
    Device().BindComputeBuffer(1, 0, -1, false, true, true);
    Device().DispatchComputeProgram(program, 1, 1, 1);
    // Element 3 holds 3 * 3 + 1 = 10.
    EXPECT_EQ(Values(1, 4)[3], 10u);
    Device().DestroyComputeBuffer(1);

    Device().DestroyComputeProgram(program);
    EXPECT_EQ(program, nullptr);
    // The pointer is null by now, so this checks that destroying twice through the same variable
    // is harmless.
    Device().DestroyComputeProgram(program);
    // Neither a size of 0 nor a null code pointer yields a program; both nulls still go into the
    // fixture's list.
    EXPECT_EQ(Program(kWriteBuffer, 0), nullptr);
    EXPECT_EQ(Program(nullptr, 12), nullptr);
}

// Dirty mask 0b10 writes the second block only; an entry whose bytes run past the data given
// is skipped with an error while the others are written.
TEST_F(GfxDeviceGLESComputeTest, ConstantBufferUpdatesWriteOnlyDirtyEntriesThatLieWithinTheData)
{
    ComputeProgram* program = Program(kConstants);
    ASSERT_NE(program, nullptr);
    const uint32_t sizes[2] = {32, 32};
    ComputeConstantBufferHandle handles[2] = {};
    Device().CreateComputeConstantBuffers(2, sizes, handles);
    const float first[16] = {1, 1, 1, 1, 0, 0, 0, 0, 1, 1, 1, 1, 0, 0, 0, 0};
    const uint32_t offsets[2] = {0, 32};
    // The shader reads point 1, so the results show the second buffer; the first sits at point 2,
    // which this program does not use.
    const int32_t points[2] = {2, 1};
    Device().UpdateComputeConstantBuffers(2, handles, 0b11, sizeof(first), reinterpret_cast<const uint8_t*>(first),
                                          sizes, offsets, points);
    // The second entry starts at byte 32, which is float 8: scale 3 and offset 1, giving 3 * 2 + 1
    // = 7. The earlier data would give 1 * 2 + 0 = 2.
    const float second[16] = {9, 9, 9, 9, 9, 9, 9, 9, 3, 3, 3, 3, 1, 1, 1, 1};
    Device().UpdateComputeConstantBuffers(2, handles, 0b10, sizeof(second), reinterpret_cast<const uint8_t*>(second),
                                          sizes, offsets, points);
    Device().CreateComputeBuffer(1, 1, 16, 0);
    Device().BindComputeBuffer(1, 0, -1, false, true, true);
    Device().DispatchComputeProgram(program, 1, 1, 1);
    float read[4] = {};
    Device().GetComputeBufferData(1, read, sizeof(read));
    EXPECT_EQ(read[0], 7.0f);

    // 40 + 32 = 72 bytes exceeds the 64 given, so the second entry is refused while the first, at
    // offset 0, fits.
    const uint32_t beyond[2] = {0, 40};
    Device().UpdateComputeConstantBuffers(2, handles, 0b11, sizeof(first), reinterpret_cast<const uint8_t*>(first),
                                          sizes, beyond, points);
    EXPECT_TRUE(m_Log.Contains("Compute constant buffer 1: 32 bytes at offset 40 lie beyond the 64 bytes given",
                               kLogTypeError));
    Device().DispatchComputeProgram(program, 1, 1, 1);
    Device().GetComputeBufferData(1, read, sizeof(read));
    // Still 7: the refused entry keeps its earlier contents. Had the new data been written, the
    // result would be 2 or garbage.
    EXPECT_EQ(read[0], 7.0f);
    Device().DestroyComputeConstantBuffers(2, handles);
    EXPECT_EQ(handles[1], ComputeConstantBufferHandle{0});
    Device().DestroyComputeBuffer(1);
}

namespace
{
// Declares one resource of each kind with distinct bindings, so that a mix-up between lists shows.
// The body uses all of them, since GL may leave unused ones out of its reflection.
const char kReflected[] =
    "#version 310 es\n"
    "layout(local_size_x = 1) in;\n"
    "layout(std140, binding = 0) uniform Params { vec4 scale; vec4 offset; };\n"
    "layout(std430, binding = 1) buffer _Data { vec4 values[]; };\n"
    "layout(rgba8, binding = 2) writeonly uniform highp image2D _Result;\n"
    "uniform float _Gain;\n"
    "void main() {\n"
    "  values[0] = scale * _Gain + offset;\n"
    "  imageStore(_Result, ivec2(0), values[0]);\n"
    "}\n";

// Resolved lists hold name indices instead of strings, so expected names are turned into indices
// the same way.
int32_t PropertyID(const char* name) { return FastPropertyName(name).index; }
}  // namespace

TEST_F(GfxDeviceGLESComputeTest, ResolvingResourcesFillsTheKernelsListsFromTheProgram)
{
    ComputeProgram* program = Program(kReflected);
    ASSERT_NE(program, nullptr);
    ComputeKernelResources kernel;
    kernel.textures.push_back({1, -1, 0, 0, 2});  // emptied: nothing reflected matches it
    std::vector<ComputeConstantBufferLayout> layouts;
    std::vector<ComputeNamedUniform> uniforms;
    // The final false asks for the lists to be filled from reflection; the later call passes true
    // to update the entries already there.
    Device().ResolveComputeProgramResources(program, kernel, layouts, uniforms, false);

    ASSERT_EQ(kernel.constantBuffers.size(), 1u);
    EXPECT_EQ(kernel.constantBuffers[0].nameID, PropertyID("Params"));
    EXPECT_EQ(kernel.constantBuffers[0].secondary, -1);
    ASSERT_EQ(layouts.size(), 1u);
    // Two vec4 members make 32 bytes.
    EXPECT_EQ(layouts[0].size, 32);
    EXPECT_EQ(layouts[0].members.size(), 2u);
    ASSERT_EQ(kernel.buffers.size(), 1u);
    EXPECT_EQ(kernel.buffers[0].nameID, PropertyID("_Data"));
    EXPECT_EQ(kernel.buffers[0].binding, 1);
    EXPECT_EQ(kernel.bufferExtras, (std::vector<int64_t>{4}));
    ASSERT_EQ(kernel.images.size(), 1u);
    EXPECT_EQ(kernel.images[0].nameID, PropertyID("_Result"));
    EXPECT_EQ(kernel.images[0].binding, 2);
    EXPECT_TRUE(kernel.textures.empty());
    ASSERT_EQ(uniforms.size(), 1u);
    EXPECT_EQ(uniforms[0].nameID, PropertyID("_Gain"));
    EXPECT_EQ(uniforms[0].uniform.type, 0);

    // A second resolve finds the layout known and keeps it; the update path rebinds what matches
    // and drops the buffer entry that matches no reflected buffer.
    kernel.buffers = {{7, PropertyID("_Data"), 0x00050000}, {8, PropertyID("_Missing"), 3}};
    // The extras run parallel to the buffer entries, so dropping the second buffer must drop 0x22
    // with it.
    kernel.bufferExtras = {0x11, 0x22};
    // A deliberately wrong binding, which the update has to put back to the reflected 2.
    kernel.images[0].binding = 9;
    uniforms.clear();
    Device().ResolveComputeProgramResources(program, kernel, layouts, uniforms, true);
    EXPECT_EQ(layouts.size(), 1u);
    ASSERT_EQ(kernel.buffers.size(), 1u);
    EXPECT_EQ(kernel.buffers[0].nameID, 7);
    // Only the low half is replaced by the reflected binding: 0x00050000 becomes 0x00050001, and
    // the 5 in the high half stays.
    EXPECT_EQ(kernel.buffers[0].binding, 0x00050001);
    // The low half keeps its 0x11 and the high half becomes 1.
    EXPECT_EQ(kernel.bufferExtras, (std::vector<int64_t>{(int64_t(1) << 32) | 0x11}));
    EXPECT_EQ(kernel.images[0].binding, 2);

    ComputeProgram* none = nullptr;
    Device().ResolveComputeProgramResources(none, kernel, layouts, uniforms, false);  // nothing, no crash
    // The list still has its one entry, so a null program leaves earlier results alone instead of
    // clearing them.
    EXPECT_EQ(kernel.buffers.size(), 1u);
}

namespace
{
// Corners of the full clip-space square, in order around it, so that 0, 1, 2 and 0, 2, 3 form two
// triangles that cover the viewport.
constexpr float kQuadCorners[4][2] = {{-1.0f, -1.0f}, {-1.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, -1.0f}};

// Counts its fragments in the counter of its second storage buffer.
const char kCountFragments[] =
    "#version 310 es\n"
    "#ifdef VERTEX\n"
    "in vec4 in_POSITION0;\n"
    "void main() { gl_Position = in_POSITION0; }\n"
    "#endif\n"
    "#ifdef FRAGMENT\n"
    "precision highp float;\n"
    "layout(std430, binding = 0) buffer _A { uint a[]; };\n"
    "layout(std430, binding = 1) buffer _B { uint b[]; };\n"
    "layout(binding = 0, offset = 8) uniform atomic_uint _B_counter;\n"
    "out vec4 fragColor;\n"
    "void main() { a[0] = 1u; b[0] = 1u; atomicCounterIncrement(_B_counter); fragColor = vec4(1.0); }\n"
    "#endif\n";
}  // namespace

// The random-write buffer at the slot of the program's counted storage buffer takes that buffer
// entry's counter binding and offset when the draw binds it.
TEST_F(GfxDeviceGLESComputeTest, ARandomWriteBufferTakesTheCounterOfTheProgramsBufferEntryOfItsSlot)
{
    GpuProgramOutputs outputs;
    // The constructor also fills the outputs, which the rest of the test reads. The size leaves
    // out the terminating zero that sizeof counts.
    auto* program = new GlslGpuProgramGLES(Api(), kCountFragments, sizeof(kCountFragments) - 1, outputs);
    ASSERT_TRUE(program->IsSupported());
    const dynamic_array<GpuBufferBinding>& entries = outputs.parameters->GetBufferParams();
    // Searches for the entry that has a counter instead of assuming that reflection lists the
    // buffers in declaration order.
    int32_t slot = -1;
    for (size_t i = 0; i < entries.size(); ++i)
        if (entries[i].counterBinding >= 0)
            slot = int32_t(i);
    ASSERT_GE(slot, 0) << "the counted buffer's entry";
    // Matches the offset = 8 that the shader gives its counter.
    EXPECT_EQ(entries[size_t(slot)].counterOffset, 8);

    constexpr int32_t kCounted = 1, kOther = 2, kCount = 3;
    Device().CreateComputeBuffer(kCounted, 4, 4, 2);
    Device().CreateComputeBuffer(kOther, 4, 4, 0);
    Device().CreateComputeBuffer(kCount, 1, 4, 0);
    Device().SetRandomWriteTargetBuffer(slot, kCounted);
    // The program has two storage buffers, so 1 - slot is the other one's slot: 0 becomes 1 and 1
    // becomes 0.
    Device().SetRandomWriteTargetBuffer(1 - slot, kOther);

    dynamic_array<uint8_t> stream(kMemTempAlloc);
    // The stream has to be filled before the program is bound, because BindTestProgram passes on a
    // pointer to its data.
    WriteParameterValues(*outputs.parameters, nullptr, nullptr, Device().GetBuiltinParamValues(), stream, 0, nullptr,
                         nullptr);
    Device().BeginFrame();
    // The viewport sets the expected count: the quad fills it, giving 16 * 16 = 256 fragments.
    Device().SetViewport({0, 0, 16, 16});
    BindTestProgram(Device(), program, outputs, stream);
    Device().ImmediateBegin(0, outputs.inputBindings);
    for (const float* corner : {kQuadCorners[0], kQuadCorners[1], kQuadCorners[2], kQuadCorners[0], kQuadCorners[2],
                                kQuadCorners[3]})
        Device().ImmediateVertex(corner[0], corner[1], 0.0f);
    Device().ImmediateEnd();
    Device().CopyComputeBufferCount(kCounted, kCount, 0);
    // Fragments along the shared diagonal belong to only one of the two triangles, so none is
    // counted twice.
    EXPECT_EQ(Values(kCount, 1)[0], 256u) << "one count per fragment of the 16 x 16 quad";
    Device().EndFrame();

    // The slots are emptied first, so that none still names a buffer that is about to be
    // destroyed.
    Device().ClearRandomWriteTargets();
    for (int32_t id : {kCounted, kOther, kCount})
        Device().DestroyComputeBuffer(id);
    // The program was made with new in the test and is not in the fixture's list, so it has to be
    // destroyed here.
    Device().DestroyGpuProgram(program);
}
