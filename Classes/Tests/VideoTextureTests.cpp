#include <GLES3/gl3.h>

#include "Classes/Camera/CameraCaptureController.h"
#include "Classes/Camera/WebCamTextureHandOver.h"
#include "Classes/Tests/DisplaySurfaceFixture.h"
#include "Classes/Tests/VideoPlayerFixture.h"
#include "Platform/Media/SampleBuffer.h"

namespace
{
// Frames of a 10 frames-a-second movie turned into textures of the main display's OpenGL ES
// context on llvmpipe, read back through a framebuffer.
class VideoTextureTest : public GLESDisplayTest
{
protected:
    void SetUp() override
    {
        HostRunLoop::Main().Reset();
        VideoPlayer::ResetAudioRouteChangedForTest();
        SetUpDisplay(3, 32, 16);
        if (IsSkipped())
            return;
        m_Scope = std::make_unique<EAGLContextScope>(Surface());
    }
    void TearDown() override
    {
        SetWebCamTextureReceiver(nullptr);
        m_Scope.reset();
        HostRunLoop::Main().Reset();
        VideoPlayer::ResetAudioRouteChangedForTest();
        GLESDisplayTest::TearDown();
    }
    // The blue, green and red bytes of the texture's first texel: the frame index's pattern.
    static int64_t FrameIndexOf(GLuint texture)
    {
        GLuint framebuffer = 0;
        glGenFramebuffers(1, &framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
        unsigned char rgba[4] = {};
        glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDeleteFramebuffers(1, &framebuffer);
        return int64_t(rgba[2]) | int64_t(rgba[1]) << 8 | int64_t(rgba[0]) << 16;
    }
    static GLint ParameterOf(GLuint texture, GLenum name)
    {
        GLint previous = 0;
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &previous);
        glBindTexture(GL_TEXTURE_2D, texture);
        GLint value = 0;
        glGetTexParameteriv(GL_TEXTURE_2D, name, &value);
        glBindTexture(GL_TEXTURE_2D, GLuint(previous));
        return value;
    }
    static GLint Bound2D()
    {
        GLint bound = 0;
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
        return bound;
    }
    std::unique_ptr<EAGLContextScope> m_Scope;
};
}  // namespace

TEST_F(VideoTextureTest, TheSteppedClockShowsTheReadersFrameLinearAndClampedWithTheOldBindingKept)
{
    RecordingVideoDelegate recorder;
    VideoPlayer player;
    player.delegate = &recorder;
    ASSERT_TRUE(player.LoadVideo(WriteMovieFile("texture.movie", "size 8x4\nframeRate 10\ndurati"
                                                                 "on 1\ntracks video\n")));
    RunMainLoopUntilIdle();
    ASSERT_TRUE(player.PlayToTexture());
    GLuint other = 0;
    glGenTextures(1, &other);
    glBindTexture(GL_TEXTURE_2D, other);

    // The clock has not moved from where the reader started: no frame yet.
    EXPECT_EQ(player.CurFrameTexture(), 0);
    player.Player()->StepClockForTest(0.25);
    const intptr_t texture = player.CurFrameTexture();
    ASSERT_NE(texture, 0);
    EXPECT_EQ(Bound2D(), GLint(other));
    // The reader stops at the first frame that starts after the player's time: 0.3 s.
    EXPECT_EQ(FrameIndexOf(GLuint(texture)), 3);
    EXPECT_EQ(player.VideoWidth(), 8);
    EXPECT_EQ(player.VideoHeight(), 4);
    EXPECT_EQ(ParameterOf(GLuint(texture), GL_TEXTURE_MIN_FILTER), GL_LINEAR);
    EXPECT_EQ(ParameterOf(GLuint(texture), GL_TEXTURE_MAG_FILTER), GL_LINEAR);
    EXPECT_EQ(ParameterOf(GLuint(texture), GL_TEXTURE_WRAP_S), GL_CLAMP_TO_EDGE);
    EXPECT_EQ(ParameterOf(GLuint(texture), GL_TEXTURE_WRAP_T), GL_CLAMP_TO_EDGE);
    EXPECT_EQ(m_Log.ConsoleText().find("OpenGLES error"), std::string::npos) << m_Log.ConsoleText();

    player.Player()->StepClockForTest(0.3);
    const intptr_t later = player.CurFrameTexture();
    ASSERT_NE(later, 0);
    EXPECT_EQ(FrameIndexOf(GLuint(later)), 6);
    EXPECT_EQ(Bound2D(), GLint(other));

    // Past the last frame the reader runs out: texture output ends without an error.
    recorder.errors.clear();
    player.Player()->StepClockForTest(1);
    EXPECT_EQ(player.CurFrameTexture(), 0);
    EXPECT_EQ(player.CurFrameTexture(), 0);
    EXPECT_TRUE(recorder.errors.empty());
    EXPECT_EQ(recorder.finished, 1);
    glDeleteTextures(1, &other);
}

