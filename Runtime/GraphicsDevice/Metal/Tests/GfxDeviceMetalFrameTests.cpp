#include <gtest/gtest.h>

#include "Platform/Metal/MetalStandIn.h"
#include "Runtime/GraphicsDevice/Metal/GfxDeviceMetal.h"
#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/GraphicsDevice/Metal/MetalCapsDetection.h"
#include "Runtime/GraphicsDevice/Metal/MetalShellFunctions.h"
#include "Runtime/ShaderProperties/GraphicsCaps.h"
#include "Runtime/ShaderProperties/GraphicsDeviceQueries.h"
#include "Tests/Support/LogCapture.h"

namespace
{
// The shell as the device sees it: a stand-in Metal device and queue, and display surfaces
// whose texture changes with each drawable.
struct StandInShell
{
    MTLDevice* device = nullptr;
    MTLCommandQueueRef queue;
    int startFrameRenderingCalls = 0;
    int presents = 0;
    OrvexFrameStats lastStats{};
    RenderSurfaceMetal color{};
    RenderSurfaceMetal depth{};
    MTLTexture drawableTexture{MTLTextureDescriptor{}};
};
// The lambdas given to the shell functions capture nothing, so they reach the current shell
// through this pointer. It has to name a living StandInShell for as long as its functions are
// installed.
StandInShell* gShell = nullptr;

void InstallShell(StandInShell& shell)
{
    gShell = &shell;
    MetalShellFunctions functions;
    // The 640x480 given here is what the creation log prints when there is no device.
    functions.getScreenSize = [](uint32_t* width, uint32_t* height) { *width = 640, *height = 480; };
    // Read at call time, not at install time: a shell whose device is still null makes creation
    // find no device.
    functions.getMetalDevice = []() { return gShell->device; };
    functions.getMainCommandQueue = []() { return gShell->queue; };
    functions.startFrameRendering = []() { ++gShell->startFrameRenderingCalls; };
    functions.getMainDisplaySurfaces = [](RenderSurface** color, RenderSurface** depth) {
        *color = &gShell->color;
        *depth = &gShell->depth;
    };
    // The stats arrive by reference, so they are copied for the test to look at once PresentFrame
    // has returned.
    functions.presentFrame = [](const OrvexFrameStats& stats) {
        ++gShell->presents;
        gShell->lastStats = stats;
    };
    SetMetalShellFunctions(functions);
}

class GfxDeviceMetalFrame : public testing::Test
{
protected:
    // Fills the shell completely before creating the device, since creation already asks for the
    // Metal device. A fatal failure here skips the test body but still runs TearDown.
    void SetUp() override
    {
        m_Shell.device = &m_Device;
        m_Shell.queue = m_Device.NewCommandQueue();
        m_Shell.color.colorSurface = true;
        m_Shell.color.width = 640;
        m_Shell.color.height = 480;
        m_Shell.color.texture = &m_Shell.drawableTexture;
        InstallShell(m_Shell);
        m_GfxDevice = static_cast<GfxDeviceMetal*>(CreateGfxDeviceMetal());
        ASSERT_NE(m_GfxDevice, nullptr);
    }
    void TearDown() override
    {
        // Null when creation failed in SetUp, as TearDown runs in that case too.
        if (m_GfxDevice != nullptr)
        {
            // The device's memory belongs to the kMemGfxDevice label, so it is destroyed in place
            // and then freed under that label; a plain delete would go to a different allocator.
            // This comes before the shell functions are cleared, while m_Device and m_Shell still
            // exist.
            m_GfxDevice->~GfxDeviceMetal();
            ORVEX_FREE(kMemGfxDevice, m_GfxDevice);
        }
        // Empty functions keep later code from calling lambdas that would follow gShell into a
        // fixture that is gone.
        SetMetalShellFunctions(MetalShellFunctions{});
    }

    // Constructed with the fixture, before SetUp, so it also holds what the device prints while it
    // is created. The capability test depends on that.
    LogCapture m_Log;
    MTLDevice m_Device;
    // Declared after m_Device and so destroyed before it, which lets go of the shell's queue while
    // its device still exists.
    StandInShell m_Shell;
    GfxDeviceMetal* m_GfxDevice = nullptr;
};
}  // namespace

