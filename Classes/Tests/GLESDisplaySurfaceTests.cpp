/*
 * Drives the main display's GLES surface through EGL contexts and checks which GL buffers exist,
 * which engine surfaces wrap them and what reaches the layer. A test asks for parameters with
 * RecreateSurface and inspects the surface record; some then clear a framebuffer to red and
 * present, so that red in the layer or in a PNG shows the pixels took the whole path. The
 * recorder's call log tells whether a rebuild happened. Several tests also require an empty
 * console, so a GL error printed there fails them.
 */
#include <cstdio>
#include <vector>

#include <gtest/gtest.h>
#include <png.h>

#include "Classes/Orvex/CVTextureCache.h"
#include "Classes/Orvex/GLESHelper.h"
#include "Classes/Tests/DisplaySurfaceFixture.h"
#include "Runtime/GraphicsDevice/GLES/ApiLayerGLES.h"
#include "Runtime/ShellInterface/ScreenManagerIPhone.h"
#include "Runtime/SceneGraph/Screen/PNGFileWriter.h"
#include "Runtime/SceneGraph/Screen/Screenshot.h"
#include "Runtime/SceneGraph/Screen/ScreenshotImage.h"
#include "Tests/Support/TemporaryFolder.h"

namespace
{
// By position, as the tests use them: sample count, target width and height, a value that is 0
// throughout, depth disabled, and video texture cache. A size of -1 follows the system buffer.
constexpr RenderingSurfaceParams kSystemSized = {0, -1, -1, 0, 0, 0};

// An empty buffer fails, so a frame that was never presented cannot pass. The bound i + 3 keeps a
// trailing partial pixel from being read past the end.
bool AllPixelsAre(const std::vector<uint8_t>& rgba, uint8_t r, uint8_t g, uint8_t b)
{
    for (size_t i = 0; i + 3 < rgba.size(); i += 4)
        if (rgba[i] != r || rgba[i + 1] != g || rgba[i + 2] != b || rgba[i + 3] != 255)
            return false;
    return !rgba.empty();
}

// Reads a PNG back with libpng alone, so the file is checked by the format's own reader.
bool ReadPNG(const std::string& path, int& width, int& height, std::vector<uint8_t>& rgba)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str()))
        return false;
    image.format = PNG_FORMAT_RGBA;
    // PNG_IMAGE_SIZE works from the format, so the format has to be set first. A 128 x 64 image as
    // RGBA takes 32768 bytes.
    rgba.resize(PNG_IMAGE_SIZE(image));
    width = int(image.width);
    height = int(image.height);
    // A row stride of 0 tells libpng that the rows are tightly packed.
    return png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr) != 0;
}

void ExpectRedPNG(const std::string& path, int expectedWidth, int expectedHeight)
{
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
    // A failed ASSERT leaves this helper only; the calling test runs on, marked as failed.
    ASSERT_TRUE(ReadPNG(path, width, height, rgba));
    EXPECT_EQ(width, expectedWidth);
    EXPECT_EQ(height, expectedHeight);
    EXPECT_TRUE(AllPixelsAre(rgba, 255, 0, 0));
}

class GLES3DisplayTest : public GLESDisplayTest
{
protected:
    // 64 x 32 points at the main screen's scale 2: a 128 x 64 pixel system buffer.
    void SetUp() override { SetUpDisplay(3, 64, 32); }
};

// The same 128 x 64 system buffer through an OpenGL ES 2 context, where packed depth-stencil and
// multisampling depend on the extensions answer.
class GLES2DisplayTest : public GLESDisplayTest
{
protected:
    void SetUp() override { SetUpDisplay(2, 64, 32); }
};
}  // namespace

