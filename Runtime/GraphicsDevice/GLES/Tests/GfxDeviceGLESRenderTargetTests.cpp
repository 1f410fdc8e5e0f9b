/*
 * Checks render-target switching, clears, blits and context changes against the state GL itself
 * reports. The fixture creates a 16 by 16 texture, registers it under an ID and wraps it in a
 * render surface; two helpers then direct rendering to that surface or to the back buffer. Tests
 * usually clear a target to a known colour, switch or blit, and read a pixel back to learn which
 * target received the drawing. Others query GL directly, so a mismatch between the device's record
 * of the state and the real one shows up.
 */
#include <gtest/gtest.h>

#include <EGL/egl.h>

#include <vector>

#include "Runtime/GraphicsDevice/GLES/ContextRegistryGLES.h"
#include "Runtime/GraphicsDevice/GLES/Tests/GLESDeviceTestShell.h"
#include "Runtime/GraphicsDevice/GLES/TextureRecordGLES.h"
#include "Runtime/GraphicsDevice/TextureIDMap.h"
#include "Tests/Support/LogCapture.h"

namespace
{
constexpr int kTargetSize = 16;
constexpr int32_t kRenderTextureID = 40;

// Packs the bytes with red highest, so opaque red reads as 0xFF0000FF whatever the byte order of
// the machine.
uint32_t Pixel(const std::vector<uint8_t>& rgba, int width, int x, int y)
{
    const uint8_t* p = rgba.data() + (static_cast<size_t>(y) * width + x) * 4;
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}

// The colour write mask as four bits, red highest.
int ColorWriteMask()
{
    // Each GLboolean is 0 or 1, so a fully open mask gives 8 + 4 + 2 + 1 = 15 and a closed one
    // gives 0.
    GLboolean mask[4] = {};
    glGetBooleanv(GL_COLOR_WRITEMASK, mask);
    return (mask[0] << 3) | (mask[1] << 2) | (mask[2] << 1) | mask[3];
}

GLint GetInteger(GLenum name)
{
    GLint value = 0;
    glGetIntegerv(name, &value);
    return value;
}
}  // namespace

// A device with a texture-ID map and an RGBA8 render texture whose storage is made here, as
// the surface layer will make it.
class GfxDeviceGLESRenderTargetTest : public GfxDeviceGLESTest
{
protected:
    void SetUp() override
    {
        GfxDeviceGLESTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The ID map comes first because registering the texture enters it there, and the surface
        // is then created from the registered ID.
        CreateTextureIDMap();
        m_Texture = Api().CreateTexture(2, 3, 1, kTargetSize, kTargetSize, 1);
        RegisterGLTextureGLES(kRenderTextureID, m_Texture, 2);
        RenderSurface* surface = Device().CreateRenderColorSurface(kRenderTextureID, kTargetSize, kTargetSize, 1, 1, 2, 0, 0);
        ASSERT_NE(surface, nullptr);
        m_Surface = static_cast<RenderSurfaceGLES*>(surface);
        m_Surface->formatRow = 3;
    }
    // Undoes SetUp in reverse: the surface goes while its texture record and the ID map exist, and
    // the base class comes last because these calls need the device.
    void TearDown() override
    {
        if (m_Device != nullptr)
        {
            // DestroyRenderSurface takes the base pointer by reference, which a RenderSurfaceGLES
            // pointer cannot bind to, so a local of the base type is passed. It is null if the
            // test has already destroyed the surface.
            RenderSurface* surface = m_Surface;
            Device().DestroyRenderSurface(surface);
            ForgetAllTextureRecordsGLES();
            DestroyTextureIDMap();
        }
        GfxDeviceGLESTest::TearDown();
    }

    void RenderIntoTexture()
    {
        RenderTargetSetup setup;
        setup.color[0] = m_Surface;
        setup.colorCount = 1;
        Device().SetRenderTargets(setup);
        // The viewport is set with each change of target because the texture and the back buffer
        // differ in size.
        Device().SetViewport({0, 0, kTargetSize, kTargetSize});
    }
    void RenderIntoBackBuffer()
    {
        RenderTargetSetup setup;
        setup.color[0] = Device().GetBackBufferColorSurface();
        setup.depth = Device().GetBackBufferDepthSurface();
        setup.colorCount = 1;
        Device().SetRenderTargets(setup);
        Device().SetViewport({0, 0, GLESDeviceTestShell::Width(), GLESDeviceTestShell::Height()});
    }
    // Reads from whichever target is active, so callers pass that target's dimensions.
    std::vector<uint8_t> Read(int width, int height)
    {
        std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4);
        EXPECT_TRUE(Device().CaptureScreenshot(0, 0, width, height, pixels.data()));
        return pixels;
    }
    uint32_t BackBufferCentre()
    {
        const int width = GLESDeviceTestShell::Width();
        return Pixel(Read(width, GLESDeviceTestShell::Height()), width, width / 2, GLESDeviceTestShell::Height() / 2);
    }

    GLuint m_Texture = 0;
    RenderSurfaceGLES* m_Surface = nullptr;
};