// A default StandInShell has a null device. The whole console text is compared, so one more line
// printed on this path would fail the test.
TEST(GfxDeviceMetalCreation, WithoutADeviceOnlyTheScreenSizeIsPrintedAndNoDeviceIsMade)
{
    LogCapture log;
    StandInShell shell;
    InstallShell(shell);
    EXPECT_EQ(CreateGfxDeviceMetal(), nullptr);
    EXPECT_EQ(log.ConsoleText(), "Init: screen size 640x480\n");
    SetMetalShellFunctions(MetalShellFunctions{});
}

TEST_F(GfxDeviceMetalFrame, CapabilitiesTakeTheDeviceNameAndItsSampleCounts)
{
    EXPECT_NE(m_Log.ConsoleText().find("Initializing Metal device caps: Stand-in GPU\n"), std::string::npos);
    const GraphicsCaps& caps = GetGraphicsCaps();
    EXPECT_EQ(caps.rendererString, "Stand-in GPU");
    EXPECT_EQ(caps.vendorString, "Apple");
    EXPECT_EQ(caps.apiVersionString, "Metal");
    // The mask holds the sample counts themselves as bits: 2 | 4 is 6, for two and four samples.
    EXPECT_EQ(caps.msaaSampleCountMask[0], 2 | 4);
    EXPECT_EQ(m_GfxDevice->GetRenderer(), 16);
    EXPECT_EQ(m_GfxDevice->GetNativeDevicePointer(), &m_Device);
}

// A device that answers has its count of 1 dropped: 1 | 2 | 4 | 8 is 15 and the mask is 14. Once
// it no longer responds to the query, the result is the fixed 20, although supportedSampleCounts
// is still set.
TEST(GfxDeviceMetalCaps, SampleMaskIs20WhenTheDeviceCannotBeAsked)
{
    MTLDevice device;
    device.supportedSampleCounts = 1 | 2 | 4 | 8;
    EXPECT_EQ(MetalSampleCountMask(device), 2 | 4 | 8);
    device.respondsToSampleCountQuery = false;
    EXPECT_EQ(MetalSampleCountMask(device), 20);
}

// EndFrame followed by another BeginFrame stays within the frame that StartFrame opened, so the
// shell is asked to start rendering once, not twice. The back buffer then carries the texture and
// width of the surface passed to StartFrame.
TEST_F(GfxDeviceMetalFrame, TwoBeginFramesOfOneFrameTakeOneDrawable)
{
    m_GfxDevice->StartFrame(&m_Shell.color, &m_Shell.depth);
    m_GfxDevice->BeginFrame();
    m_GfxDevice->EndFrame();
    m_GfxDevice->BeginFrame();
    EXPECT_EQ(m_Shell.startFrameRenderingCalls, 1);
    EXPECT_TRUE(m_GfxDevice->IsInsideFrame());
    const auto* backBuffer = static_cast<RenderSurfaceMetal*>(m_GfxDevice->GetBackBufferColorSurface());
    EXPECT_EQ(backBuffer->texture, &m_Shell.drawableTexture);
    EXPECT_EQ(backBuffer->width, 640);
    // The fixture does not set this flag on its own surface.
    EXPECT_TRUE(backBuffer->backBuffer);
}

// FinishFrame gives up the current command buffer and leaves none behind, so a second call in a
// row returns null. The next BeginFrame makes a fresh one.
TEST_F(GfxDeviceMetalFrame, ABeginFrameAfterFinishFrameMakesANewCommandBuffer)
{
    m_GfxDevice->StartFrame(&m_Shell.color, &m_Shell.depth);
    m_GfxDevice->BeginFrame();
    MTLCommandBuffer* first = m_GfxDevice->GetCurrentCommandBuffer();
    ASSERT_NE(first, nullptr);
    // Holding this pointer keeps the first buffer alive, so the later comparison with its address
    // can't be upset by a new buffer placed in the same memory.
    std::shared_ptr<MTLCommandBuffer> finished = m_GfxDevice->FinishFrame();
    EXPECT_EQ(finished.get(), first);
    EXPECT_EQ(m_GfxDevice->GetCurrentCommandBuffer(), nullptr);
    EXPECT_EQ(m_GfxDevice->FinishFrame(), nullptr);
    m_GfxDevice->BeginFrame();
    EXPECT_NE(m_GfxDevice->GetCurrentCommandBuffer(), nullptr);
    EXPECT_NE(m_GfxDevice->GetCurrentCommandBuffer(), first);
    // FinishFrame leaves the commit to its caller.
    finished->Commit();
    finished->WaitUntilCompleted();
}

