/*
 * Tests how render target setups become cached GL framebuffers, and how clears, blits, discards
 * and destruction act on them. A test wraps textures or renderbuffers in surfaces, combines them
 * into a setup and either asks for its framebuffer or makes it the requested target. Prepare and
 * ClearTarget then bring GL in line with the request. The manager remembers bindings, viewport and
 * setups, so many checks compare that memory with what GL itself reports. Surfaces are passed by
 * pointer and the manager writes their load and discard state back.
 */
#include <gtest/gtest.h>

#include <optional>

#include "Runtime/GraphicsDevice/GLES/TextureRecordGLES.h"
#include "Runtime/GraphicsDevice/GLES/ApiLayerGLES.h"
#include "Runtime/GraphicsDevice/GLES/ContextRegistryGLES.h"
#include "Runtime/GraphicsDevice/GLES/FramebufferManagerGLES.h"
#include "Runtime/GraphicsDevice/GLES/Tests/GLESTextureFixture.h"
#include "Runtime/ShaderProperties/GraphicsCaps.h"

namespace
{
// Counts the clears that reach Mesa, passing each on.
int gClearCount = 0;
// Must hold the real function before CountingClear is installed, since the hook calls through it.
decltype(&glClear) gRealClear = nullptr;
void CountingClear(GLbitfield bits)
{
    ++gClearCount;
    gRealClear(bits);
}

// The setup refers to the surfaces rather than copying them, so they must outlive its use by the
// manager. The mip level is set last because InitRenderTargetSetup does not take one.
RenderTargetSetup ColorSetup(RenderSurfaceGLES* color, RenderSurfaceGLES* depth = nullptr, int32_t mipLevel = 0)
{
    RenderTargetSetup setup;
    FramebufferManagerGLES::InitRenderTargetSetup(setup, color, depth);
    setup.mipLevel = mipLevel;
    return setup;
}
}

class FramebufferManagerGLESTest : public GLESTextureFixture
{
protected:
    static constexpr int kBackBufferSize = 16;

    void SetUp() override
    {
        GLESTextureFixture::SetUp();
        // A skip in the base SetUp returns only from that function. Without this check the manager
        // would be built with no usable context.
        if (IsSkipped())
            return;
        m_Manager.emplace(m_Api, nullptr);
        // Back buffer surfaces have neither texture nor renderbuffer. They carry only size and
        // format, and framebuffer 0 stands behind them.
        RenderSurfaceGLES color = MakeEmptyRenderSurfaceGLES(true);
        color.width = color.height = kBackBufferSize;
        color.backBuffer = true;
        color.formatRow = 3;
        RenderSurfaceGLES depth = MakeEmptyRenderSurfaceGLES(false);
        depth.width = depth.height = kBackBufferSize;
        depth.backBuffer = true;
        depth.formatRow = 30;
        m_Manager->SetDefaultTargetFrom(color, depth, 0);
        m_Manager->Activate(nullptr, nullptr);
    }
    void TearDown() override
    {
        // The manager was built on the fixture's API layer, so it must be gone before that is torn
        // down.
        m_Manager.reset();
        GLESTextureFixture::TearDown();
    }

