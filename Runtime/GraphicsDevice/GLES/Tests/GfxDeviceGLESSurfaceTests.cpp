/*
 * Checks how render surfaces get their storage, mipmaps and sampling, and how textures owned by
 * the shell or an external module enter the device. The helpers at the top talk to GL through the
 * API layer's function table, going round the device's own binding calls. Tests that use them and
 * then need the device's view of GL to be right call ResetState afterwards. Target changes are
 * checked after BeforeDrawCall, the point at which the tests expect pending ones to have reached
 * GL.
 */
#include "Runtime/CoreServices/Modules/IVRModule.h"
#include "Runtime/GraphicsDevice/GLES/Tests/GLESSurfaceTestFixture.h"

namespace
{
// Counts of the GL calls that bind framebuffers and set the viewport, forwarding to GL.
int gFramebufferBinds = 0;
PFNGLBINDFRAMEBUFFERPROC gRealBindFramebuffer = nullptr;
void CountBindFramebuffer(GLenum target, GLuint framebuffer)
{
    ++gFramebufferBinds;
    gRealBindFramebuffer(target, framebuffer);
}

// Leaves the queried texture bound on the active unit, a change the device is not told about.
GLint TextureParameter(ApiLayerGLES& api, GLuint texture, GLenum name)
{
    GLint value = 0;
    api.glBindTexture(GL_TEXTURE_2D, texture);
    api.glGetTexParameteriv(GL_TEXTURE_2D, name, &value);
    return value;
}

// The first texel of a texture's mip level, read through a framebuffer of its own.
uint32_t MipTexel(ApiLayerGLES& api, GLuint texture, int level)
{
    // A temporary framebuffer is needed because glReadPixels reads a framebuffer attachment and
    // takes no mip level itself. Afterwards the read binding becomes 0, not what it was before.
    GLuint framebuffer = 0;
    api.glGenFramebuffers(1, &framebuffer);
    api.glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    api.glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, level);
    uint8_t p[4] = {};
    api.glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
    api.glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    api.glDeleteFramebuffers(1, &framebuffer);
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}
}  // namespace

TEST_F(GfxDeviceGLESSurfaceTest, ARenderTextureWithColorAndDepthStencilStorageDrawsAndReadsBack)
{
    RenderSurfaceGLES* color = Color(10, kRenderFormatARGB32);
    // An ID of 0 gives the depth surface a renderbuffer, while the colour surface with ID 10 gets
    // a texture.
    RenderSurfaceGLES* depth = Depth(0, 2);
    ASSERT_FALSE(color->IsDummy());
    EXPECT_NE(GLTextureOfID(10), 0u);
    EXPECT_NE(depth->renderbuffer, 0u);
    EXPECT_EQ(color->formatRow, 3);

    Target(color, depth);
    Device().Clear(kGfxClearColor | kGfxClearDepth | kGfxClearStencil, ColorRGBAf{0, 0, 0, 1}, 1.0f, 0);
    DrawPattern();
    EXPECT_EQ(Api().glCheckFramebufferStatus(GL_FRAMEBUFFER), static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE));
    ExpectPattern(Read(kSize, kSize), kSize, kSize, "GLESRenderTextureWithDepth.png");
}

TEST_F(GfxDeviceGLESSurfaceTest, SettingTheSameTargetsAgainIssuesNoGLCallUnlessForced)
{
    RenderSurfaceGLES* color = Color(10, kRenderFormatARGB32);
    GfxDeviceStats::BackendCounters& stats = Device().GetFrameStats().Backend();
    Target(color);
    // Settles the first target change, so the counter read next is a stable baseline.
    Device().BeforeDrawCall();
    const int32_t changes = stats.renderTargetChanges;

    gFramebufferBinds = 0;
    gRealBindFramebuffer = Api().glBindFramebuffer;
    // Installed after the first bind, so that only repeated settings are counted. The checks that
    // follow do not end the test early, so the real entry point is put back even if one fails.
    Api().glBindFramebuffer = CountBindFramebuffer;
    Target(color);
    Device().BeforeDrawCall();
    EXPECT_EQ(gFramebufferBinds, 0);
    EXPECT_EQ(stats.renderTargetChanges, changes);

    constexpr uint32_t kForce = 0x10;
    Target(color, nullptr, kForce);
    Device().BeforeDrawCall();
    EXPECT_EQ(stats.renderTargetChanges, changes + 1);
    Api().glBindFramebuffer = gRealBindFramebuffer;
}