// The buffer of frame 1 is held back while frames 2 and 3 start. When it completes, the completed
// number becomes 1, the frame the buffer was made for, and not 3, the frame the device has reached
// by then.
TEST_F(GfxDeviceMetalFrame, ACompletedBufferSetsItsFrameWhileLaterFramesRun)
{
    m_GfxDevice->StartFrame(&m_Shell.color, &m_Shell.depth);
    std::shared_ptr<MTLCommandBuffer> frame1 = m_GfxDevice->FinishFrame();
    // Set before Commit, so that the buffer can't complete ahead of the check for 0.
    frame1->holdCompletion = true;
    frame1->Commit();
    m_GfxDevice->StartFrame(&m_Shell.color, &m_Shell.depth);
    m_GfxDevice->StartFrame(&m_Shell.color, &m_Shell.depth);
    EXPECT_EQ(m_GfxDevice->GetCompletedFrameNumber(), 0);
    frame1->holdCompletion = false;
    frame1->WaitUntilCompleted();
    EXPECT_EQ(m_GfxDevice->GetCompletedFrameNumber(), 1);
    EXPECT_EQ(m_GfxDevice->GetFrameNumber(), 3);
}

// An offscreen draw opens a pass that EndFrame and PresentFrame have to close. After the present
// no encoder is left, and the active targets are the back buffer's surfaces instead of the
// offscreen one.
TEST_F(GfxDeviceMetalFrame, PresentEndsThePassAndTheNextDrawLoadsTheBackBuffer)
{
    m_GfxDevice->StartFrame(&m_Shell.color, &m_Shell.depth);
    m_GfxDevice->BeginFrame();
    // This texture and its surface end with the test body, before TearDown destroys the device. By
    // then the present has moved the targets off them.
    MTLTexture offscreenTexture{MTLTextureDescriptor{}};
    RenderSurfaceMetal offscreen{};
    offscreen.colorSurface = true;
    offscreen.width = offscreen.height = 1;
    offscreen.texture = &offscreenTexture;
    RenderTargetSetup setup;
    setup.color[0] = &offscreen;
    setup.colorCount = 1;
    m_GfxDevice->SetRenderTargets(setup);
    m_GfxDevice->BeforeDrawCall();
    m_GfxDevice->EndFrame();
    m_GfxDevice->PresentFrame();
    EXPECT_EQ(m_Shell.presents, 1);
    EXPECT_EQ(m_GfxDevice->GetPassState(), 2);
    EXPECT_EQ(m_GfxDevice->GetCurrentEncoder(), nullptr);
    EXPECT_EQ(m_GfxDevice->GetActiveRenderColorSurface(0), m_GfxDevice->GetBackBufferColorSurface());
    EXPECT_EQ(m_GfxDevice->GetActiveRenderDepthSurface(), m_GfxDevice->GetBackBufferDepthSurface());

    // No clear was asked for since the present, so the new pass has to load what the drawable
    // already holds.
    m_GfxDevice->BeforeDrawCall();
    MTLRenderCommandEncoder* encoder = m_GfxDevice->GetCurrentEncoder();
    ASSERT_NE(encoder, nullptr);
    EXPECT_EQ(encoder->pass.colorAttachments[0].texture, &m_Shell.drawableTexture);
    EXPECT_EQ(encoder->pass.colorAttachments[0].loadAction, MTLLoadActionLoad);
}

