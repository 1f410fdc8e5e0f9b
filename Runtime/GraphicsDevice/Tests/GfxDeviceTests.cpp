/*
 * Runs the conformance suite on RecordingGfxDevice, then tests what the GfxDevice base class does
 * around its platform hooks. The recording device writes the hooks it receives as strings, so a
 * test drives the public interface and compares the whole log, where a missing, extra or reordered
 * call fails. Other tests cover free functions beside the device: stream textures, primitive
 * counts, rectangle flipping, plug-in events and resource reloading. Some of these work through
 * process-wide settings, such as the current device or the reload functions, which a test must put
 * back before it ends.
 */
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <gtest/gtest.h>

#include "GfxDeviceConformance.h"
#include "RecordingGfxDevice.h"
#include "Runtime/GraphicsDevice/CurrentGfxDevice.h"
#include "Runtime/GraphicsDevice/GpuProgram.h"
#include "Runtime/GraphicsDevice/ParameterValueStream.h"
#include "Runtime/GraphicsDevice/TextureIDMap.h"
#include "Tests/Support/LogCapture.h"

namespace
{
// Makes a new device per call, as the fixture deletes the one it gets.
GfxDevice* MakeRecordingDevice()
{
    return new RecordingGfxDevice();
}

using Calls = std::vector<std::string>;
}  // namespace

// The first argument becomes the prefix of the test names, so a filter for these starts with
// Recording/.
INSTANTIATE_TEST_SUITE_P(Recording, GfxDeviceConformance, testing::Values(&MakeRecordingDevice));

TEST(GfxDevice, BaseOperationsReachTheDeviceInOrder)
{
    RecordingGfxDevice device;
    // Type 4 must switch the mirrored flag on and type 3 must switch it off again; in both cases
    // the matrix reaches the device before the flag.
    device.SetWorldMatrixAndType(Matrix4x4f(), 4);
    device.SetWorldMatrixAndType(Matrix4x4f(), 3);
    device.PresentFrameRequest(nullptr);
    EXPECT_EQ(device.Calls(), (Calls{"SetWorldMatrix", "SetMirroredWorld(true)", "SetWorldMatrix",
                                     "SetMirroredWorld(false)", "PresentFrame"}));

    // Drops the matrix and present calls, so that the next comparison covers the surface calls
    // alone.
    device.ClearCalls();
    // The 7 here and the 3 in the depth call are the arguments handed on to the platform hooks, as
    // the log shows.
    RenderSurface* color = device.CreateRenderColorSurface(30, 8, 8, 1, 1, 2, 7, 0);
    RenderSurface* depth = device.CreateRenderDepthSurface(31, 8, 8, 1, 2, 3, 0);
    device.DestroyRenderSurface(color);
    device.DestroyRenderSurface(depth);
    EXPECT_EQ(device.Calls(), (Calls{"CreateColorSurfacePlatform(7)", "CreateDepthSurfacePlatform(3)",
                                     "DestroyRenderSurfacePlatform", "DestroyRenderSurfacePlatform"}));
}

TEST(GfxDevice, FailedPlatformSurfaceCreationStillReturnsTheRecordMarkedWithoutStorage)
{
    RecordingGfxDevice device;
    // Makes the platform hooks fail while the base class still allocates its record.
    device.failSurfaceCreation = true;
    RenderSurface* color = device.CreateRenderColorSurface(30, 8, 8, 1, 1, 2, 7, 0x3);
    RenderSurface* depth = device.CreateRenderDepthSurface(31, 8, 8, 1, 2, 3, 0);
    ASSERT_NE(color, nullptr);
    ASSERT_NE(depth, nullptr);
    // The failure mark 0x40 is added to the flags passed in: 0x3 | 0x40 = 0x43. The depth surface
    // was given 0, so it holds the mark alone.
    EXPECT_EQ(color->flags, 0x43u);
    EXPECT_EQ(depth->flags, RenderSurface::kFlagNoStorage);
    // A record without storage is still owned by the caller and has to be destroyed like another.
    device.DestroyRenderSurface(color);
    device.DestroyRenderSurface(depth);
}

