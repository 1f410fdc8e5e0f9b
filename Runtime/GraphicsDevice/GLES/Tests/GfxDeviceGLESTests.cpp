/*
 * Checks how the OpenGL ES device is created and which GL calls its state setters send. The
 * creation tests install the test shell, make a device from a renderer code, inspect it, destroy
 * it and uninstall the shell again. The state tests take their device and API table from the
 * fixture; some read the result back from GL, others swap table entries for recorders that append
 * to gDeviceCalls. A recorder does not pass its call on, so GL itself stops following those
 * entries once recording is installed. Finally the shared conformance suite runs on this device
 * through a factory function.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Runtime/GraphicsDevice/GLES/PluginDeviceEvents.h"
#include "Runtime/GraphicsDevice/InitializeGfxDevice.h"
#include "Runtime/GraphicsDevice/GLES/Tests/GLESDeviceTestShell.h"
#include "Runtime/GraphicsDevice/Tests/GfxDeviceConformance.h"
#include "Runtime/ShaderProperties/GraphicsCaps.h"
#include "Tests/Support/LogCapture.h"

namespace
{
// Calls in the order they were made, one string each. The recorders share it, so a test empties it
// just before the part it measures.
std::vector<std::string> gDeviceCalls;
float gPolygonOffset[2] = {};

// The capability is appended in decimal, so a test must build its search text with std::to_string
// as well: GL_SCISSOR_TEST, 0x0C11, is recorded as "glEnable 3089".
void RecordEnabledCapability(GLenum capability) { gDeviceCalls.push_back("glEnable " + std::to_string(capability)); }
void RecordDisabledCapability(GLenum capability) { gDeviceCalls.push_back("glDisable " + std::to_string(capability)); }
void RecordPolygonOffset(GLfloat factor, GLfloat units)
{
    // The log gets the name alone; the arguments are kept here, and a later call overwrites them.
    gPolygonOffset[0] = factor;
    gPolygonOffset[1] = units;
    gDeviceCalls.push_back("glPolygonOffset");
}
void RecordBlendFuncSeparate(GLenum, GLenum, GLenum, GLenum) { gDeviceCalls.push_back("glBlendFuncSeparate"); }
void RecordBlendEquationSeparate(GLenum, GLenum) { gDeviceCalls.push_back("glBlendEquationSeparate"); }
void RecordColorMask(GLboolean, GLboolean, GLboolean, GLboolean) { gDeviceCalls.push_back("glColorMask"); }

// Swaps in the recorders and empties the log, so the log holds what happens after this call.
// Entries not replaced, such as glGetIntegerv, still reach GL. A test that wants to see just the
// change applies its starting state first and calls this afterwards.
void InstallDeviceRecording(ApiLayerGLES& api)
{
    gDeviceCalls.clear();
    api.glEnable = RecordEnabledCapability;
    api.glDisable = RecordDisabledCapability;
    api.glPolygonOffset = RecordPolygonOffset;
    api.glBlendFuncSeparate = RecordBlendFuncSeparate;
    api.glBlendEquationSeparate = RecordBlendEquationSeparate;
    api.glColorMask = RecordColorMask;
}

// Compares whole strings, so enabling another capability is not counted.
size_t CountCalls(const std::string& call)
{
    size_t count = 0;
    for (const std::string& recorded : gDeviceCalls)
        count += recorded == call ? 1 : 0;
    return count;
}

// Asks GL and not the device, so the tests see the winding that really reached the driver.
GLint FrontFace(ApiLayerGLES& api)
{
    GLint face = 0;
    api.glGetIntegerv(GL_FRONT_FACE, &face);
    return face;
}

// Flat pairs of event and renderer code: one start and one shutdown leave four numbers.
std::vector<int32_t> gPluginEvents;
void RecordPluginEvent(int32_t event, int32_t renderer)
{
    gPluginEvents.push_back(event);
    gPluginEvents.push_back(renderer);
}
}  // namespace

// The shell's API number decides the level renderer code 11 initialises and the API of the
// master context the device asks for.
TEST(GfxDeviceGLESCreation, TheShellsAPINumberPicksTheLevelAndTheContext)
{
    // Checked before Install, so a skipped run leaves no shell behind.
    if (!GLESDeviceTestShell::Available())
        GTEST_SKIP() << "no OpenGL ES through surfaceless EGL";
    struct Case
    {
        int32_t rendererCode;
        int32_t shellApi;
        GLESLevel requestedLevel;
        int32_t contextApi;
        int32_t rendererAfterInit;
    };
    // Code 11 follows the shell: API 2 lowers it to the ES 2 level, and the device then reports
    // renderer 8. API 7 raises the level to ES 3.1 AEP while the context is still requested as API
    // 3. Code 8 stays at ES 2 even when the shell says 3.
    const Case cases[] = {
        {11, 3, kGLESLevelES3, 3, 11},
        {11, 2, kGLESLevelES2, 2, 8},
        {11, 7, kGLESLevelES31AEP, 3, 11},
        {8, 3, kGLESLevelES2, 2, 8},
    };
    for (const Case& c : cases)
    {
        GLESDeviceTestShell::Install(c.shellApi);
        // Made for each row and before the device, so the text searched below holds the message of
        // this creation.
        LogCapture log;
        GfxDevice* device = CreateGfxDeviceGLES(c.rendererCode);
        ASSERT_NE(device, nullptr);
        EXPECT_EQ(static_cast<GfxDeviceGLES*>(device)->GetRequestedLevel(), c.requestedLevel) << c.shellApi;
        EXPECT_EQ(GLESDeviceTestShell::RequestedContextApi(), c.contextApi) << c.shellApi;
        EXPECT_EQ(device->GetRenderer(), c.rendererAfterInit) << c.shellApi;
        // The expected version comes from the caps after creation, because a driver may return a
        // newer compatible version than the context API asked for.
        const GraphicsCaps& caps = GetGraphicsCaps();
        const std::string expected = "OPENGL LOG: Creating OpenGL ES " + std::to_string(caps.glMajorVersion) + "." +
                                     std::to_string(caps.glMinorVersion) + " graphics device\n";
        EXPECT_NE(log.ConsoleText().find(expected), std::string::npos) << log.ConsoleText();
        DestroyTestDevice(device);
    }
    GLESDeviceTestShell::Uninstall();
}

TEST(GfxDeviceGLESCreation, OtherRendererCodesMakeNoDeviceAndPluginsHearStartAndShutdown)
{
    if (!GLESDeviceTestShell::Available())
        GTEST_SKIP() << "no OpenGL ES through surfaceless EGL";
    GLESDeviceTestShell::Install(3);
    gPluginEvents.clear();
    RegisterPluginDeviceEventCallback(&RecordPluginEvent);
    // Codes 16 and 4 must fail without a plugin event, which is why the list is checked before the
    // real device adds its own.
    EXPECT_EQ(CreateGfxDeviceGLES(16), nullptr);
    EXPECT_EQ(CreateGfxDeviceGLES(4), nullptr);
    EXPECT_TRUE(gPluginEvents.empty());
    GfxDevice* device = CreateGfxDeviceGLES(11);
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(GetPluginRendererCode(), 11);
    // The device goes before the callback is unregistered; the other way round the shutdown pair
    // would be missing.
    DestroyTestDevice(device);
    UnregisterPluginDeviceEventCallback(&RecordPluginEvent);
    EXPECT_EQ(gPluginEvents, (std::vector<int32_t>{kPluginDeviceInitialize, 11, kPluginDeviceShutdown, 11}));
    GLESDeviceTestShell::Uninstall();
}

TEST(GfxDeviceGLESCreation, GraphicsStartUpMakesThisDeviceForTheShellsGLESChoice)
{
    if (!GLESDeviceTestShell::Available())
        GTEST_SKIP() << "no OpenGL ES through surfaceless EGL";
    GLESDeviceTestShell::Install(3);
    // InitializeGfxDevice is not told about GLES directly: the factory registered here makes the
    // device, and the query stands in for the user's choice of API.
    RegisterGfxDeviceGLESFactory();
    SetSelectedRenderingAPIQuery([] { return static_cast<int32_t>(kShellRenderingAPIOpenGLES3); });
    GfxDevice* device = InitializeGfxDevice(kGfxCreateDontMakeCurrent);
    // Both hooks are global, so they are cleared before the ASSERT below, which leaves the
    // function on failure and would carry them into later tests.
    SetSelectedRenderingAPIQuery(nullptr);
    SetGLESDeviceFactory(nullptr);
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(device->GetRenderer(), 11);
    EXPECT_EQ(static_cast<GfxDeviceGLES*>(device)->GetRequestedLevel(), kGLESLevelES3);
    DestroyTestDevice(device);
    GLESDeviceTestShell::Uninstall();
}

TEST_F(GfxDeviceGLESTest, InvalidateStateLeavesTheFrontFaceClockwise)
{
    // The winding is first moved away from clockwise; without this the last check would pass even
    // if InvalidateState did nothing.
    Device().SetMirroredWorld(true);
    EXPECT_EQ(FrontFace(Api()), GL_CCW);
    Device().InvalidateState();
    EXPECT_EQ(FrontFace(Api()), GL_CW);
}

// The two flags cancel out: one of them alone gives counter-clockwise, both or neither give
// clockwise. Each step changes one flag, so GL must be updated from the combination and not from
// the flag last set.
TEST_F(GfxDeviceGLESTest, MirroredWorldAndInvertedCullingTogetherKeepClockwise)
{
    Device().SetMirroredWorld(true);
    EXPECT_EQ(FrontFace(Api()), GL_CCW);
    Device().SetInvertCulling(true);
    EXPECT_EQ(FrontFace(Api()), GL_CW);
    Device().SetMirroredWorld(false);
    EXPECT_EQ(FrontFace(Api()), GL_CCW);
}

TEST_F(GfxDeviceGLESTest, ViewMatrixResetsTheWorldAndProjectionComesBackUnchanged)
{
    // The world is set before the view on purpose. If its translation survived SetViewMatrix, the
    // world-view z at the end would be -5 + 3 = -2 and not -5.
    Matrix4x4f world;
    world.SetTranslate(Vector3f(1.0f, 2.0f, 3.0f));
    Device().SetWorldMatrix(world);
    Matrix4x4f view;
    view.SetTranslate(Vector3f(0.0f, 0.0f, -5.0f));
    Device().SetViewMatrix(view);
    const Matrix4x4f identity;
    const Matrix4x4f worldBack = Device().GetWorldMatrix();
    EXPECT_EQ(std::memcmp(worldBack.m_Data, identity.m_Data, sizeof(identity.m_Data)), 0);

    Matrix4x4f projection;
    projection.SetPerspective(60.0f, 1.5f, 0.3f, 100.0f);
    Device().SetProjectionMatrix(projection);
    // Compared byte for byte: the projection must reach the device with no flip or depth range
    // conversion.
    const Matrix4x4f device = Device().GetDeviceProjectionMatrix();
    EXPECT_EQ(std::memcmp(device.m_Data, projection.m_Data, sizeof(projection.m_Data)), 0);
    // World-view is view x world, the world being the identity here.
    EXPECT_FLOAT_EQ(Device().GetWorldViewMatrix().Get(2, 3), -5.0f);
}

TEST_F(GfxDeviceGLESTest, ScissorIsEnabledOnceAndNotDisabledWhenOff)
{
    InstallDeviceRecording(Api());
    const std::string enable = "glEnable " + std::to_string(GL_SCISSOR_TEST);
    const std::string disable = "glDisable " + std::to_string(GL_SCISSOR_TEST);
    // Scissoring is still off here, so this must send nothing. Of the two rectangles that follow,
    // the first enables the test and the second just replaces the stored rectangle.
    Device().DisableScissor();
    EXPECT_EQ(CountCalls(disable), 0u);
    Device().SetScissorRect({0, 0, 8, 8});
    Device().SetScissorRect({1, 1, 8, 8});
    EXPECT_EQ(CountCalls(enable), 1u);
    EXPECT_EQ(Device().GetScissorRect().x, 1);
    Device().DisableScissor();
    EXPECT_EQ(CountCalls(disable), 1u);
}

TEST_F(GfxDeviceGLESTest, GlobalDepthBiasAndSlopeReachPolygonOffset)
{
    InstallDeviceRecording(Api());
    // The first argument is added to the bias and the second to the slope. The slope becomes the
    // factor, 1.5 + 0.25 = 1.75, and the bias becomes the units, 2 + 1 = 3.
    Device().SetGlobalDepthBias(1.0f, 0.25f);
    RasterStateDescription description;
    description.depthBias = 2;
    description.slopeDepthBias = 1.5f;
    Device().SetRasterState(Device().CreateRasterState(description));
    EXPECT_FLOAT_EQ(gPolygonOffset[0], 1.75f);
    EXPECT_FLOAT_EQ(gPolygonOffset[1], 3.0f);
    EXPECT_EQ(CountCalls("glEnable " + std::to_string(GL_POLYGON_OFFSET_FILL)), 1u);

    // The same object again changes nothing.
    gDeviceCalls.clear();
    Device().SetRasterState(Device().CreateRasterState(description));
    EXPECT_TRUE(gDeviceCalls.empty());
}

TEST_F(GfxDeviceGLESTest, BlendStatesWithAZeroWriteMaskShareOneGLState)
{
    // With no channel written, blending has no visible effect, so the differing factors need no GL
    // state of their own. The two descriptions still give two device objects, which share one
    // blendState.
    BlendStateDescription first;
    first.colorWriteMask = 0;
    first.blendEnabled = 1;
    first.sourceColor = 5;
    first.destinationColor = 10;
    BlendStateDescription second;
    second.colorWriteMask = 0;
    const DeviceBlendState* a = Device().CreateBlendState(first);
    const DeviceBlendState* b = Device().CreateBlendState(second);
    EXPECT_NE(a, b);
    // An equal description returns the existing object, so pointers can be compared to tell states
    // apart.
    EXPECT_EQ(Device().CreateBlendState(first), a);

    Device().SetBlendState(a);
    const DeviceBlendStateGLES* appliedA = Device().GetState().blendState;
    // Recording starts after the first state is applied, so a call in the log could come from the
    // second state alone.
    InstallDeviceRecording(Api());
    Device().SetBlendState(b);
    EXPECT_EQ(Device().GetState().blendState, appliedA);
    EXPECT_TRUE(gDeviceCalls.empty());
}

// The whole log is compared, not one count, so a repeated factor, mask or enable call would fail
// the test too.
TEST_F(GfxDeviceGLESTest, ChangingOnlyTheEquationIssuesOnlyTheEquationCall)
{
    BlendStateDescription add;
    add.blendEnabled = 1;
    add.sourceColor = 5;
    add.destinationColor = 10;
    BlendStateDescription subtract = add;
    subtract.colorOperation = 1;
    Device().SetBlendState(Device().CreateBlendState(add));
    InstallDeviceRecording(Api());
    Device().SetBlendState(Device().CreateBlendState(subtract));
    EXPECT_EQ(gDeviceCalls, std::vector<std::string>{"glBlendEquationSeparate"});
}

TEST_F(GfxDeviceGLESTest, DepthStatesSwitchTheTestOnlyAcrossCompareZero)
{
    DepthStateDescription less;
    less.compareFunction = 2;
    less.write = 1;
    DepthStateDescription greater = less;
    greater.compareFunction = 5;
    // Both compare functions are non-zero, so the depth test is enabled once and stays on. The
    // compare function is not recorded and goes to GL, where it can be read back below.
    InstallDeviceRecording(Api());
    Device().SetDepthState(Device().CreateDepthState(less));
    Device().SetDepthState(Device().CreateDepthState(greater));
    EXPECT_EQ(CountCalls("glEnable " + std::to_string(GL_DEPTH_TEST)), 1u);
    GLint function = 0;
    Api().glGetIntegerv(GL_DEPTH_FUNC, &function);
    EXPECT_EQ(function, GL_GREATER);
    // The current state already writes depth, so asking for write with a null state gives back
    // that same object.
    EXPECT_EQ(Device().DepthStateWithWrite(nullptr, true), Device().GetState().depthState);
}

TEST_F(GfxDeviceGLESTest, SRGBWriteIsOnlyStoredOnThisBackEnd)
{
    // The request is kept in the state, but the getter goes on reporting false.
    Device().SetSRGBWrite(true);
    EXPECT_TRUE(Device().GetState().sRGBWriteRequested);
    EXPECT_FALSE(Device().GetSRGBWrite());
}

namespace
{
// The suite owns its device through a plain delete, so the device comes from new here; the
// context it runs on stays for the process.
GfxDevice* MakeGLESDeviceForConformance()
{
    // Both statics are set up on the first call. Later calls reuse the context for a new device,
    // and a failed creation makes each call return null without another try.
    static SurfacelessGLContext context;
    static const bool created = context.Create(64, 64, 3, 0);
    if (!created)
        return nullptr;
    // Init runs with no shell installed, on the context made above.
    GLESDeviceTestShell::Uninstall();
    auto* device = new GfxDeviceGLES();
    device->Init(kGLESLevelES3);
    return device;
}
}  // namespace

// The suite receives the function and not a device, so it can make a device whenever it needs one.
INSTANTIATE_TEST_SUITE_P(GLES, GfxDeviceConformance, testing::Values(&MakeGLESDeviceForConformance));