// Seven draws of AddDraw(1, 2, 4) sum to 7 draw calls, 14 primitives and 28 vertices. The timing
// figures 1 to 7 and the frame count 2 come from the query installed here and must reach the shell
// unchanged.
TEST_F(GfxDeviceMetalFrame, PresentHandsTheShellTheFramesTimingsAndDrawCounts)
{
    SetFrameTimingQuery([] { return FrameTimingFigures{{1, 2, 3, 4, 5, 6, 7}, 2}; });
    m_GfxDevice->StartFrame(&m_Shell.color, &m_Shell.depth);
    m_GfxDevice->BeginFrame();
    for (int i = 0; i < 7; ++i)
        m_GfxDevice->GetFrameStats().AddDraw(1, 2, 4);
    m_GfxDevice->EndFrame();
    m_GfxDevice->PresentFrame();
    // The query outlives the test unless it is taken out again.
    SetFrameTimingQuery(nullptr);
    EXPECT_EQ(m_Shell.lastStats.drawCalls, 7);
    EXPECT_EQ(m_Shell.lastStats.primitives, 14);
    EXPECT_EQ(m_Shell.lastStats.vertices, 28);
    EXPECT_EQ(m_Shell.lastStats.timing[0], 1);
    EXPECT_EQ(m_Shell.lastStats.timing[6], 7);
    EXPECT_EQ(m_Shell.lastStats.frameCount, 2);
}

// States are shared by value, not by the address of the description: the same local gives the
// first object again with mask 7 and another one once its mask is 15.
TEST_F(GfxDeviceMetalFrame, EqualStateDescriptionsGiveOneObject)
{
    BlendStateDescription blend;
    blend.colorWriteMask = 7;
    const DeviceBlendState* first = m_GfxDevice->CreateBlendState(blend);
    EXPECT_EQ(m_GfxDevice->CreateBlendState(blend), first);
    blend.colorWriteMask = 15;
    EXPECT_NE(m_GfxDevice->CreateBlendState(blend), first);
}

