/*
 * Runs the capture controller against a host camera and checks the choice of preset and frame
 * rate, the access check and the delivery of frames. InitCapture builds the session and output,
 * Start lets frames through, and each frame is then queued on the main run loop before it reaches
 * the receiver. Presets, access statuses, the receiver and the run loop are shared by the whole
 * process, so TearDown resets them.
 */
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "Classes/Camera/CameraCaptureController.h"
#include "Classes/Camera/WebCamTextureHandOver.h"
#include "Platform/Host/RunLoop.h"
#include "Tests/Support/LogCapture.h"

namespace
{
// A camera whose active format offers 1-30 and 1-60 frames a second.
class CameraCaptureTest : public testing::Test
{
protected:
    void SetUp() override
    {
        HostRunLoop::Main().Reset();
        CaptureDeviceFormat format;
        // Each entry holds the lowest and highest rate, then the shortest and longest frame
        // duration as fractions of a second: 1/30 goes with 30 frames a second.
        format.videoSupportedFrameRateRanges = {{1, 30, {1, 30}, {1, 1}}, {1, 60, {1, 60}, {1, 1}}};
        device.SetActiveFormat(format);
    }
    void TearDown() override
    {
        HostCaptureSession::ResetUsablePresets();
        HostResetAuthorizationStatuses();
        // The receiver may hold references to a finished test's local variables, so it must not
        // outlive that test.
        SetWebCamTextureReceiver(nullptr);
        HostRunLoop::Main().Reset();
    }
    HostCaptureDevice device;
    // Declared after the device, so it is destroyed first and its device pointer stays valid
    // throughout.
    CameraCaptureController controller;
};
}  // namespace

TEST_F(CameraCaptureTest, PresetsAreChosenByTheNearestUsableWidth)
{
    ASSERT_TRUE(controller.InitCapture(&device, 800, 600, 30));
    // 800 is 160 away from 640 but 480 away from 1280. Below, 1000 is 280 from 1280 and 360 from
    // 640, so it goes the other way. The requested height plays no part in these results.
    EXPECT_EQ(controller.Session()->SessionPreset(), kCapturePreset640x480);
    EXPECT_EQ(controller.PickPresetFromWidth(1000, 0), kCapturePreset1280x720);
    EXPECT_EQ(controller.PickPresetFromWidth(200, 0), kCapturePreset352x288);
    HostCaptureSession::SetUsablePresets({kCapturePreset1920x1080});
    // Only usable presets compete, so the single one left wins although it is 1120 too wide.
    EXPECT_EQ(controller.PickPresetFromWidth(800, 0), kCapturePreset1920x1080);

    HostCaptureSession::SetUsablePresets({});
    LogCapture log;
    EXPECT_EQ(controller.PickPresetFromWidth(800, 0), kCapturePresetHigh);
    EXPECT_EQ(log.CountOf("Cannot pick capture preset"), 1u);
}

TEST_F(CameraCaptureTest, FrameRateRangesAreChosenByDistanceTheFirstWinningTies)
{
    ASSERT_TRUE(controller.InitCapture(&device, 640, 480, 60));
    // Refers into the active format itself, and the answers are compared by address. Neither the
    // reference nor a returned range may be used after the next SetActiveFormat.
    const auto& ranges = device.ActiveFormat()->videoSupportedFrameRateRanges;
    EXPECT_EQ(controller.PickFrameRateRange(60), &ranges[1]);
    // 15 lies inside both ranges and the earlier one is answered. 120 lies outside both, 60 above
    // the second and 90 above the first, so the second is nearer.
    EXPECT_EQ(controller.PickFrameRateRange(15), &ranges[0]);
    EXPECT_EQ(controller.PickFrameRateRange(120), &ranges[1]);
    EXPECT_EQ(device.activeMinFrameDuration.timescale, 60);  // the 60 fps request took the second range

    // A format without ranges and, further down, no format at all both answer null, so callers
    // must check the result.
    device.SetActiveFormat(CaptureDeviceFormat{});
    LogCapture log;
    EXPECT_EQ(controller.PickFrameRateRange(30), nullptr);
    EXPECT_EQ(log.CountOf("Cannot pick frame rate range"), 1u);
    device.SetActiveFormat(std::nullopt);
    EXPECT_EQ(controller.PickFrameRateRange(30), nullptr);
}