TEST_F(GLES3DisplayTest, WithoutMultisamplingOrTargetSizeTheEngineRendersIntoTheSystemFramebuffer)
{
    Main()->RecreateSurface(kSystemSized);
    OrvexDisplaySurfaceGLES* s = Surface();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->systemWidth, 128u);
    EXPECT_EQ(s->systemHeight, 64u);
    EXPECT_EQ(s->targetWidth, 128u);
    EXPECT_NE(s->systemFB, 0u);
    EXPECT_NE(s->systemColorRB, 0u);
    // Zero names mean that no separate target or multisample buffer was made, so the system
    // framebuffer is the one the engine's colour surface must wrap.
    EXPECT_EQ(s->targetFB, 0u);
    EXPECT_EQ(s->targetColorTexture, 0u);
    EXPECT_EQ(s->msaaFB, 0u);
    EXPECT_NE(s->depthRB, 0u);
    EXPECT_EQ(s->depthFormat, 0x88F0u);
    EXPECT_EQ(s->colorFormat, 0x8058u);
    EXPECT_EQ(FramebufferStatus(s->systemFB), GLenum(GL_FRAMEBUFFER_COMPLETE));
    ASSERT_NE(s->engineColorBuffer, nullptr);
    EXPECT_EQ(RecordingSurfaceEngine::Of(s->engineColorBuffer)->renderbuffer, s->systemColorRB);
    EXPECT_EQ(RecordingSurfaceEngine::Of(s->engineColorBuffer)->framebuffer, s->systemFB);
    EXPECT_EQ(RecordingSurfaceEngine::Of(s->engineDepthBuffer)->renderbuffer, s->depthRB);
    // Surfaces for the system buffer and for a resolve are needed only when the engine draws
    // somewhere else first; here they must stay null.
    EXPECT_EQ(s->systemColorBuffer, nullptr);
    EXPECT_EQ(s->systemDepthBuffer, nullptr);
    EXPECT_EQ(s->resolvedColorBuffer, nullptr);

    ClearFramebuffer(s->systemFB, 1, 0, 0);
    Main()->Present();
    // The engine's buffer is already the one presented, so a blit would be a wasted copy.
    EXPECT_EQ(m_Engine->CountOf("blit"), 0u);
    ASSERT_EQ(Layer()->presentCount, 1);
    EXPECT_EQ(Layer()->presentedWidth, 128);
    EXPECT_EQ(Layer()->presentedHeight, 64);
    EXPECT_TRUE(AllPixelsAre(Layer()->presentedPixels, 255, 0, 0));
    EXPECT_EQ(m_Log.ConsoleText(), "");
}

// The longest path: the engine draws into a 4-sample 64 x 32 buffer, that is resolved into the
// target texture, and the target is blitted up to the 128 x 64 system buffer.
TEST_F(GLES3DisplayTest, FourSamplesAndASmallerTargetMakeEveryBufferAndPresentRedThroughResolveAndBlit)
{
    Main()->RecreateSurface({4, 64, 32, 0, 0, 0});
    OrvexDisplaySurfaceGLES* s = Surface();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->targetWidth, 64u);
    EXPECT_EQ(s->targetHeight, 32u);
    EXPECT_EQ(s->msaaSamples, 4);
    EXPECT_NE(s->targetColorTexture, 0u);
    EXPECT_NE(s->targetFB, 0u);
    EXPECT_NE(s->msaaFB, 0u);
    EXPECT_NE(s->msaaColorRB, 0u);
    EXPECT_NE(s->depthRB, 0u);
    EXPECT_EQ(FramebufferStatus(s->msaaFB), GLenum(GL_FRAMEBUFFER_COMPLETE));
    EXPECT_EQ(FramebufferStatus(s->targetFB), GLenum(GL_FRAMEBUFFER_COMPLETE));
    EXPECT_EQ(FramebufferStatus(s->systemFB), GLenum(GL_FRAMEBUFFER_COMPLETE));
    // The engine renders into the multisample buffer; the target and the system buffer get
    // surfaces of their own for the resolve and the blit.
    EXPECT_EQ(RecordingSurfaceEngine::Of(s->engineColorBuffer)->renderbuffer, s->msaaColorRB);
    EXPECT_EQ(RecordingSurfaceEngine::Of(s->engineColorBuffer)->desc.samples, 4);
    ASSERT_NE(s->resolvedColorBuffer, nullptr);
    EXPECT_EQ(RecordingSurfaceEngine::Of(s->resolvedColorBuffer)->texture, s->targetColorTexture);
    ASSERT_NE(s->systemColorBuffer, nullptr);
    EXPECT_EQ(RecordingSurfaceEngine::Of(s->systemColorBuffer)->renderbuffer, s->systemColorRB);
    EXPECT_EQ(RecordingSurfaceEngine::Of(s->systemColorBuffer)->desc.width, 128);
    ASSERT_NE(s->systemDepthBuffer, nullptr);
    EXPECT_TRUE(RecordingSurfaceEngine::Of(s->systemDepthBuffer)->storageless);

    // The recorder's blit reads from the framebuffer noted on its source record, so the test notes
    // the target's framebuffer there by hand. Left at 0, the blit would not read the resolved
    // image.
    RecordingSurfaceEngine::Of(s->resolvedColorBuffer)->framebuffer = s->targetFB;
    // Only the multisample buffer is cleared, so red in the presented pixels must have come
    // through both the resolve and the blit.
    ClearFramebuffer(s->msaaFB, 1, 0, 0);
    Main()->Present();
    EXPECT_EQ(m_Engine->CountOf("blit"), 1u);
    ASSERT_EQ(Layer()->presentCount, 1);
    EXPECT_TRUE(AllPixelsAre(Layer()->presentedPixels, 255, 0, 0));
    EXPECT_EQ(m_Log.ConsoleText(), "");
}

