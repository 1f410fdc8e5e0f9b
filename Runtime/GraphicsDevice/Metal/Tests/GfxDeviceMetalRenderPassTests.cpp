#include <gtest/gtest.h>

#include <vector>

#include "Platform/Metal/MetalStandIn.h"
#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/GraphicsDevice/Metal/GfxDeviceMetal.h"
#include "Runtime/GraphicsDevice/Metal/MetalShellFunctions.h"
#include "Tests/Support/LogCapture.h"

namespace
{
// Globals because the shell lambdas capture nothing; SetUp points them at the running fixture.
MTLDevice* gDevice = nullptr;
MTLCommandQueueRef gQueue;
int gShaderClears = 0;

// Describes a texture as a surface, with size and sample count taken from its descriptor. The
// surface only points at the texture, which has to outlive it.
RenderSurfaceMetal SurfaceOver(MTLTexture& texture, bool display)
{
    RenderSurfaceMetal surface{};
    surface.colorSurface = true;
    surface.width = static_cast<int32_t>(texture.descriptor.width);
    surface.height = static_cast<int32_t>(texture.descriptor.height);
    surface.samples = static_cast<int32_t>(texture.descriptor.sampleCount);
    surface.backBuffer = display;
    surface.texture = &texture;
    return surface;
}

class GfxDeviceMetalRenderPasses : public testing::Test
{
protected:
    void SetUp() override
    {
        gDevice = &m_Device;
        gQueue = m_Device.NewCommandQueue();
        gShaderClears = 0;
        MetalShellFunctions functions;
        functions.getMetalDevice = []() { return gDevice; };
        functions.getMainCommandQueue = []() { return gQueue; };
        SetMetalShellFunctions(functions);
        // Counts the clears drawn with a shader, which tells them apart from clears done by a
        // pass's load action.
        SetMetalClearWithShader([](uint32_t, const ColorRGBAf&, float, int32_t) { ++gShaderClears; });
        m_GfxDevice = static_cast<GfxDeviceMetal*>(CreateGfxDeviceMetal());
        ASSERT_NE(m_GfxDevice, nullptr);
        m_GfxDevice->BeginFrame();
    }
    void TearDown() override
    {
        if (m_GfxDevice != nullptr)
        {
            m_GfxDevice->~GfxDeviceMetal();
            ORVEX_FREE(kMemGfxDevice, m_GfxDevice);
        }
        SetMetalClearWithShader(nullptr);
        SetMetalShellFunctions(MetalShellFunctions{});
        // The global would otherwise keep the queue beyond m_Device, which is destroyed after
        // TearDown.
        gQueue.reset();
    }
    void Target(RenderSurface& color)
    {
        RenderTargetSetup setup;
        setup.color[0] = &color;
        setup.colorCount = 1;
        m_GfxDevice->SetRenderTargets(setup);
    }

    LogCapture m_Log;
    MTLDevice m_Device;
    GfxDeviceMetal* m_GfxDevice = nullptr;
    MTLTexture m_Texture{MTLTextureDescriptor::Texture2DDescriptor(MTLPixelFormatBGRA8Unorm, 4, 4, false)};
};
}  // namespace

// The clear is held until the draw opens the pass, so it costs no encoder of its own: one encoder,
// load action Clear, red as its clear colour and no shader clear.
TEST_F(GfxDeviceMetalRenderPasses, AClearBeforeTheFirstDrawIsTheLoadActionOfOnePass)
{
    RenderSurfaceMetal surface = SurfaceOver(m_Texture, false);
    Target(surface);
    m_GfxDevice->Clear(1, ColorRGBAf{1, 0, 0, 1}, 1.0f, 0);
    m_GfxDevice->BeforeDrawCall();
    MTLCommandBuffer* buffer = m_GfxDevice->GetCurrentCommandBuffer();
    ASSERT_EQ(buffer->encoders.size(), 1u);
    const MTLRenderPassAttachmentDescriptor& color = buffer->encoders[0]->pass.colorAttachments[0];
    EXPECT_EQ(color.loadAction, MTLLoadActionClear);
    EXPECT_EQ(color.clearColor[0], 1.0);
    EXPECT_EQ(color.clearColor[1], 0.0);
    EXPECT_EQ(color.storeAction, MTLStoreActionStore);
    EXPECT_EQ(gShaderClears, 0);

    // Inside the pass, a clear is drawn.
    m_GfxDevice->Clear(1, ColorRGBAf{0, 1, 0, 1}, 1.0f, 0);
    EXPECT_EQ(buffer->encoders.size(), 1u);
    EXPECT_EQ(gShaderClears, 1);
    // Setting the same targets again changes nothing.
    Target(surface);
    // The state is still 1, so the open pass was not ended.
    EXPECT_EQ(m_GfxDevice->GetPassState(), 1);
}