TEST_F(GfxDeviceGLESRenderTargetTest, ARenderTextureIsClearedThroughItsFramebufferAndBlitBack)
{
    Device().BeginFrame();
    RenderIntoBackBuffer();
    Device().Clear(kGfxClearColor, ColorRGBAf{0.0f, 0.0f, 1.0f, 1.0f}, 1.0f, 0);

    RenderIntoTexture();
    EXPECT_EQ(Device().GetActiveRenderColorSurface(0), m_Surface);
    Device().Clear(kGfxClearColor, ColorRGBAf{1.0f, 0.0f, 0.0f, 1.0f}, 1.0f, 0);
    FramebufferManagerGLES& framebuffers = Device().GetFramebuffers();
    const GLuint textureFramebuffer = framebuffers.CurrentFramebuffer();
    EXPECT_NE(textureFramebuffer, framebuffers.DefaultFramebuffer());
    EXPECT_EQ(static_cast<GLuint>(GetInteger(GL_FRAMEBUFFER_BINDING)), textureFramebuffer);
    const std::vector<uint8_t> texels = Read(kTargetSize, kTargetSize);
    // Opposite corners are checked to show that the clear covered the whole texture and not just
    // part of it.
    EXPECT_EQ(Pixel(texels, kTargetSize, 0, 0), 0xFF0000FFu);
    EXPECT_EQ(Pixel(texels, kTargetSize, kTargetSize - 1, kTargetSize - 1), 0xFF0000FFu);

    // The back buffer kept its own contents, and the texture is drawn into it by the blitter.
    RenderIntoBackBuffer();
    // Blue here proves that the red clear went to the texture's framebuffer alone.
    EXPECT_EQ(BackBufferCentre(), 0x0000FFFFu);
    const float whole[4] = {0.0f, 0.0f, 1.0f, 1.0f};
    Device().BlitTexture(kRenderTextureID, whole);
    EXPECT_EQ(BackBufferCentre(), 0xFF0000FFu);

    // The same attachments find the same framebuffer.
    const size_t cached = framebuffers.CachedFramebufferCount();
    RenderIntoTexture();
    Device().Clear(kGfxClearColor, ColorRGBAf{0.0f, 1.0f, 0.0f, 1.0f}, 1.0f, 0);
    EXPECT_EQ(framebuffers.CurrentFramebuffer(), textureFramebuffer);
    EXPECT_EQ(framebuffers.CachedFramebufferCount(), cached);
    Device().EndFrame();
}

TEST_F(GfxDeviceGLESRenderTargetTest, AClearWritesThroughClosedWriteMasksAndLeavesThemClosed)
{
    RenderIntoTexture();
    // glClear obeys the colour and depth write masks. The device therefore has to open them for
    // the clear and close them again, or the states set here would no longer match GL.
    BlendStateDescription noColor;
    noColor.colorWriteMask = 0;
    Device().SetBlendState(Device().CreateBlendState(noColor));
    DepthStateDescription noDepthWrite;
    noDepthWrite.write = 0;
    Device().SetDepthState(Device().CreateDepthState(noDepthWrite));

    Device().Clear(kGfxClearColor | kGfxClearDepth, ColorRGBAf{0.0f, 1.0f, 0.0f, 1.0f}, 1.0f, 0);
    EXPECT_EQ(Pixel(Read(kTargetSize, kTargetSize), kTargetSize, 3, 3), 0x00FF00FFu);
    EXPECT_EQ(ColorWriteMask(), 0);
    EXPECT_EQ(GetInteger(GL_DEPTH_WRITEMASK), GL_FALSE);
}