    // The format row decides whether this is a colour or a depth surface. The texture is
    // registered with the fixture, unlike the renderbuffers made below.
    RenderSurfaceGLES TextureSurface(int32_t row, int size, int mips = 1)
    {
        RenderSurfaceGLES surface = MakeEmptyRenderSurfaceGLES(!Row(row).IsDepth());
        surface.textureID = Register(m_Api.CreateTexture(2, row, mips, size, size, 1));
        surface.width = surface.height = size;
        surface.formatRow = row;
        return surface;
    }
    // Nothing registers this renderbuffer with the fixture, so a test that creates one deletes it
    // itself.
    RenderSurfaceGLES RenderbufferSurface(int32_t row, int size, int samples)
    {
        RenderSurfaceGLES surface = MakeEmptyRenderSurfaceGLES(!Row(row).IsDepth());
        surface.renderbuffer = m_Api.CreateRenderbuffer(samples, row, size, size);
        surface.width = surface.height = size;
        surface.samples = samples;
        surface.formatRow = row;
        return surface;
    }
    // Clears through GL directly, so hooks on the API layer do not see it. The framebuffer stays
    // bound for drawing afterwards.
    void FillRed(GLuint framebuffer)
    {
        m_Api.BindFramebuffer(0, framebuffer);
        glViewport(0, 0, 64, 64);
        glClearColor(1.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    // Slot 1 is the read binding, slot 0 the draw binding. The framebuffer stays bound for
    // reading.
    RGBA8 ReadFramebuffer(GLuint framebuffer, int x, int y)
    {
        m_Api.BindFramebuffer(1, framebuffer);
        return ReadPixel(x, y);
    }

    std::optional<FramebufferManagerGLES> m_Manager;
};

TEST_F(FramebufferManagerGLESTest, FramebuffersAreCachedPerDistinctKey)
{
    RenderSurfaceGLES surface = TextureSurface(3, 8, 2);
    RenderSurfaceGLES depth = TextureSurface(30, 8);
    const size_t before = m_Manager->CachedFramebufferCount();
    // Three setups differ in mip level or depth and add three entries. Repeating the first one, or
    // looking it up by colour surface alone, finds the existing entry.
    const uint32_t level0 = m_Manager->GetFramebuffer(ColorSetup(&surface));
    EXPECT_EQ(m_Manager->GetFramebuffer(ColorSetup(&surface)), level0);
    EXPECT_EQ(m_Manager->GetFramebufferForColor(&surface), level0);
    const uint32_t level1 = m_Manager->GetFramebuffer(ColorSetup(&surface, nullptr, 1));
    const uint32_t withDepth = m_Manager->GetFramebuffer(ColorSetup(&surface, &depth));
    EXPECT_NE(level1, level0);
    EXPECT_NE(withDepth, level0);
    EXPECT_NE(withDepth, level1);
    EXPECT_EQ(m_Manager->CachedFramebufferCount(), before + 3);
    for (uint32_t framebuffer : {level0, level1, withDepth})
        EXPECT_TRUE(m_Api.CheckFramebuffer(framebuffer, 1));
    EXPECT_EQ(m_Log.Count(), 0u);
    // The level-1 framebuffer really draws into level 1.
    m_Manager->SetRenderTargets(ColorSetup(&surface, nullptr, 1));
    const float green[4] = {0.0f, 1.0f, 0.0f, 1.0f};
    // The clear goes to the requested target. Had the mip level been ignored, level 1 would not
    // read back as green.
    m_Manager->ClearTarget(FramebufferManagerGLES::kClearColor, green, 0, 1.0f);
    EXPECT_TRUE(NearRGBA(ReadFramebuffer(level1, 0, 0), {0, 255, 0, 255}, 0));
}

TEST_F(FramebufferManagerGLESTest, DummyColourWithDepthIsADepthOnlyFramebuffer)
{
    RenderSurfaceGLES dummy = MakeEmptyRenderSurfaceGLES(true);
    // A surface without storage adds no attachment, so this setup has the same key as a lookup by
    // depth surface alone.
    dummy.flags = RenderSurface::kFlagNoStorage;
    dummy.width = dummy.height = 8;
    RenderSurfaceGLES depth = TextureSurface(30, 8);
    const uint32_t framebuffer = m_Manager->GetFramebuffer(ColorSetup(&dummy, &depth));
    EXPECT_EQ(m_Manager->GetFramebufferForDepth(&depth), framebuffer);
    EXPECT_TRUE(m_Api.CheckFramebuffer(framebuffer, 1));
    // Draw buffers are state of the framebuffer object, so it has to be bound before they can be
    // queried.
    m_Api.BindFramebuffer(0, framebuffer);
    GLint drawBuffer = -1;
    glGetIntegerv(GL_DRAW_BUFFER0, &drawBuffer);
    EXPECT_EQ(drawBuffer, GL_NONE);
    GLint type = GL_NONE;
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE, &type);
    EXPECT_EQ(type, GL_TEXTURE);  // the packed depth-stencil texture serves as stencil too
}

TEST_F(FramebufferManagerGLESTest, IncompleteFramebufferIsReportedInDetailAndNotLeftBound)
{
    RenderSurfaceGLES surface = MakeEmptyRenderSurfaceGLES(true);
    surface.width = surface.height = 8;
    glGenRenderbuffers(1, &surface.renderbuffer);  // a name without storage
    // glGenRenderbuffers only reserves a name, and the first bind creates the object. It still has
    // no storage, which makes the attachment incomplete.
    glBindRenderbuffer(GL_RENDERBUFFER, surface.renderbuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    const uint32_t framebuffer = m_Manager->GetFramebufferForColor(&surface);
    const GLuint bound = m_Api.GetFramebufferBinding(0);
    // With 0 as the second argument the check only returns the result. With 1 it also logs the
    // details.
    EXPECT_FALSE(m_Api.CheckFramebuffer(framebuffer, 0));
    EXPECT_EQ(m_Log.Count(), 0u);
    EXPECT_FALSE(m_Api.CheckFramebuffer(framebuffer, 1));
    const std::string expected = "OPENGL ERROR, framebuffer fail: INCOMPLETE_ATTACHMENT\nDetailed description:\n"
                                 "GL_COLOR_ATTACHMENT0 Type:GL_RENDERBUFFER Value:" +
                                 std::to_string(surface.renderbuffer) + "\n";
    EXPECT_TRUE(m_Log.Contains(expected, kLogTypeError)) << (m_Log.Count() ? m_Log.Entries()[0].message : "");
    EXPECT_EQ(m_Api.GetFramebufferBinding(0), bound);
    GLint glBound = -1;
    // GL is asked as well, since the remembered binding alone could be right while GL has
    // something else bound.
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &glBound);
    EXPECT_EQ(static_cast<GLuint>(glBound), bound);
    glDeleteRenderbuffers(1, &surface.renderbuffer);
}

TEST_F(FramebufferManagerGLESTest, MultisampledBlitToASmallerTargetGoesThroughTheIntermediate)
{
    m_Caps.gles.hasBlitScaled = false;
    RenderSurfaceGLES source = RenderbufferSurface(3, 16, 4);
    RenderSurfaceGLES intermediate = TextureSurface(3, 16);
    RenderSurfaceGLES destination = TextureSurface(3, 8);
    // GL ES 3 rejects a multisampled blit whose rectangles differ in size. Going from 16 to 8
    // therefore takes two steps: resolve at 16x16 into the intermediate, then scale down to 8x8.
    const uint32_t sourceFramebuffer = m_Manager->GetFramebufferForColor(&source);
    const uint32_t intermediateFramebuffer = m_Manager->GetFramebufferForColor(&intermediate);
    const uint32_t destinationFramebuffer = m_Manager->GetFramebufferForColor(&destination);
    FillRed(sourceFramebuffer);
    // Both bindings are set to a known value, so the checks after the blit can tell that it put
    // them back.
    m_Api.BindFramebuffer(0, 0);
    m_Api.BindFramebuffer(1, 0);
    m_Api.Blit(sourceFramebuffer, 3, destinationFramebuffer, intermediateFramebuffer, 0, 0, 16, 16, 0, 0, 8, 8, 0);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    EXPECT_EQ(m_Api.GetFramebufferBinding(0), 0u);
    EXPECT_EQ(m_Api.GetFramebufferBinding(1), 0u);
    // Pixel (7, 7) is the far corner of the 8x8 target, so red there shows that the scaled copy
    // reached the edge.
    EXPECT_TRUE(NearRGBA(ReadFramebuffer(destinationFramebuffer, 7, 7), {255, 0, 0, 255}, 0));
    // The resolve went through the intermediate at the source size.
    EXPECT_TRUE(NearRGBA(ReadFramebuffer(intermediateFramebuffer, 15, 15), {255, 0, 0, 255}, 0));
    glDeleteRenderbuffers(1, &source.renderbuffer);
}

TEST_F(FramebufferManagerGLESTest, SameSizeResolveCopiesDirectly)
{
    RenderSurfaceGLES source = RenderbufferSurface(3, 16, 4);
    RenderSurfaceGLES destination = TextureSurface(3, 16);
    const uint32_t sourceFramebuffer = m_Manager->GetFramebufferForColor(&source);
    const uint32_t destinationFramebuffer = m_Manager->GetFramebufferForColor(&destination);
    FillRed(sourceFramebuffer);
    // Both sides are 16x16, so the resolve needs no intermediate and none is passed.
    m_Api.BlitSameSize(sourceFramebuffer, 3, destinationFramebuffer, 16, 16, 0);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    EXPECT_TRUE(NearRGBA(ReadFramebuffer(destinationFramebuffer, 3, 3), {255, 0, 0, 255}, 0));
    glDeleteRenderbuffers(1, &source.renderbuffer);
}

TEST_F(FramebufferManagerGLESTest, ClearOfTheWholeTargetRightAfterBindingIssuesOneClear)
{
    // The clear counts below hold for these tiled GPUs, so the test depends on the fixture
    // reporting one.
    ASSERT_TRUE(m_Caps.gles.isPowerVROrMali);
    RenderSurfaceGLES surface = TextureSurface(3, 8);
    // The real function is saved before the hook replaces it. In the other order the hook would
    // call itself without end.
    gRealClear = m_Api.glClear;
    m_Api.glClear = CountingClear;
    const float blue[4] = {0.0f, 0.0f, 1.0f, 1.0f};

    // Don't-care contents would call for a clear of their own, but the requested clear covers the
    // whole 8x8 target and serves for both.
    surface.loadAction = RenderSurfaceGLES::kLoadActionDontCare;
    m_Manager->SetRenderTargets(ColorSetup(&surface));
    gClearCount = 0;
    m_Manager->ClearTarget(FramebufferManagerGLES::kClearColor, blue, 0, 1.0f);
    EXPECT_EQ(gClearCount, 1);
    EXPECT_TRUE(NearRGBA(ReadFramebuffer(m_Manager->CurrentFramebuffer(), 4, 4), {0, 0, 255, 255}, 0));

    // A partial clear does not cover the don't-care contents, so they are cleared first.
    surface.loadAction = RenderSurfaceGLES::kLoadActionDontCare;
    m_Manager->SetRenderTargets(ColorSetup(&surface));
    // The 4x4 corner is a quarter of the target. One clear settles the whole surface and a second
    // applies the requested colour to the corner, hence a count of 2.
    const int32_t corner[4] = {0, 0, 4, 4};
    m_Manager->SetViewport(corner);
    gClearCount = 0;
    m_Manager->ClearTarget(FramebufferManagerGLES::kClearColor, blue, 0, 1.0f);
    EXPECT_EQ(gClearCount, 2);
    // The don't-care request has been used up, so the surface's contents now count as defined.
    EXPECT_EQ(surface.loadAction, 0);
    m_Api.glClear = gRealClear;
}

TEST_F(FramebufferManagerGLESTest, ViewportAndScissorAreSentOnlyOnChange)
{
    RenderSurfaceGLES surface = TextureSurface(3, 8);
    m_Manager->SetRenderTargets(ColorSetup(&surface));
    m_Manager->Prepare();
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[2], 8);
    // Changed behind the manager's back: it believes GL still has its rectangle.
    glViewport(0, 0, 1, 1);
    // Binding compares with the remembered rectangle, finds no change and sends nothing, so GL
    // keeps the width of 1.
    m_Manager->Bind(FramebufferManagerGLES::kRequested);
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[2], 1);
    const int32_t half[4] = {0, 0, 4, 4};
    // A width of 4 differs from the remembered 8, so this one is sent at once.
    m_Manager->SetViewport(half);
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[2], 4);
}