// Metal counts y from the top. On the 480-high display surface a rectangle at y 0 with height 50
// therefore goes to the encoder at 480 - 0 - 50 = 430, while GetViewport still returns the
// caller's y of 0.
TEST_F(GfxDeviceMetalRenderPasses, ViewportsOnDisplaySurfacesAreFlipped)
{
    MTLTexture display{MTLTextureDescriptor::Texture2DDescriptor(MTLPixelFormatBGRA8Unorm, 320, 480, false)};
    RenderSurfaceMetal surface = SurfaceOver(display, true);
    Target(surface);
    m_GfxDevice->BeforeDrawCall();
    m_GfxDevice->SetViewport(GfxRect{0, 0, 100, 50});
    const MTLViewport& viewport = m_GfxDevice->GetCurrentEncoder()->viewport;
    EXPECT_EQ(viewport.originX, 0.0);
    EXPECT_EQ(viewport.originY, 430.0);
    EXPECT_EQ(viewport.width, 100.0);
    EXPECT_EQ(viewport.height, 50.0);
    EXPECT_EQ(viewport.zfar, 1.0);
    EXPECT_EQ(m_GfxDevice->GetViewport().y, 0);

    RenderSurfaceMetal offscreen = SurfaceOver(m_Texture, false);
    Target(offscreen);
    m_GfxDevice->BeforeDrawCall();
    m_GfxDevice->SetScissorRect(GfxRect{1, 1, 2, 2});
    EXPECT_EQ(m_GfxDevice->GetCurrentEncoder()->scissor.y, 1u);
}

// The surface has four samples and a second texture to resolve into. The store hint of 1 does not
// change the store action.
TEST_F(GfxDeviceMetalRenderPasses, MultisampledSurfacesAlwaysResolve)
{
    MTLTextureDescriptor descriptor = MTLTextureDescriptor::Texture2DDescriptor(MTLPixelFormatBGRA8Unorm, 4, 4, false);
    descriptor.sampleCount = 4;
    descriptor.textureType = MTLTextureType2DMultisample;
    MTLTexture multisampled{descriptor};
    RenderSurfaceMetal surface = SurfaceOver(multisampled, false);
    surface.secondTexture = &m_Texture;
    surface.storeHint = 1;
    Target(surface);
    m_GfxDevice->BeforeDrawCall();
    const MTLRenderPassAttachmentDescriptor& color = m_GfxDevice->GetCurrentEncoder()->pass.colorAttachments[0];
    EXPECT_EQ(color.storeAction, MTLStoreActionMultisampleResolve);
    EXPECT_EQ(color.resolveTexture, &m_Texture);
}

// No draw follows the clear, so the read-back itself has to carry it out. It commits the current
// command buffer, goes on with a new one and leaves no pass open.
TEST_F(GfxDeviceMetalRenderPasses, AClearedSurfaceReadsBackAsBGRA)
{
    RenderSurfaceMetal surface = SurfaceOver(m_Texture, false);
    Target(surface);
    m_GfxDevice->Clear(1, ColorRGBAf{1, 0, 0, 1}, 1.0f, 0);
    MTLCommandBuffer* before = m_GfxDevice->GetCurrentCommandBuffer();
    dynamic_array<uint8_t> pixels(kMemTempAlloc);
    int32_t format = 0;
    ASSERT_TRUE(m_GfxDevice->ReadSurfaceRegion(&surface, 1, 1, 2, 2, pixels, format));
    EXPECT_EQ(format, 14);
    // Two by two pixels of four bytes make 16. Red is stored as B 0, G 0, R 255, A 255, hence 255
    // at index 2.
    ASSERT_EQ(pixels.size(), 16u);
    EXPECT_EQ(pixels[0], 0);
    EXPECT_EQ(pixels[2], 255);
    EXPECT_EQ(pixels[3], 255);
    EXPECT_TRUE(before->committed);
    EXPECT_NE(m_GfxDevice->GetCurrentCommandBuffer(), before);
    EXPECT_EQ(m_GfxDevice->GetPassState(), 0);
}

TEST_F(GfxDeviceMetalRenderPasses, ReadBacksOutsideTheSurfaceAreRefused)
{
    RenderSurfaceMetal surface = SurfaceOver(m_Texture, false);
    dynamic_array<uint8_t> pixels(kMemTempAlloc);
    int32_t format = 0;
    // On the 4x4 surface these are: columns 3 to 4, one too far; rows 3 to 4, likewise; a negative
    // x; an empty rectangle; and a width at the top of the int32_t range.
    const int32_t rects[][4] = {{3, 0, 2, 1}, {0, 3, 1, 2}, {-1, 0, 1, 1}, {0, 0, 0, 1}, {0, 0, 0x7FFFFFFF, 1}};
    for (const auto& rect : rects)
        EXPECT_FALSE(m_GfxDevice->ReadSurfaceRegion(&surface, rect[0], rect[1], rect[2], rect[3], pixels, format));
    // Large enough for 2x2 pixels of four bytes, so the size of the buffer is not what makes the
    // capture fail.
    std::vector<uint8_t> rgba(16);
    EXPECT_FALSE(m_GfxDevice->CaptureScreenshot(0, 0, 2, 2, rgba.data()));
}