TEST(GfxDevice, DeviceProjectionMatchesZeroToOneDepthPerspective)
{
    struct Case
    {
        float fovDegrees, aspect, nearPlane, farPlane;
    };
    const Case cases[] = {{60.0f, 1.5f, 0.3f, 1000.0f}, {90.0f, 0.5f, 1.0f, 2.0f}, {30.0f, 16.0f / 9.0f, 0.01f, 50.0f}};
    RecordingGfxDevice device;
    for (const Case& c : cases)
    {
        Matrix4x4f matrix;
        matrix.SetPerspective(c.fovDegrees, c.aspect, c.nearPlane, c.farPlane);
        // Converts in place. The first flag says whether the device uses GL clip space and the
        // second asks for the inverted Y.
        device.CalculateDeviceProjectionMatrix(matrix, false, false);
        // The reference maps depth to 0 at the near plane and 1 at the far plane. It takes
        // radians, whereas SetPerspective takes degrees.
        const glm::mat4 reference = glm::perspectiveRH_ZO(glm::radians(c.fovDegrees), c.aspect, c.nearPlane, c.farPlane);
        const float* expected = glm::value_ptr(reference);
        // Element by element in memory order, so this also holds Matrix4x4f to glm's column-major
        // layout. The tolerance grows with the expected value, as a fixed one would be too strict
        // for large elements.
        for (int i = 0; i < 16; ++i)
            EXPECT_NEAR(matrix[i], expected[i], 1e-5f * (1.0f + std::abs(expected[i]))) << c.fovDegrees << " element " << i;

        // Starts from a new matrix because the first one has already been converted; converting it
        // twice would give a wrong depth range.
        Matrix4x4f flipped;
        flipped.SetPerspective(c.fovDegrees, c.aspect, c.nearPlane, c.farPlane);
        device.CalculateDeviceProjectionMatrix(flipped, false, true);
        // Get takes row then column while glm indexes column then row, so both sides read the Y
        // row.
        for (int column = 0; column < 4; ++column)
            EXPECT_NEAR(flipped.Get(1, column), -reference[column][1], 1e-5f) << column;
    }
}

TEST(GfxDevice, GLClipSpaceProjectionIsLeftUnchangedEvenWhenInverted)
{
    RecordingGfxDevice device;
    Matrix4x4f matrix;
    matrix.SetPerspective(60.0f, 1.0f, 0.1f, 10.0f);
    Matrix4x4f converted = matrix;
    // Both flags are set: GL clip space takes precedence, and the inversion request has no effect.
    device.CalculateDeviceProjectionMatrix(converted, true, true);
    // Compares bytes, so even a rounding difference from a needless conversion would fail.
    EXPECT_EQ(std::memcmp(converted.m_Data, matrix.m_Data, sizeof(matrix.m_Data)), 0);
}

TEST(GfxDevice, DefaultVertexStreamsHoldTheirFillValues)
{
    RecordingGfxDevice device;
    uint32_t stride = 0;
    VertexBuffer* other = device.GetDefaultVertexStream(0, 2, stride);
    VertexBuffer* normals = device.GetDefaultVertexStream(1, 1, stride);
    // The recording device keeps what was uploaded. Two vertices at a stride of 8 make 16 bytes,
    // one makes 8.
    const std::vector<uint8_t>& otherBytes = device.BufferContents(other);
    const std::vector<uint8_t>& normalBytes = device.BufferContents(normals);
    ASSERT_EQ(otherBytes.size(), 16u);
    ASSERT_EQ(normalBytes.size(), 8u);
    uint32_t words[4];
    // Copying to words avoids reading a byte array through a pointer of another type.
    std::memcpy(words, otherBytes.data(), 16);
    EXPECT_EQ(words[0], 0xFFFFFFFFu);
    EXPECT_EQ(words[1], 0u);
    // The third word starts the second vertex, so it shows that the pattern repeats for each
    // vertex and does not just fill the first.
    EXPECT_EQ(words[2], 0xFFFFFFFFu);
    std::memcpy(words, normalBytes.data(), 8);
    EXPECT_EQ(words[0], 0x00FF0000u);
    EXPECT_EQ(words[1], 0x000000FFu);
    // Each buffer is uploaded once, with the third number as its byte size.
    EXPECT_EQ(device.CallsStartingWith("UpdateBuffer"), (Calls{"UpdateBuffer(0,1,16,0)", "UpdateBuffer(0,1,8,0)"}));
}