TEST_F(GfxDeviceGLESSurfaceTest, AutomaticMipMapsAreMadeWhenTheNextTargetIsBound)
{
    RenderSurfaceGLES* color = Color(10, kRenderFormatARGB32, 1, RenderSurfaceGLES::kFlagsRegenerateMipMaps);
    Target(color);
    Device().Clear(kGfxClearColor, ColorRGBAf{1, 0, 0, 1}, 1.0f, 0);
    const GLuint texture = GLTextureOfID(10);
    // The clear wrote level 0 alone. Level 1 must not be red yet, or the check after the switch
    // would prove nothing.
    EXPECT_NE(MipTexel(Api(), texture, 1), 0xFF0000FFu);

    Target(Device().GetBackBufferColorSurface(), Device().GetBackBufferDepthSurface());
    Device().BeforeDrawCall();
    EXPECT_EQ(MipTexel(Api(), texture, 1), 0xFF0000FFu);
    // MipTexel changed the framebuffer binding directly, so the tracked state is brought back in
    // line before teardown.
    Api().ResetState(Device().GetContexts());
}

// The queue must not keep a destroyed surface, however often it was queued (the sanitizer
// sees a use after free otherwise).
TEST_F(GfxDeviceGLESSurfaceTest, ASurfaceQueuedTwiceLeavesTheMipMapQueueWhenDestroyed)
{
    RenderSurface* surface = Device().CreateRenderColorSurface(11, kSize, kSize, 1, 1, 2, kRenderFormatARGB32, 0);
    Device().QueueMipMapRegeneration(static_cast<RenderSurfaceGLES*>(surface));
    Device().QueueMipMapRegeneration(static_cast<RenderSurfaceGLES*>(surface));
    Device().DestroyRenderSurface(surface);
    EXPECT_EQ(surface, nullptr);
    // Walks the queue after the surface is gone; an entry left from either of the two calls would
    // be a dangling pointer here.
    Device().RegenerateQueuedMipMaps();
}

TEST_F(GfxDeviceGLESSurfaceTest, ResolvingADepthSurfaceWarnsAndDoesNothing)
{
    RenderSurfaceGLES* depth = Depth(20, 2);
    RenderSurfaceGLES* color = Color(10, kRenderFormatARGB32);
    Device().ResolveColorSurface(depth, color);
    EXPECT_TRUE(m_Log.Contains("RenderTexture: Resolving non-color surfaces.", kLogTypeWarning));

    // The second source is a colour surface, but one made without a sample count, and it draws a
    // different warning.
    RenderSurfaceGLES* single = Color(12, kRenderFormatARGB32);
    Device().ResolveColorSurface(single, color);
    EXPECT_TRUE(m_Log.Contains("RenderTexture: Resolving NULL buffers.", kLogTypeWarning));
}

TEST_F(GfxDeviceGLESSurfaceTest, AShadowMapDepthTextureSamplesWithALessOrEqualComparison)
{
    // The two depth textures differ only in the flag 0x8, so the comparison mode must come from
    // that flag.
    Depth(20, 2, 0x8);
    Depth(21, 2, 0);
    EXPECT_EQ(TextureParameter(Api(), GLTextureOfID(20), GL_TEXTURE_COMPARE_MODE), GL_COMPARE_REF_TO_TEXTURE);
    EXPECT_EQ(TextureParameter(Api(), GLTextureOfID(20), GL_TEXTURE_COMPARE_FUNC), GL_LEQUAL);
    EXPECT_EQ(TextureParameter(Api(), GLTextureOfID(21), GL_TEXTURE_COMPARE_MODE), GL_NONE);
    Api().ResetState(Device().GetContexts());
}