TEST_F(GLES3DisplayTest, APresentedRedFrameIsWrittenAsAPNGThatReadsBackRed)
{
    Main()->RecreateSurface(kSystemSized);
    ClearFramebuffer(Surface()->systemFB, 1, 0, 0);
    Main()->Present();
    const CAEAGLLayer* layer = Layer();
    ScreenshotImage image;
    ASSERT_TRUE(image.Allocate(layer->presentedWidth, layer->presentedHeight, 4));
    // The copy has no bound of its own: the image must hold width x height x 4 bytes, here 32768,
    // which Allocate is asked for. Rows are not reordered, which a frame of one colour would not
    // reveal.
    std::copy(layer->presentedPixels.begin(), layer->presentedPixels.end(), image.pixels.begin());
    TemporaryFolder folder;
    const std::string path = folder.Child("frame.png");
    ASSERT_TRUE(WritePNGFile(image, path.c_str()));
    ExpectRedPNG(path, 128, 64);
}

TEST_F(GLES3DisplayTest, UnchangedParamsRecreateNothingOnceTheSystemFramebufferExists)
{
    Main()->RecreateSurface({4, 64, 32, 0, 0, 0});
    // A copy by value, because Surface() points at the live record and a rebuild would change the
    // names being compared.
    OrvexDisplaySurfaceGLES before = *Surface();
    const size_t calls = m_Engine->calls.size();
    Main()->RecreateSurface({4, 64, 32, 0, 0, 0});
    OrvexDisplaySurfaceGLES* s = Surface();
    EXPECT_EQ(s->systemFB, before.systemFB);
    EXPECT_EQ(s->targetFB, before.targetFB);
    EXPECT_EQ(s->msaaFB, before.msaaFB);
    EXPECT_EQ(s->depthRB, before.depthRB);
    // Equal GL names alone could hide a rebuild that got the same numbers back; an unchanged call
    // count shows the engine surfaces were left alone too.
    EXPECT_EQ(m_Engine->calls.size(), calls);
}

TEST_F(GLES3DisplayTest, ARequestedResolutionIsAppliedAfterTheNextPresentKeepingTheOtherSettings)
{
    Main()->RecreateSurface({4, -1, -1, 0, 0, 0});
    EXPECT_EQ(Surface()->targetFB, 0u);
    Main()->RequestRenderingResolution(32, 16);
    // The request is only noted at first. The surface keeps its 128 pixels until Present has shown
    // the current frame, so a frame in progress is not resized.
    EXPECT_EQ(Surface()->targetWidth, 128u);
    Main()->Present();
    OrvexDisplaySurfaceGLES* s = Surface();
    EXPECT_EQ(s->targetWidth, 32u);
    EXPECT_EQ(s->targetHeight, 16u);
    // The sample count was not part of the request and must survive the rebuild.
    EXPECT_EQ(s->msaaSamples, 4);
    EXPECT_NE(s->targetFB, 0u);
    EXPECT_EQ(Main()->RequestedRenderingSize(), std::make_pair(32.0, 16.0));
}

TEST_F(GLES3DisplayTest, TargetFollowsTheSystemSizeWhenNoWidthIsRequested)
{
    Main()->RecreateSurface(kSystemSized);
    // 32 x 64 points at scale 2 give 64 x 128 pixels. The parameters are the same as before, so
    // the changed view size alone must trigger the rebuild.
    m_View->SetSize(32, 64);
    Main()->RecreateSurface(kSystemSized);
    EXPECT_EQ(Surface()->targetWidth, 64u);
    EXPECT_EQ(Surface()->targetHeight, 128u);
    EXPECT_EQ(Surface()->targetFB, 0u);
    EXPECT_EQ(FramebufferStatus(Surface()->systemFB), GLenum(GL_FRAMEBUFFER_COMPLETE));
}