TEST_F(CameraCaptureTest, WithoutARangeTheOutputGetsTheRateAndARateBelowOneLeavesItToThePlatform)
{
    device.SetActiveFormat(std::nullopt);
    ASSERT_TRUE(controller.InitCapture(&device, 640, 480, 24.9f));
    EXPECT_EQ(controller.Output()->minFrameDuration.value, 1);
    // The fraction is cut off, not rounded: 24.9 becomes a duration of 1/24 second.
    EXPECT_EQ(controller.Output()->minFrameDuration.timescale, 24);
    EXPECT_TRUE(controller.Output()->alwaysDiscardsLateVideoFrames);
    // NaN is in the list because every ordered comparison with it is false, so a plain "less than
    // 1" check would let it through to the integer conversion.
    for (float rate : {0.5f, 0.0f, -3.0f, std::numeric_limits<float>::quiet_NaN()})
    {
        CameraCaptureController other;
        ASSERT_TRUE(other.InitCapture(&device, 640, 480, rate));
        EXPECT_EQ(other.Output()->minFrameDuration.timescale, 0) << rate;
    }
}

TEST_F(CameraCaptureTest, DeniedAccessAnswersNoBeforeTheDeviceIsTouched)
{
    HostSetAuthorizationStatus("vide", HostAuthorizationStatus::denied);
    EXPECT_FALSE(controller.InitCapture(&device, 640, 480, 30));
    // The access check comes first, so a denied camera is neither configured nor locked.
    EXPECT_EQ(device.touches, 0);
    EXPECT_EQ(ShellGetCaptureAuthorization(1), 2);
    HostSetAuthorizationStatus("vide", HostAuthorizationStatus::notDetermined);
    // An undecided status answers 0 and does not stop InitCapture; only the denied one did.
    EXPECT_EQ(ShellGetCaptureAuthorization(1), 0);
    EXPECT_TRUE(controller.InitCapture(&device, 640, 480, 30));
    EXPECT_EQ(ShellGetCaptureAuthorization(2), 1);
    // An unknown kind answers 2, the same as denied.
    EXPECT_EQ(ShellGetCaptureAuthorization(7), 2);
}

TEST_F(CameraCaptureTest, ALockRefusedLeavesTheRateToThePlatformAndSetUpContinues)
{
    device.SetLockRefused(true);
    ASSERT_TRUE(controller.InitCapture(&device, 640, 480, 60));
    EXPECT_EQ(device.activeMinFrameDuration.timescale, 0);
    // Unlike the case without a range, the output does not get the rate in the device's place;
    // both durations stay unset.
    EXPECT_EQ(controller.Output()->minFrameDuration.timescale, 0);
}

TEST_F(CameraCaptureTest, FramesReachTheHandOverWithTheirSizeOnlyWhileRunning)
{
    int handed = 0;
    void* receivedObject = nullptr;
    SetWebCamTextureReceiver([&](intptr_t, void* cameraTexture) {
        ++handed;
        receivedObject = cameraTexture;
    });
    int cameraTexture = 0;
    ASSERT_TRUE(controller.InitCapture(&device, 1280, 720, 30));
    // Handed on untouched with every frame; the receiver gets this same address back.
    controller.userData = &cameraTexture;
    EXPECT_EQ(controller.Output()->pixelFormat, 0x42475241u);
    // Nothing may be queued before Start, and the run on the next line would reveal it.
    controller.Session()->CaptureFrameForTest();  // not running yet
    HostRunLoop::Main().RunQueuedTasks();
    EXPECT_EQ(handed, 0);
    controller.Start();
    controller.Session()->CaptureFrameForTest();
    EXPECT_EQ(handed, 0);  // delivered on the main run loop
    HostRunLoop::Main().RunQueuedTasks();
    EXPECT_EQ(handed, 1);
    EXPECT_EQ(receivedObject, &cameraTexture);
    EXPECT_EQ(controller.Width(), 1280u);
    EXPECT_EQ(controller.Height(), 720u);

    controller.Session()->CaptureFrameForTest();
    // Stopping also gives up the session, so a later Start has nothing to run and a new
    // InitCapture is needed.
    controller.Stop();  // the queued frame is dropped, not delivered to a stopped capture
    HostRunLoop::Main().RunQueuedTasks();
    EXPECT_EQ(handed, 1);
    EXPECT_EQ(controller.Session(), nullptr);
    controller.Start();  // no session: nothing
    EXPECT_EQ(controller.Session(), nullptr);
}