TEST(GfxDevice, FirstTextureIDIsElevenAndComputeBufferIDsStartAtOne)
{
    // The counters are process-wide, so the first IDs are checked in a fresh process.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // In this style the child process runs the test binary anew, which starts the counters over.
    // The child reports through its exit code, so the three comparisons are folded into one: IDs
    // 11, 12 and 1 exit with 0, others with 1.
    EXPECT_EXIT(
        {
            RecordingGfxDevice device;
            const int32_t first = device.CreateTextureID();
            const int32_t second = device.CreateTextureID();
            const int32_t buffer = device.CreateComputeBufferID();
            std::exit(first == 11 && second == 12 && buffer == 1 ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

TEST(GfxDevice, TextureIDsAreNeverReused)
{
    RecordingGfxDevice device;
    const int32_t first = device.CreateTextureID();
    device.FreeTextureID(first);
    // Compared with the previous ID and not with a fixed number, because other tests in the same
    // process may have moved the counter.
    EXPECT_EQ(device.CreateTextureID(), first + 1);
}

TEST(GfxDevice, NativeTexturesAreRegisteredReplacedAndForgotten)
{
    // The map is separate from the device and has to exist before a texture is registered; the
    // matching destroy ends the test.
    CreateTextureIDMap();
    RecordingGfxDevice device;
    device.RegisterNativeTexture(40, 0x1000, 2);
    EXPECT_EQ(FindNativeTexture(40), 0x1000);
    // Registering a known ID again replaces its texture, so the lookup must not return the first
    // one.
    device.RegisterNativeTexture(40, 0x2000, 2);
    EXPECT_EQ(FindNativeTexture(40), 0x2000);
    device.UnregisterNativeTexture(40);
    // 0 is the answer for an ID that is not in the map.
    EXPECT_EQ(FindNativeTexture(40), 0);
    // Unregistering an ID that was never registered must do nothing.
    device.UnregisterNativeTexture(41);
    // The map's reserved keys are refused rather than corrupting the table.
    device.RegisterNativeTexture(-1, 0x3000, 2);
    device.RegisterNativeTexture(-2, 0x3000, 2);
    EXPECT_EQ(FindNativeTexture(-1), 0);
    DestroyTextureIDMap();
}

TEST(GfxDevice, PrimitiveCountsByTopology)
{
    struct Case
    {
        int32_t topology;
        uint32_t indices;
        uint32_t primitives;
    };
    // Strips lose two indices for triangles and one for lines: 6 gives 4 and 5. Those with too few
    // must give 0, since 1 - 2 in unsigned arithmetic would wrap to a huge count. Quads count as
    // two triangles each, so 8 indices are 2 quads and 4 primitives. A topology that is not known,
    // 9, counts nothing.
    const Case cases[] = {{kPrimitiveTriangles, 9, 3}, {kPrimitiveTriangleStrip, 6, 4}, {kPrimitiveTriangleStrip, 1, 0},
                          {kPrimitiveQuads, 8, 4},     {kPrimitiveLines, 6, 3},        {kPrimitiveLineStrip, 6, 5},
                          {kPrimitiveLineStrip, 0, 0}, {kPrimitivePoints, 7, 7},       {9, 12, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(CountPrimitives(c.topology, c.indices), c.primitives) << c.topology << " " << c.indices;
}

TEST(GfxDevice, FlipRectYConvertsOriginAndClipsAboveTheTarget)
{
    struct Case
    {
        GfxRect in;
        int32_t height;
        GfxRect out;
    };
    // The new y is height - y - rect height: 100 - 0 - 20 = 80. In the second case 100 - 90 - 20 =
    // -10, so y becomes 0 and the height loses the 10 rows above the target. The last rectangle
    // lies wholly above it and must end with height 0, not a negative one.
    const Case cases[] = {
        {{0, 0, 10, 20}, 100, {0, 80, 10, 20}},
        {{5, 90, 10, 20}, 100, {5, 0, 10, 10}},
        {{0, 0, 10, 100}, 100, {0, 0, 10, 100}},
        {{0, 120, 10, 5}, 100, {0, 0, 10, 0}},
    };
    for (const Case& c : cases)
    {
        const GfxRect flipped = FlipRectY(c.in, c.height);
        EXPECT_EQ(flipped.x, c.out.x);
        EXPECT_EQ(flipped.y, c.out.y) << c.in.y;
        EXPECT_EQ(flipped.width, c.out.width);
        EXPECT_EQ(flipped.height, c.out.height) << c.in.y;
    }
}

TEST(GfxDevice, StreamTexturesReachTheDeviceAndThePositionMovesPastThem)
{
    RecordingGfxDevice device;
    // A count, then three words per texture: unit, sampler and texture ID. The closing 77 lies
    // past the data and must not be read as part of it.
    const int32_t words[] = {2, 0, 5, 11, 3, 1, 12, 77};
    const uint8_t* stream = reinterpret_cast<const uint8_t*>(words);
    const uint8_t* after = ApplyStreamTextures(stream, device, 1);
    // One count word plus 2 x 3 words gives 7, which leaves the position on the 77 for whatever
    // reads the stream next.
    EXPECT_EQ(after, stream + 7 * sizeof(int32_t));
    EXPECT_EQ(device.Calls(), (Calls{"SetTextures(1,2)"}));
    ASSERT_EQ(device.lastTextures.size(), 2u);
    EXPECT_EQ(device.lastTextures[1].unit, 3);
    EXPECT_EQ(device.lastTextures[1].sampler, 1);
    EXPECT_EQ(device.lastTextures[1].textureID, 12);

    device.ClearCalls();
    // With a count of 0 the position still moves past the count word, but the device gets no call,
    // not even one with an empty list.
    const int32_t empty[] = {0, 77};
    EXPECT_EQ(ApplyStreamTextures(reinterpret_cast<const uint8_t*>(empty), device, 1),
              reinterpret_cast<const uint8_t*>(empty) + sizeof(int32_t));
    EXPECT_TRUE(device.Calls().empty());
}

TEST(GfxDevice, StreamTexturesBeyondTheStackBatchAreAllPassed)
{
    RecordingGfxDevice device;
    // Forty textures, more than fit the fixed batch on the stack, must still arrive together. The
    // last has the ID 100 + 39 = 139, so a list cut short or overwritten shows up.
    std::vector<int32_t> words = {40};
    for (int32_t i = 0; i < 40; ++i)
        words.insert(words.end(), {i, 0, 100 + i});
    ApplyStreamTextures(reinterpret_cast<const uint8_t*>(words.data()), device, 0);
    ASSERT_EQ(device.lastTextures.size(), 40u);
    EXPECT_EQ(device.lastTextures[39].textureID, 139);
}

TEST(GfxDevice, ThreadableDevicesRefuseMainThreadShaderBinding)
{
    LogCapture log;
    RecordingGfxDevice device;
    EXPECT_TRUE(device.IsThreadable());
    // Null entries are enough here, because the call has to be refused before it reaches a
    // program.
    GpuProgram* programs[kGpuProgramStageCount] = {};
    GpuProgramParameterSet* parameters[kGpuProgramStageCount] = {};
    device.SetShadersMainThread(programs, parameters, nullptr);
    EXPECT_TRUE(device.Calls().empty());
    EXPECT_TRUE(log.Contains("Don't call SetShadersMainThread on threadable device! Use GraphicsHelper instead",
                             kLogTypeError));
}

TEST(GfxDevice, PluginCallbacksRunBetweenStateInvalidations)
{
    // The callback captures nothing, so it can reach the test's vector only through a static
    // pointer.
    static std::vector<std::string>* events = nullptr;
    std::vector<std::string> seen;
    events = &seen;
    RecordingGfxDevice device;
    device.SetForcedCullMode(1);
    device.IssuePluginEventCallback([](int32_t id) { events->push_back("event " + std::to_string(id)); }, 7);
    EXPECT_EQ(seen, (Calls{"event 7"}));
    // The mode forced before the call reads -1 afterwards: a plug-in may change graphics state
    // behind the device's back, so the cached state has to be dropped.
    EXPECT_EQ(device.GetForcedCullMode(), -1);
    // The vector ends with this test, so the static must not go on pointing at it.
    events = nullptr;
}

namespace
{
// The plug-in entries are plain functions that receive just an ID, so they find the running test's
// list through this pointer. It has to be set before an event is issued.
std::vector<std::string>* gPluginEvents = nullptr;

// Records when the hooks around an entry run, in the same list as the entries, so that one
// comparison covers their order.
class PluginEventDevice : public RecordingGfxDevice
{
public:
    void BeforePluginEvent() override { gPluginEvents->push_back("before"); }
    void AfterPluginEvent() override { gPluginEvents->push_back("after"); }
};

void FirstPluginEntry(int32_t id) { gPluginEvents->push_back("first " + std::to_string(id)); }
void SecondPluginEntry(int32_t id) { gPluginEvents->push_back("second " + std::to_string(id)); }

// Two plug-ins with render-event entries around one without.
void WalkTestPlugins(PluginRenderEntryVisitor visit, void* context)
{
    visit(context, FirstPluginEntry);
    // Stands for a plug-in without an entry: the visitor has to skip it, not call it.
    visit(context, nullptr);
    visit(context, SecondPluginEntry);
}
}  // namespace

TEST(GfxDevice, PluginEventsReachEveryRenderEntryOnlyWhileADeviceIsCurrent)
{
    std::vector<std::string> seen;
    gPluginEvents = &seen;
    PluginEventDevice device;
    // Neither a walker nor a current device is set yet. The next attempt has the walker but still
    // no current device, and both must leave the list empty.
    device.IssuePluginEvent(3);
    SetPluginRenderEntryWalker(WalkTestPlugins);
    device.IssuePluginEvent(4);
    EXPECT_TRUE(seen.empty());

    SetGfxDevice(&device);
    device.IssuePluginEvent(5);
    // The device is local to this test, so it must stop being the current one before it is
    // destroyed.
    SetGfxDevice(nullptr);
    SetPluginRenderEntryWalker(nullptr);
    // Each entry gets its own before and after pair, and the null entry between them produces
    // none.
    EXPECT_EQ(seen, (Calls{"before", "first 5", "after", "before", "second 5", "after"}));
    gPluginEvents = nullptr;
}

// The operations a device without compute programs or a VR module keeps.
TEST(GfxDevice, ComputeProgramsAndForwardsKeepTheBaseAnswers)
{
    RecordingGfxDevice device;
    const uint8_t code[4] = {'v', 'o', 'i', 'd'};
    EXPECT_EQ(device.CreateComputeProgram(code, sizeof(code)), nullptr);

    // Only the address matters: it lets the test see whether a call altered the program pointer.
    ComputeProgram cell;
    ComputeProgram* program = &cell;
    uint32_t sizes[2] = {16, 32};
    // Recognisable values, so that a write by the create or destroy call would show.
    ComputeConstantBufferHandle handles[2] = {7, 8};
    const uint32_t offsets[2] = {0, 16};
    const int32_t points[2] = {0, 1};
    // Holds both buffers back to back: 16 bytes at offset 0 and 32 at offset 16.
    const uint8_t data[48] = {};
    const ComputeResources resources;
    device.CreateComputeConstantBuffers(2, sizes, handles);
    device.UpdateComputeConstantBuffers(2, handles, 3, sizeof(data), data, sizes, offsets, points);
    device.SetComputeUniform(program, ComputeUniform{}, sizeof(data), data);
    device.UpdateComputeResources(resources);
    device.PrepareComputeProgram(program);
    device.DispatchComputeProgram(program, 1, 1, 1);
    device.DestroyComputeConstantBuffers(2, handles);
    device.DestroyComputeProgram(program);
    device.VRForwardFirst(1);
    device.VRForwardSecond(2);
    device.VRForwardThird(3);
    device.ReservedDrawHook();
    // Unlike DestroyRenderSurface, the base DestroyComputeProgram leaves the caller's pointer as
    // it was.
    EXPECT_EQ(program, &cell);
    EXPECT_EQ(handles[0], ComputeConstantBufferHandle{7});
    EXPECT_EQ(handles[1], ComputeConstantBufferHandle{8});
    EXPECT_TRUE(device.Calls().empty());
}

TEST(GfxDevice, ReloadingResourcesGoesTexturesShadersRenderTextures)
{
    static std::vector<std::string>* order = nullptr;
    std::vector<std::string> seen;
    order = &seen;
    SetTextureReloadFunction([] { order->push_back("textures"); });
    SetRenderTextureReloadFunction([] { order->push_back("render textures"); });
    LogCapture log;
    // 7 asks for all three steps. The shader step just logs an error here and must not stop the
    // render textures from being reloaded after it.
    ReloadGraphicsResources(7);
    EXPECT_EQ(seen, (Calls{"textures", "render textures"}));
    EXPECT_TRUE(log.Contains("Cannot reload shaders on this platform", kLogTypeError));
    seen.clear();
    // 1 selects the render textures alone, so the texture function must not run.
    ReloadGraphicsResources(1);
    EXPECT_EQ(seen, (Calls{"render textures"}));
    // Both functions are process-wide and write through the order pointer, so they are removed
    // before it is nulled.
    SetTextureReloadFunction(nullptr);
    SetRenderTextureReloadFunction(nullptr);
    order = nullptr;
}

TEST(GfxDevice, BaseForwardingOfStatisticsTargetsAndTheDynamicBuffer)
{
    RecordingGfxDevice device;
    device.AddSetPassCall();
    device.AddBatchedDrawStats(10, 30, 3);
    // Saves with one set-pass call counted. The second call takes it to 2, and restoring brings
    // back 1 along with the batched figures.
    device.SaveStats();
    device.AddSetPassCall();
    EXPECT_EQ(device.GetFrameStats().Backend().setPassCalls, 2);
    device.RestoreStats();
    EXPECT_EQ(device.GetFrameStats().Backend().setPassCalls, 1);
    EXPECT_EQ(device.GetFrameStats().Backend().batchedPrimitives, 10);
    device.ResetFrameStats();
    EXPECT_EQ(device.GetFrameStats().Backend().setPassCalls, 0);

    RenderSurface* color = device.CreateRenderColorSurface(50, 128, 64, 1, 1, 2, 0, 0);
    RenderTargetSetup setup;
    setup.color[0] = color;
    setup.colorCount = 1;
    device.SetRenderTargets(setup);
    // The active size comes from the colour surface in the setup, 128 x 64.
    EXPECT_EQ(device.GetActiveRenderTargetWidth(), 128);
    EXPECT_EQ(device.GetActiveRenderTargetHeight(), 64);
    device.DestroyRenderSurface(color);

    device.ClearCalls();
    // The dynamic buffer is created on first use and then kept, so the second frame logs NewFrame
    // without another CreateDynamicVBO.
    device.EndDynamicVBOFrame(3);
    device.EndDynamicVBOFrame(4);
    EXPECT_EQ(device.Calls(), (Calls{"CreateDynamicVBO", "NewFrame(3)", "NewFrame(4)"}));

    GpuProgramOutputs outputs;
    const uint8_t source[] = {0};
    // The base class makes no GPU programs and answers null, so destroying a null program has to
    // be accepted too.
    EXPECT_EQ(device.CreateGpuProgram(1, source, sizeof(source), outputs), nullptr);
    device.DestroyGpuProgram(nullptr);
}