// The engine still gets a depth surface to pair with its colour surface, though it has no
// renderbuffer behind it.
TEST_F(GLES3DisplayTest, DisabledDepthMakesNoDepthBufferAndAStoragelessEngineDepthSurface)
{
    Main()->RecreateSurface({0, -1, -1, 0, 1, 0});
    EXPECT_EQ(Surface()->depthRB, 0u);
    EXPECT_TRUE(RecordingSurfaceEngine::Of(Surface()->engineDepthBuffer)->storageless);
}

TEST_F(GLES3DisplayTest, AProvokedGLErrorPrintsOneLineWithItsCode)
{
    Main()->RecreateSurface(kSystemSized);
    // GL errors belong to a context, so the faulty call and both checks run in the same one.
    EAGLContextScope scope(Surface());
    ShellGLES().glBindRenderbuffer(0x1234, 0);  // not a renderbuffer target: INVALID_ENUM
    CheckGLESError("DisplayProbe.cpp", 42);
    EXPECT_EQ(m_Log.ConsoleText(), "OpenGLES error 0x0500 in DisplayProbe.cpp:42\n");
    // Reading a GL error clears it, so the second check finds nothing and the console text must
    // not grow.
    CheckGLESError("DisplayProbe.cpp", 43);
    EXPECT_EQ(m_Log.ConsoleText(), "OpenGLES error 0x0500 in DisplayProbe.cpp:42\n");
}

TEST_F(GLES3DisplayTest, ReleasingASurfaceTwiceReleasesNothingTheSecondTime)
{
    Main()->RecreateSurface({4, 64, 32, 0, 0, 0});
    OrvexDisplaySurfaceGLES* s = Surface();
    ReleaseDisplaySurfaceGLES(s);
    EXPECT_EQ(s->systemFB, 0u);
    EXPECT_EQ(s->targetFB, 0u);
    EXPECT_EQ(s->msaaFB, 0u);
    EXPECT_EQ(s->depthRB, 0u);
    EXPECT_EQ(s->engineColorBuffer, nullptr);
    EXPECT_EQ(s->context, nullptr);
    const size_t calls = m_Engine->calls.size();
    // The first release zeroed the names and nulled the pointers, which is how the second finds
    // nothing left to destroy; the record itself stays readable.
    ReleaseDisplaySurfaceGLES(s);
    EXPECT_EQ(m_Engine->calls.size(), calls);
    EXPECT_EQ(m_Log.ConsoleText(), "");
}

TEST_F(GLES2DisplayTest, WithoutMultisamplingOrPackedDepthStencilTheSurfaceFallsBackAndStaysComplete)
{
    m_Engine->extensionsAnswer = false;
    // SetUp already read the capabilities with the extensions reported as present, so they are
    // read again after the answer changes.
    InitRenderingGLES();
    EXPECT_FALSE(GetDisplayRenderingCapabilities().multisamplingSupported);
    Main()->RecreateSurface({4, -1, -1, 0, 0, 0});
    OrvexDisplaySurfaceGLES* s = Surface();
    // Four samples were asked for, but the capability is missing, so the record holds 0 and no
    // multisample framebuffer exists.
    EXPECT_EQ(s->msaaSamples, 0);
    EXPECT_EQ(s->msaaFB, 0u);
    EXPECT_EQ(s->depthFormat, 0x81A6u);
    EXPECT_EQ(FramebufferStatus(s->systemFB), GLenum(GL_FRAMEBUFFER_COMPLETE));
    {
        EAGLContextScope scope(s);
        // Starts at -1 so that a query that writes nothing cannot pass for GL_NONE. The query
        // looks at the system framebuffer, which the FramebufferStatus call above left bound in
        // this context.
        GLint stencilType = -1;
        ShellGLES().glGetFramebufferAttachmentParameteriv(GL_DRAW_FRAMEBUFFER, GL_STENCIL_ATTACHMENT,
                                                          GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE, &stencilType);
        EXPECT_EQ(stencilType, GL_NONE);
    }
    // A requested sample count the device cannot give never triggers a rebuild.
    const uint32_t systemFB = s->systemFB;
    const size_t calls = m_Engine->calls.size();
    // The request still says 4 while the surface holds 0. Comparing the two directly would rebuild
    // on each call, so the names and the call count must stay as they were.
    Main()->RecreateSurface({4, -1, -1, 0, 0, 0});
    EXPECT_EQ(s->systemFB, systemFB);
    EXPECT_EQ(m_Engine->calls.size(), calls);
}