// The fixed Metal values, field by field, on a record that starts from its defaults; the
// fields Metal leaves alone keep them.
TEST(GfxDeviceMetalCaps, EveryFieldWithAMetalValueTakesIt)
{
    // The caps record is global. It is saved, reset, filled, copied out and restored before the
    // first expectation, so neither a failure nor the early return of an ASSERT leaves altered
    // caps for other tests.
    const GraphicsCaps saved = GetGraphicsCaps();
    GetGraphicsCaps() = GraphicsCaps();
    MTLDevice device;
    {
        LogCapture log;
        FillMetalGraphicsCaps(device);
    }
    const GraphicsCaps caps = GetGraphicsCaps();
    GetGraphicsCaps() = saved;

    EXPECT_EQ(caps.fullVersionString, "Metal");
    EXPECT_EQ(caps.driverVersionString, "Metal");
    // Depends on the machine running the test, so the expected value is computed and not written
    // down.
    EXPECT_EQ(caps.videoMemoryMB, ComputeVideoMemoryMB(QueryPhysicalMemoryMB()));
    // Names and values are paired so that a failure prints the field. The expected values below
    // follow the same order, and the loop runs over the length of this list, so a field added here
    // needs its value at the same place there.
    const std::pair<const char*, int32_t> numbers[] = {
        {"shaderLevel", caps.shaderLevel}, {"defaultStreamChannels", int32_t(caps.defaultStreamChannels)},
        {"maxAnisotropy", caps.maxAnisotropy}, {"maxTextureImageUnits", caps.maxTextureImageUnits},
        {"maxTextureUnits", caps.maxTextureUnits}, {"maxTextureSize", caps.maxTextureSize},
        {"maxCubeMapSize", caps.maxCubeMapSize}, {"maxRenderTextureSize", caps.maxRenderTextureSize},
        {"maxMRTs", caps.maxMRTs}, {"npotSupport", caps.npotSupport},
        {"npotRenderTextureSupport", caps.npotRenderTextureSupport}, {"glMajorVersion", caps.glMajorVersion},
        {"glMinorVersion", caps.glMinorVersion}, {"hasSparseTextures", caps.hasSparseTextures}};
    const int32_t expectedNumbers[] = {30, 134, 16, 16, 16, 4096, 4096, 4096, 4, 2, 2, 0, 0, 0};
    for (size_t i = 0; i < std::size(numbers); ++i)
        EXPECT_EQ(numbers[i].second, expectedNumbers[i]) << numbers[i].first;

    const std::pair<const char*, bool> flags[] = {
        {"usesOpenGLConventions", caps.usesOpenGLConventions}, {"hasAnisoFilter", caps.hasAnisoFilter},
        {"hasMipLevelBias", caps.hasMipLevelBias}, {"hasMipMaxLevel", caps.hasMipMaxLevel},
        {"hasMultiSample", caps.hasMultiSample}, {"hasBlendColorFactors", caps.hasBlendColorFactors},
        {"hasSeparateAlphaBlend", caps.hasSeparateAlphaBlend}, {"hasBlendSub", caps.hasBlendSub},
        {"hasBlendMinMax", caps.hasBlendMinMax}, {"hasTimerQuery", caps.hasTimerQuery},
        {"hasRenderTextureMipMaps", caps.hasRenderTextureMipMaps}, {"has3DTextures", caps.has3DTextures},
        {"hasSRGBReadWrite", caps.hasSRGBReadWrite}, {"hasComputeShaders", caps.hasComputeShaders},
        {"hasInstancing", caps.hasInstancing}, {"clearRespectsViewport", caps.clearRespectsViewport},
        {"hasRenderToTexture", caps.hasRenderToTexture}, {"hasRenderToCubemap", caps.hasRenderToCubemap},
        {"hasStencil", caps.hasStencil}, {"hasRenderTargetStencil", caps.hasRenderTargetStencil},
        {"hasNativeDepthTexture", caps.hasNativeDepthTexture}, {"hasStencilInDepthTexture", caps.hasStencilInDepthTexture},
        {"hasNativeShadowMap", caps.hasNativeShadowMap}, {"hasTiledGPU", caps.hasTiledGPU},
        {"hasHiddenSurfaceRemovalGPU", caps.hasHiddenSurfaceRemovalGPU}, {"hasTwoSidedStencil", caps.hasTwoSidedStencil},
        {"forwardLoopFlag", caps.forwardLoopFlag}, {"hasGPUSkinning", caps.hasGPUSkinning},
        {"hasHalfVertexFormat", caps.hasHalfVertexFormat}, {"usesBGRAVertexColors", caps.usesBGRAVertexColors},
        {"vertexInputFlag", caps.vertexInputFlag}, {"usesMetalVertexInputSlots", caps.usesMetalVertexInputSlots},
        {"hasDeferredRenderLoop", caps.hasDeferredRenderLoop}, {"isES2Level", caps.isES2Level},
        {"isOpenGLES", caps.isOpenGLES}};
    const bool expectedFlags[] = {false, true, true, true, true, true, true, true, true, false, true, true,
                                  true,  false, false, false, true, true, true, true, true, true, true, true,
                                  true,  true, false, false, true, false, true, true, false, false, false};
    // Fatal, because the loop indexes both lists by the length of flags.
    ASSERT_EQ(std::size(flags), std::size(expectedFlags));
    for (size_t i = 0; i < std::size(flags); ++i)
        EXPECT_EQ(flags[i].second, expectedFlags[i]) << flags[i].first;

    // One character per format code, so a mismatch shows which code differs, and a change in the
    // number of formats fails as well.
    std::string textureFormats, renderTextureFormats;
    for (int32_t format = 0; format < kTextureFormatCount; ++format)
        textureFormats += caps.supportsTextureFormat[format] ? '1' : '0';
    for (int32_t format = 0; format < kRenderTextureFormatCount; ++format)
        renderTextureFormats += caps.supportsRenderTextureFormat[format] ? '1' : '0';
    // Codes 0-8, 13-21, 30-33 and 41-47; render textures 0-9 and 11-19.
    EXPECT_EQ(textureFormats, "11111111100001111111110000000011110000000111111100000000000000");
    EXPECT_EQ(renderTextureFormats, "1111111111011111111100");
}