TEST_F(FramebufferManagerGLESTest, DiscardMarksOnlySurfacesOfTheRequestedSetup)
{
    RenderSurfaceGLES inside = TextureSurface(3, 8);
    RenderSurfaceGLES outside = TextureSurface(3, 8);
    m_Manager->SetRenderTargets(ColorSetup(&inside));
    // A surface outside the requested setup gets no discard mark. Its old contents are merely
    // declared unneeded for the next time it is loaded.
    m_Manager->DiscardContents(&outside);
    EXPECT_EQ(outside.discard, 0);
    EXPECT_EQ(outside.loadAction, RenderSurfaceGLES::kLoadActionDontCare);  // a tiled GPU
    m_Manager->DiscardContents(&inside);
    EXPECT_EQ(inside.discard, 1);
    m_Manager->Prepare();
    // The mark lasts until the targets change. Leaving the surface acts on it and resets it to 0.
    m_Manager->SetRenderTargets(ColorSetup(&outside));
    EXPECT_EQ(inside.discard, 0);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(FramebufferManagerGLESTest, DestroyingATextureTearsDownEveryFramebufferUsingIt)
{
    RenderSurfaceGLES doomed = TextureSurface(3, 8, 2);
    RenderSurfaceGLES depth = TextureSurface(30, 8);
    RenderSurfaceGLES other = TextureSurface(3, 8);
    const uint32_t users[3] = {m_Manager->GetFramebuffer(ColorSetup(&doomed)),
                               m_Manager->GetFramebuffer(ColorSetup(&doomed, &depth)),
                               m_Manager->GetFramebuffer(ColorSetup(&doomed, nullptr, 1))};
    // Another target is made current first, so the destruction below does not touch the active one
    // and logs nothing.
    m_Manager->SetRenderTargets(ColorSetup(&other));
    m_Manager->Prepare();
    const uint32_t bound = m_Manager->CurrentFramebuffer();
    const size_t before = m_Manager->CachedFramebufferCount();
    // The GL name is fetched now, because the ID may no longer lead to it once the texture is
    // destroyed.
    const GLuint texture = GLTextureOfID(doomed.textureID);

    m_Manager->DestroyRenderSurface(&doomed, nullptr);
    for (uint32_t framebuffer : users)
        EXPECT_FALSE(glIsFramebuffer(framebuffer));
    EXPECT_EQ(m_Manager->CachedFramebufferCount(), before - 3);
    // Deleting the three framebuffers must leave the current binding as it was.
    EXPECT_EQ(m_Api.GetFramebufferBinding(0), bound);
    EXPECT_FALSE(glIsTexture(texture));
    EXPECT_EQ(m_Log.Count(), 0u);

    // Destroying the surface being drawn to falls back to the back buffer.
    m_Manager->DestroyRenderSurface(&other, nullptr);
    EXPECT_TRUE(m_Log.Contains("RenderTexture warning: Destroying active render texture. Switching to main context.",
                               kLogTypeError));
    EXPECT_FALSE(glIsFramebuffer(bound));
    // The fallback changes the request, and Prepare is what ensures that the default framebuffer
    // is bound.
    m_Manager->Prepare();
    EXPECT_EQ(m_Api.GetFramebufferBinding(0), m_Manager->DefaultFramebuffer());
}

TEST_F(FramebufferManagerGLESTest, RenderbuffersGetMultisampledStorage)
{
    RenderSurfaceGLES surface = RenderbufferSurface(30, 8, 4);
    glBindRenderbuffer(GL_RENDERBUFFER, surface.renderbuffer);
    GLint samples = 0, format = 0;
    glGetRenderbufferParameteriv(GL_RENDERBUFFER, GL_RENDERBUFFER_SAMPLES, &samples);
    glGetRenderbufferParameteriv(GL_RENDERBUFFER, GL_RENDERBUFFER_INTERNAL_FORMAT, &format);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    // GL may give more samples than were asked for, so 4 is only a lower bound.
    EXPECT_GE(samples, 4);
    EXPECT_EQ(format, GL_DEPTH24_STENCIL8);
    // DeleteRenderbuffer overwrites the variable it is given with kUnset. Working on a copy keeps
    // the old name in the surface for the last check.
    GLuint renderbuffer = surface.renderbuffer;
    m_Api.DeleteRenderbuffer(renderbuffer);
    EXPECT_EQ(renderbuffer, ApiLayerGLES::kUnset);
    EXPECT_FALSE(glIsRenderbuffer(surface.renderbuffer));
}

TEST_F(FramebufferManagerGLESTest, ARegisteredSurfaceIsForgottenWithoutDeletingItsOwnersFramebuffer)
{
    RenderSurfaceGLES color = RenderbufferSurface(3, 8, 1);
    RenderSurfaceGLES depth = RenderbufferSurface(30, 8, 1);
    GLuint owned = 0;
    glGenFramebuffers(1, &owned);
    m_Api.BindFramebuffer(0, owned);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color.renderbuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth.renderbuffer);
    // Registering a framebuffer made elsewhere puts it in the cache under these two surfaces, so
    // asking for that setup returns it instead of creating another.
    m_Manager->SetDefaultTargetFrom(color, depth, owned);
    m_Manager->SetRenderTargets(ColorSetup(&color, &depth));
    EXPECT_EQ(m_Manager->GetFramebuffer(ColorSetup(&color, &depth)), owned);
    const size_t cached = m_Manager->CachedFramebufferCount();

    // Unlike DestroyRenderSurface, this drops the cache entry and the references to it but deletes
    // no GL object. The requested setup becomes empty and the default framebuffer returns to 0.
    m_Manager->ForgetRegisteredSurface(&color);
    EXPECT_EQ(m_Manager->CachedFramebufferCount(), cached - 1);
    EXPECT_EQ(m_Manager->RequestedSetup().colorCount, 0);
    EXPECT_EQ(m_Manager->DefaultFramebuffer(), 0u);
    EXPECT_TRUE(glIsFramebuffer(owned));  // its owner deletes it
    EXPECT_EQ(m_Log.Count(), 0u);
    // The test created the framebuffer and both renderbuffers, so it releases them here.
    glDeleteFramebuffers(1, &owned);
    for (RenderSurfaceGLES* surface : {&color, &depth})
        m_Api.DeleteRenderbuffer(surface->renderbuffer);
}