TEST_F(GfxDeviceGLESRenderTargetTest, ABlitLeavesTheDevicesStatesAndTextureUnitsAsTheDeviceSetThem)
{
    // Blend, depth, cull and texture state are all set to something recognisable first, so
    // anything the blit leaves behind shows in the GL queries after it.
    RenderIntoBackBuffer();
    const GLuint sampled = Api().CreateTexture(2, 3, 1, 4, 4, 1);
    RegisterGLTextureGLES(kRenderTextureID + 1, sampled, 2);
    const GfxTextureBinding binding = {0, 0, kRenderTextureID + 1};
    Device().SetTextures(0, 1, &binding);
    BlendStateDescription blend;
    blend.blendEnabled = 1;
    blend.sourceColor = 5;
    Device().SetBlendState(Device().CreateBlendState(blend));
    DepthStateDescription depth;
    depth.compareFunction = 2;
    Device().SetDepthState(Device().CreateDepthState(depth));
    RasterStateDescription raster;
    raster.cullMode = 1;
    Device().SetRasterState(Device().CreateRasterState(raster));

    const float whole[4] = {0.0f, 0.0f, 1.0f, 1.0f};
    Device().BlitTexture(kRenderTextureID, whole);

    EXPECT_TRUE(glIsEnabled(GL_BLEND));
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_EQ(GetInteger(GL_DEPTH_WRITEMASK), GL_TRUE);
    EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
    EXPECT_EQ(GetInteger(GL_CULL_FACE_MODE), GL_FRONT);
    // The blitter bound the render texture on unit 0: binding the earlier texture again reaches GL.
    Device().SetTextures(0, 1, &binding);
    // GL_TEXTURE_BINDING_2D reports the binding of the active unit, so unit 0 has to be selected
    // before the query.
    glActiveTexture(GL_TEXTURE0);
    EXPECT_EQ(static_cast<GLuint>(GetInteger(GL_TEXTURE_BINDING_2D)), sampled);
    // Deleting by ID must remove both the GL object and the ID's entry, after which the lookup
    // yields 0.
    Device().DeleteTexture(kRenderTextureID + 1);
    EXPECT_FALSE(glIsTexture(sampled));
    EXPECT_EQ(GLTextureOfID(kRenderTextureID + 1), 0u);
}

TEST_F(GfxDeviceGLESRenderTargetTest, ADummyColourSurfaceTurnsColourWritesOff)
{
    m_Surface->flags |= RenderSurface::kFlagNoStorage;
    RenderIntoTexture();
    // The blend state is set after the target because the mask depends on both: the same default
    // state gives 0 with the storage-less surface and 15 with the back buffer.
    Device().SetBlendState(Device().CreateBlendState(BlendStateDescription()));
    EXPECT_EQ(ColorWriteMask(), 0);

    m_Surface->flags &= ~RenderSurface::kFlagNoStorage;
    RenderIntoBackBuffer();
    Device().SetBlendState(Device().CreateBlendState(BlendStateDescription()));
    EXPECT_EQ(ColorWriteMask(), 15);
}

TEST_F(GfxDeviceGLESRenderTargetTest, DestroyingTheActiveRenderTextureFallsBackToTheBackBufferAndDeletesTheTexture)
{
    RenderIntoTexture();
    Device().Clear(kGfxClearColor, ColorRGBAf{1.0f, 0.0f, 0.0f, 1.0f}, 1.0f, 0);
    // The capture must exist before the surface is destroyed, since the message is logged during
    // that call.
    LogCapture log;
    RenderSurface* surface = m_Surface;
    // Cleared so that TearDown does not destroy the same surface a second time.
    m_Surface = nullptr;
    Device().DestroyRenderSurface(surface);

    EXPECT_TRUE(log.Contains("RenderTexture warning: Destroying active render texture. Switching to main context.",
                             kLogTypeError));
    FramebufferManagerGLES& framebuffers = Device().GetFramebuffers();
    EXPECT_EQ(framebuffers.CurrentFramebuffer(), framebuffers.DefaultFramebuffer());
    EXPECT_EQ(static_cast<GLuint>(GetInteger(GL_FRAMEBUFFER_BINDING)), framebuffers.DefaultFramebuffer());
    EXPECT_EQ(GLTextureOfID(kRenderTextureID), 0u);
    EXPECT_FALSE(glIsTexture(m_Texture));
}