TEST_F(GLES2DisplayTest, WithTheExtensionsListedPackedDepthStencilIsUsed)
{
    m_Engine->extensionsAnswer = true;
    InitRenderingGLES();
    Main()->RecreateSurface(kSystemSized);
    EXPECT_EQ(Surface()->depthFormat, 0x88F0u);
    EXPECT_EQ(FramebufferStatus(Surface()->systemFB), GLenum(GL_FRAMEBUFFER_COMPLETE));
}

TEST_F(GLES3DisplayTest, AVideoCacheTargetTakesItsTextureFromTheCacheAndReleasesItOnce)
{
    Main()->RecreateSurface({0, -1, -1, 0, 0, 1});
    OrvexDisplaySurfaceGLES* s = Surface();
    ASSERT_NE(s->cvTextureCache, nullptr);
    ASSERT_NE(s->cvTextureCacheTexture, nullptr);
    ASSERT_NE(s->cvPixelBuffer, nullptr);
    EXPECT_NE(s->targetFB, 0u);
    // The target's colour texture is the cache's own, not a second one made beside it.
    EXPECT_EQ(s->targetColorTexture, GetGLTextureFromCVTextureCache(s->cvTextureCacheTexture));
    EXPECT_EQ(FramebufferStatus(s->targetFB), GLenum(GL_FRAMEBUFFER_COMPLETE));
    // Going back to plain parameters must drop the cache and the target made from it; the silent
    // console shows that no GL error was printed on the way.
    Main()->RecreateSurface(kSystemSized);
    EXPECT_EQ(s->cvTextureCache, nullptr);
    EXPECT_EQ(s->targetFB, 0u);
    EXPECT_EQ(m_Log.ConsoleText(), "");
}

namespace
{
// The device's read-back of the bound read framebuffer, as the GLES device would do it.
class ReadBoundFramebuffer : public ScreenshotGraphicsDevice
{
public:
    // Reads from whichever read framebuffer is bound at the time, so the code that asks for the
    // capture has to bind the frame first. It reports success without checking for a GL error.
    bool CaptureScreenshot(int32_t x, int32_t y, int32_t width, int32_t height, uint8_t* rgba) override
    {
        ShellGLES().glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
        return true;
    }
    void BeginSuperSize(int32_t) override {}
    void RenderSuperSizeTile(int32_t, int32_t, int32_t) override {}
    void EndSuperSize() override {}
};
}  // namespace

TEST_F(GLES3DisplayTest, APendingScreenshotIsCapturedFromTheFrameBeforeItIsPresented)
{
    GetScreenManagerIPhone().Reset();
    GetScreenManagerIPhone().UpdateScreenSize(128, 64, 3);
    ReadBoundFramebuffer device;
    // The device is a local whose address is kept globally. It has to be unregistered before the
    // test returns, and not before the saving has finished.
    SetScreenshotGraphicsDevice(&device);
    Main()->RecreateSurface(kSystemSized);
    Surface()->screenshotsEnabled = 1;
    TemporaryFolder folder;
    const std::string path = folder.Child("shot.png");
    RequestScreenshot(path.c_str(), 1);
    ClearFramebuffer(Surface()->systemFB, 1, 0, 0);
    Main()->Present();
    // The file is read back below, so the saving must be complete by then.
    WaitForScreenshotSaving();
    SetScreenshotGraphicsDevice(nullptr);
    GetScreenManagerIPhone().Reset();
    EXPECT_FALSE(IsScreenshotPending());
    ExpectRedPNG(path, 128, 64);
}

TEST_F(GLES3DisplayTest, RebuildingTheEngineSurfacesGivesTheOldSystemSurfacesBackFirst)
{
    Main()->RecreateSurface({4, 64, 32, 0, 0, 0});
    ASSERT_NE(Surface()->systemColorBuffer, nullptr);
    // Clears the log of the first build, so the count below covers the rebuild alone.
    m_Engine->calls.clear();
    Main()->RecreateSurface({4, 32, 16, 0, 0, 0});
    // The system colour and depth surfaces and the resolved one of the old build.
    EXPECT_EQ(m_Engine->CountOf("destroy"), 3u);
    ASSERT_NE(Surface()->systemColorBuffer, nullptr);
    // The resolved surface must describe the new 32 pixel target, not the 64 pixel one it
    // replaces.
    EXPECT_EQ(RecordingSurfaceEngine::Of(Surface()->resolvedColorBuffer)->desc.width, 32);
}