TEST_F(VideoTextureTest, TwoUpdatesAtOnePlayerTimeTakeOneSample)
{
    VideoPlayer player;
    ASSERT_TRUE(player.LoadVideo(WriteMovieFile("same-time.movie", "size 4x4\nframeRate 10\nduration 1\ntracks video\n")));
    RunMainLoopUntilIdle();
    ASSERT_TRUE(player.PlayToTexture());
    player.Player()->StepClockForTest(0.05);
    const intptr_t first = player.CurFrameTexture();
    ASSERT_NE(first, 0);
    // Frames 0 (at 0 s) and 1 (at 0.1 s) were read to pass the player's time.
    ASSERT_NE(player.VideoOutput(), nullptr);
    EXPECT_EQ(player.VideoOutput()->SamplesCopied(), 2);
    EXPECT_EQ(FrameIndexOf(GLuint(first)), 1);
    EXPECT_EQ(player.CurFrameTexture(), first);
    EXPECT_EQ(player.VideoOutput()->SamplesCopied(), 2);
    EXPECT_EQ(FrameIndexOf(GLuint(first)), 1);
}

TEST_F(VideoTextureTest, AfterARouteChangeAPausedTexturePlayerResumesOnTheNextUpdate)
{
    VideoPlayer player;
    ASSERT_TRUE(player.LoadVideo(WriteMovieFile("route.movie", "size 4x4\nframeRate 10\nduration 1\ntracks video\n")));
    RunMainLoopUntilIdle();
    ASSERT_TRUE(player.PlayToTexture());
    player.Pause();
    player.CurFrameTexture();
    EXPECT_FALSE(player.IsPlaying());  // no route change seen: a pause holds

    HostAudioSession::PostRouteChangeForTest();
    EXPECT_TRUE(VideoPlayer::AudioRouteChanged());
    EXPECT_FALSE(player.IsPlaying());
    player.CurFrameTexture();
    EXPECT_TRUE(player.IsPlaying());
    player.Pause();
    player.CurFrameTexture();
    EXPECT_TRUE(player.IsPlaying());  // the flag stays set for the process
}

TEST_F(VideoTextureTest, ASampleWithoutAnImageGivesNoTextureAndUninitializingClearsTheRecord)
{
    CMVideoSampling sampling;
    CMVideoSamplingInitialize(&sampling);
    ASSERT_NE(sampling.cvTextureCache, nullptr);
    CMSampleBuffer* empty = CMSampleBufferCreateForImageBuffer(nullptr, kMediaTimeZero);
    size_t width = 7, height = 7;
    EXPECT_EQ(CMVideoSamplingSampleBuffer(&sampling, empty, &width, &height), 0);
    EXPECT_EQ(width, 0u);
    EXPECT_EQ(height, 0u);
    EXPECT_EQ(CMVideoSamplingLastSampledTexture(&sampling), 0);
    CVRelease(empty);
    CMVideoSamplingUninitialize(&sampling);
    EXPECT_EQ(sampling.cvTextureCache, nullptr);
    EXPECT_EQ(sampling.cvImageBuffer, nullptr);
}

TEST_F(VideoTextureTest, CameraFramesReachTheHandOverAsTexturesOfTheirPixels)
{
    std::vector<std::pair<intptr_t, int64_t>> handed;
    SetWebCamTextureReceiver([&](intptr_t texture, void*) {
        handed.emplace_back(texture, texture != 0 ? FrameIndexOf(GLuint(texture)) : -1);
    });
    HostCaptureDevice device;
    CameraCaptureController camera;
    ASSERT_TRUE(camera.InitCapture(&device, 352, 288, 30));
    camera.Start();
    camera.Session()->CaptureFrameForTest();
    camera.Session()->CaptureFrameForTest();
    HostRunLoop::Main().RunQueuedTasks();
    ASSERT_EQ(handed.size(), 2u);
    EXPECT_NE(handed[0].first, 0);
    EXPECT_EQ(handed[0].second, 0);
    EXPECT_EQ(handed[1].second, 1);
    EXPECT_EQ(camera.Width(), 352u);
    EXPECT_EQ(camera.Height(), 288u);
    // Each frame replaces the previous texture: one is held.
    EXPECT_NE(camera.VideoSampling().cvTextureCacheTexture, nullptr);
    camera.Stop();
    EXPECT_EQ(camera.VideoSampling().cvTextureCache, nullptr);
}