// A second GL context gets its own record and framebuffers; the master one comes back with
// handle 1.
TEST_F(GfxDeviceGLESRenderTargetTest, ASecondContextDrawsThroughItsOwnFramebuffers)
{
    FramebufferManagerGLES& masterFramebuffers = Device().GetFramebuffers();
    RenderIntoBackBuffer();
    Device().Clear(kGfxClearColor, ColorRGBAf{0.0f, 0.0f, 1.0f, 1.0f}, 1.0f, 0);
    EXPECT_EQ(BackBufferCentre(), 0x0000FFFFu);

    // The current display, surfaces and context are kept because creating the second context
    // replaces them, and the master one must be made current again by hand.
    const EGLDisplay display = eglGetCurrentDisplay();
    const EGLSurface draw = eglGetCurrentSurface(EGL_DRAW);
    const EGLSurface read = eglGetCurrentSurface(EGL_READ);
    const EGLContext master = eglGetCurrentContext();
    {
        SurfacelessGLContext second;
        ASSERT_TRUE(second.Create(GLESDeviceTestShell::Width(), GLESDeviceTestShell::Height(), 3, 0));
        // The handle is just a value that tells this context's record from the master's; the test
        // reads it back as the active handle.
        Device().SetActiveContext(reinterpret_cast<void*>(0x5000));
        EXPECT_EQ(Device().GetContexts().ContextCount(), 2u);
        EXPECT_EQ(Device().GetContexts().ActiveHandle(), 0x5000u);
        EXPECT_NE(&Device().GetFramebuffers(), &masterFramebuffers);
        RenderIntoBackBuffer();
        Device().Clear(kGfxClearColor, ColorRGBAf{0.0f, 1.0f, 0.0f, 1.0f}, 1.0f, 0);
        EXPECT_EQ(BackBufferCentre(), 0x00FF00FFu);
    }
    // EGL has to switch back before the device is told, as the device's GL calls act on whichever
    // context is current.
    ASSERT_TRUE(eglMakeCurrent(display, draw, read, master));

    Device().SetActiveContext(reinterpret_cast<void*>(ContextRegistryGLES::kMasterHandle));
    EXPECT_EQ(&Device().GetFramebuffers(), &masterFramebuffers);
    RenderIntoBackBuffer();
    // The blue from before the switch is still there, so the green clear went to the second
    // context's own surface.
    EXPECT_EQ(BackBufferCentre(), 0x0000FFFFu);
}

// After a loss every GL object is forgotten; the master context's record is active again and
// its framebuffers are made anew.
TEST_F(GfxDeviceGLESRenderTargetTest, AfterAContextLossTheMasterContextDrawsAgain)
{
    // Rendering to the texture first puts a framebuffer for it into the cache, so the count of 1
    // below shows that it was dropped.
    RenderIntoTexture();
    Device().Clear(kGfxClearColor, ColorRGBAf{1.0f, 0.0f, 0.0f, 1.0f}, 1.0f, 0);
    Device().RecreateAfterContextLoss();

    ContextRegistryGLES& contexts = Device().GetContexts();
    EXPECT_EQ(contexts.ActiveRecord(), contexts.MasterRecord());
    EXPECT_EQ(Device().GetFramebuffers().CachedFramebufferCount(), 1u);  // the back buffer's
    RenderIntoBackBuffer();
    Device().Clear(kGfxClearColor, ColorRGBAf{0.0f, 1.0f, 0.0f, 1.0f}, 1.0f, 0);
    EXPECT_EQ(BackBufferCentre(), 0x00FF00FFu);
}

TEST_F(GfxDeviceGLESRenderTargetTest, ReleasedBlitResourcesAreReleasedOnceAndMadeAgainByTheNextBlit)
{
    Device().BeginFrame();
    RenderIntoTexture();
    Device().Clear(kGfxClearColor, ColorRGBAf{1.0f, 0.0f, 0.0f, 1.0f}, 1.0f, 0);
    RenderIntoBackBuffer();
    const float whole[4] = {0.0f, 0.0f, 1.0f, 1.0f};
    Device().BlitTexture(kRenderTextureID, whole);
    // The program is read after a blit, when the blitter is known to have built its resources.
    const GLuint program = Device().GetBlitProgram();
    ASSERT_NE(program, 0u);

    Device().ReleaseBlitResources();
    EXPECT_EQ(Device().GetBlitProgram(), 0u);
    EXPECT_FALSE(glIsProgram(program));
    Device().ReleaseBlitResources();
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR)) << "a second release has nothing to delete";

    // The back buffer already shows red from the first blit. Clearing it to blue means that red at
    // the centre can only come from the second one.
    Device().Clear(kGfxClearColor, ColorRGBAf{0.0f, 0.0f, 1.0f, 1.0f}, 1.0f, 0);
    Device().BlitTexture(kRenderTextureID, whole);
    EXPECT_NE(Device().GetBlitProgram(), 0u);
    EXPECT_EQ(BackBufferCentre(), 0xFF0000FFu) << "the rebuilt blitter draws";
    Device().EndFrame();
}