TEST_F(GfxDeviceGLESSurfaceTest, TheShellsFramebufferAndTexturesBecomeSurfacesAndTextureIDs)
{
    ShellSurfaceDescriptionGLES description;
    description.width = 64;
    description.height = 32;
    description.backBuffer = true;
    RenderSurfaceGLES* external = Device().CreateExternalSurface(true, description);
    ASSERT_NE(external, nullptr);
    EXPECT_TRUE(external->IsDummy());
    EXPECT_TRUE(external->backBuffer);
    EXPECT_EQ(external->width, 64);
    EXPECT_EQ(external->samples, 1);
    // Destroying leaves back-buffer surfaces alone; the shell frees its own.
    Device().FreeRenderSurface(external);

    GLuint texture = Api().GenTexture();
    const int32_t textureID = Device().RegisterShellTexture(nullptr, texture);
    EXPECT_NE(textureID, 0);
    EXPECT_EQ(GLTextureOfID(textureID), texture);
    // A native texture name of 0 is not registered and yields ID 0.
    EXPECT_EQ(Device().RegisterShellTexture(nullptr, 0), 0);

    description.backBuffer = false;
    description.samples = 1000;
    RenderSurfaceGLES* shellTexture =
        Device().CreateRenderSurfaceForShell(nullptr, true, 2, textureID, 0, kRenderFormatARGB32, 0, description);
    m_Surfaces.push_back(shellTexture);
    EXPECT_EQ(shellTexture->textureID, textureID);
    EXPECT_EQ(shellTexture->formatRow, 3);
    // The 1000 samples asked for are cut to the device's maximum, with 1 as the floor: a maximum
    // of 4 gives 4, and a maximum of 0 gives 1.
    EXPECT_EQ(shellTexture->samples, std::max(Api().Caps().gles.maxAASamples, 1));
    EXPECT_EQ(GLTextureOfID(textureID), texture);
}

namespace
{
// An external-texture module that takes every texture it is offered.
struct TakingModule : IVRModule
{
    bool TakeExternalTexture(int32_t textureID, uint32_t nativeTexture, int32_t width, int32_t height) override
    {
        offered.push_back(textureID);
        lastNative = nativeTexture;
        lastWidth = width;
        (void)height;
        // Returning true claims the texture, after which the device must not allocate storage for
        // it.
        return true;
    }
    std::vector<int32_t> offered;
    uint32_t lastNative = 0;
    int32_t lastWidth = 0;
};

// A width of 0 means that level 0 was never given storage, which is how the test tells a claimed
// texture from an ordinary one.
GLint LevelWidth(ApiLayerGLES& api, GLuint texture)
{
    GLint width = 0;
    api.glBindTexture(GL_TEXTURE_2D, texture);
    ::glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
    return width;
}
}  // namespace

TEST_F(GfxDeviceGLESSurfaceTest, AnExternallySuppliedTextureGoesToTheModuleWithoutStorageButKeepsItsSampling)
{
    constexpr uint32_t kExternal = 0x400;
    RenderSurfaceGLES* unclaimed = Color(21, kRenderFormatARGB32, 1, kExternal);
    EXPECT_EQ(LevelWidth(Api(), GLTextureOfID(21)), kSize) << "without a module the storage is made";

    TakingModule module;
    // The module lives on the stack, so the interface is cleared again before it goes out of
    // scope. Surfaces 22 and 23 are created in between, one flagged and one not.
    SetVRModuleInterface(&module);
    Color(22, kRenderFormatARGB32, 1, kExternal);
    Color(23, kRenderFormatARGB32);
    SetVRModuleInterface(nullptr);
    EXPECT_EQ(module.offered, (std::vector<int32_t>{22})) << "only surfaces flagged as external are offered";
    EXPECT_EQ(module.lastNative, GLTextureOfID(22));
    EXPECT_EQ(module.lastWidth, kSize);
    EXPECT_EQ(LevelWidth(Api(), GLTextureOfID(22)), 0) << "no storage of the device's own";
    // Filter and wrap are set even though the storage belongs to the module, so the texture can be
    // sampled once the module fills it.
    EXPECT_EQ(TextureParameter(Api(), GLTextureOfID(22), GL_TEXTURE_MIN_FILTER), GL_LINEAR);
    EXPECT_EQ(TextureParameter(Api(), GLTextureOfID(22), GL_TEXTURE_WRAP_S), GL_CLAMP_TO_EDGE);
    (void)unclaimed;
}
