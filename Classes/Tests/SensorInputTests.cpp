/*
 * Checks the path of sensor data from pretended host hardware to the values the runtime reads.
 * Pure functions first turn vectors, attitudes and headings to the content orientation. The motion
 * tests then script the hardware, start the shell's sensors and read the acceleration queue or the
 * gyroscope values, and the location test feeds a delegate and reads the store. The sensors, the
 * queue, the store and the player settings in the manager context are shared by the process, so
 * the tests clean up after themselves.
 */
#include <chrono>
#include <thread>

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include "Classes/Sensors/LocationServiceDelegate.h"
#include "Classes/Sensors/MotionSensors.h"
#include "Classes/Sensors/SensorOrientation.h"
#include "Platform/Motion/MotionManager.h"
#include "Runtime/ObjectModel/ManagerContext.h"
#include "Runtime/PlatformIOS/LocationStore.h"
#include "Runtime/ShellInterface/MotionInput.h"
#include "Runtime/SceneGraph/Player/PlayerSettings.h"

namespace
{
// The player settings of the accelerometer frequency, and sensors the host pretends to have.
class MotionSensorTest : public testing::Test
{
protected:
    void SetUp() override
    {
        settings = static_cast<PlayerSettings*>(Object::Produce(PlayerSettings::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        settings->Reset();
        SetManagerInContext(kPlayerSettings, settings);
        // Samples left in the queue would end the wait for a first sample too early.
        ClearAccelerationQueue();
    }
    void TearDown() override
    {
        // The sensors stop before the hardware and the settings are taken away, because samples
        // arrive on another thread while they run.
        ShellStopMotionSensors();
        ShellSetGyroscopeUse(true);
        HostSetMotionHardware(MotionHardware{});
        SetManagerInContext(kPlayerSettings, nullptr);
        DeleteObject(settings);
        ClearAccelerationQueue();
    }
    PlayerSettings* settings = nullptr;
};
}  // namespace

TEST(SensorOrientation, VectorsTurnToTheContentOrientation)
{
    struct Case
    {
        int orientation;
        SensorVector expected;
    };
    const Case cases[] = {{1, {1, 0, 0}}, {3, {0, 1, 0}}, {4, {0, -1, 0}}, {2, {-1, 0, 0}}, {7, {1, 0, 0}}};
    for (const Case& c : cases)
    {
        // The input points along x. Orientation 3 turns it to +y, 4 to -y and 2 to -x, while 7,
        // which is no known orientation, passes through like 1. The z value is untouched in each
        // case.
        const SensorVector v = TurnToContentOrientation(1, 0, 0.5, c.orientation);
        EXPECT_EQ(v.x, c.expected.x) << c.orientation;
        EXPECT_EQ(v.y, c.expected.y) << c.orientation;
        EXPECT_EQ(v.z, 0.5f) << c.orientation;
    }
}

TEST(SensorOrientation, AttitudesAreTheHamiltonProductWithTheOrientationQuaternion)
{
    // Components are in the order x, y, z, w. Turning the identity gives the orientation's own
    // quaternion, here (0, 0, 1, 0), a half turn about z.
    const SensorQuaternion identity = TurnAttitudeToContentOrientation({0, 0, 0, 1}, 2);
    EXPECT_FLOAT_EQ(identity.x, 0);
    EXPECT_FLOAT_EQ(identity.y, 0);
    EXPECT_FLOAT_EQ(identity.z, 1);
    EXPECT_FLOAT_EQ(identity.w, 0);

    const glm::quat device(0.8f, 0.1f, -0.3f, 0.5f);  // w, x, y, z
    // Indexed by orientation - 2. The last two are quarter turns about z in opposite directions,
    // 0.70710677 being the square root of one half. Their signs matter: q and -q are the same
    // rotation, but the components are compared one by one.
    const glm::quat turns[] = {glm::quat(0, 0, 0, 1), glm::quat(-0.70710677f, 0, 0, 0.70710677f),
                               glm::quat(-0.70710677f, 0, 0, -0.70710677f)};
    for (int orientation = 2; orientation <= 4; ++orientation)
    {
        // Quaternion products do not commute, so the device attitude has to stay on the left.
        const glm::quat expected = device * turns[orientation - 2];
        const SensorQuaternion q = TurnAttitudeToContentOrientation({device.x, device.y, device.z, device.w}, orientation);
        EXPECT_NEAR(q.x, expected.x, 1e-6) << orientation;
        EXPECT_NEAR(q.y, expected.y, 1e-6) << orientation;
        EXPECT_NEAR(q.z, expected.z, 1e-6) << orientation;
        EXPECT_NEAR(q.w, expected.w, 1e-6) << orientation;
    }
    const SensorQuaternion unchanged = TurnAttitudeToContentOrientation({0.1f, 0.2f, 0.3f, 0.9f}, 1);
    EXPECT_EQ(unchanged.y, 0.2f);
}

TEST(SensorOrientation, HeadingsTakeTheOrientationsOffset)
{
    // The offsets are 270 degrees for orientation 4, 90 for 3 and 180 for 2. The sum wraps at 360:
    // 350 + 180 = 530 becomes 170.
    EXPECT_DOUBLE_EQ(TurnHeadingToContentOrientation(10, 4), 280);
    EXPECT_DOUBLE_EQ(TurnHeadingToContentOrientation(10, 1), 10);
    EXPECT_DOUBLE_EQ(TurnHeadingToContentOrientation(10, 3), 100);
    EXPECT_DOUBLE_EQ(TurnHeadingToContentOrientation(350, 2), 170);
}

TEST_F(MotionSensorTest, FrequencySixtySamplesEverySixtiethOfASecondOnTheSensorThread)
{
    settings->accelerometerFrequency = 60;
    MotionHardware hardware;
    hardware.accelerometer = true;
    hardware.acceleration = {0.25, -0.5, 1};
    HostSetMotionHardware(hardware);
    ShellStartMotionSensors();
    ASSERT_NE(ShellGetMotionManager(), nullptr);
    EXPECT_TRUE(ShellGetMotionManager()->IsAccelerometerActive());
    // The expected interval is divided in float and then widened. A division in double would give
    // a different number and fail.
    EXPECT_DOUBLE_EQ(ShellGetMotionManager()->AccelerometerUpdateInterval(), double(1.0f / 60.0f));
    // The sample comes from another thread, so the test polls for it, at most 2000 times a
    // millisecond apart, and goes on as soon as one is there.
    for (int wait = 0; wait < 2000 && GetAccelerationCount() == 0; ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ShellStopMotionSensors();
    EXPECT_EQ(ShellGetMotionManager(), nullptr);
    float x, y, z;
    // The latest sample outlives the manager, which is already gone. The scripted numbers are
    // exact in float, so they can be compared for equality.
    GetLatestAcceleration(x, y, z);
    EXPECT_EQ(x, 0.25f);
    EXPECT_EQ(y, -0.5f);
    EXPECT_EQ(z, 1.0f);
}

TEST_F(MotionSensorTest, FrequencyZeroOrAMissingAccelerometerStartsNone)
{
    MotionHardware hardware;
    hardware.accelerometer = true;
    HostSetMotionHardware(hardware);
    settings->accelerometerFrequency = 0;
    ShellStartMotionSensors();
    // The manager is created even when the accelerometer is not started, so the pointer can be
    // used here.
    EXPECT_FALSE(ShellGetMotionManager()->IsAccelerometerActive());
    // A second start would keep the existing manager, so the first half has to stop it before the
    // hardware changes.
    ShellStopMotionSensors();

    HostSetMotionHardware(MotionHardware{});
    settings->accelerometerFrequency = 60;
    ShellStartMotionSensors();
    EXPECT_FALSE(ShellGetMotionManager()->IsAccelerometerActive());
}

TEST_F(MotionSensorTest, ASecondStartKeepsTheManagerAndTheGyroscopeStaysOffWhenNotUsed)
{
    MotionHardware hardware;
    hardware.gyroscope = hardware.deviceMotion = true;
    HostSetMotionHardware(hardware);
    // After this the gyroscope counts as not used, so the first start leaves it off although the
    // hardware has one.
    ShellInitSensorFlags();
    ShellStartMotionSensors();
    HostMotionManager* first = ShellGetMotionManager();
    EXPECT_FALSE(first->IsGyroActive());
    ShellSetGyroscopeUse(true);
    // Starting again without a stop keeps the same manager and turns on what is now wanted.
    ShellStartMotionSensors();
    EXPECT_EQ(ShellGetMotionManager(), first);
    EXPECT_TRUE(first->IsGyroActive());
    EXPECT_TRUE(first->IsDeviceMotionActive());
}

TEST_F(MotionSensorTest, DeviceMotionReadsZeroAndTheIdentityWithoutSensorsAndTheScriptedValuesWithThem)
{
    // No sensors are running yet, so the update gives zero rates and the identity attitude, whose
    // w is at index 3.
    ShellUpdateDeviceMotion();
    GyroValues values = GetGyroValues();
    EXPECT_EQ(values.rotationRate[0], 0);
    EXPECT_EQ(values.attitude[3], 1);

    MotionHardware hardware;
    hardware.gyroscope = hardware.deviceMotion = true;
    hardware.gyroRate = {1, 2, 3};
    hardware.motion.gravity = {0, -1, 0};
    // A unit quaternion, since 0.6 squared plus 0.8 squared is 1.
    hardware.motion.attitude = {0, 0, 0.6, 0.8};
    HostSetMotionHardware(hardware);
    ShellSetGyroscopeUse(true);
    ShellStartMotionSensors();
    ShellUpdateDeviceMotion();
    values = GetGyroValues();
    EXPECT_EQ(values.rotationRate[2], 3);
    EXPECT_EQ(values.gravity[1], -1);
    EXPECT_FLOAT_EQ(values.attitude[2], 0.6f);
}

TEST(LocationServiceDelegate, UpdatesSetTheStoreAndAFailureOnlyTheStatuses)
{
    ShellResetLocationStatuses();
    LocationServiceDelegate delegate;
    EXPECT_FALSE(delegate.ShouldDisplayHeadingCalibration());
    HostLocation older, newer;
    older.latitude = 1;
    newer.latitude = 48.5;
    newer.timestamp = 1.7e9;
    // Of several locations the last in the list is stored, so latitude 48.5 is expected and not 1.
    delegate.DidUpdateLocations({older, newer});
    EXPECT_EQ(ShellGetLocationStatus(), 2);
    HostHeading heading;
    heading.magneticHeading = 10;
    heading.trueHeading = 12;
    delegate.DidUpdateHeading(heading);
    EXPECT_EQ(ShellGetHeadingStatus(), 2);
    EXPECT_EQ(GetLastHeading().magneticHeading, 10);  // no game view: content orientation 0

    delegate.DidFail();
    // A failure moves both statuses from 2 to 3, but the last location and heading stay readable.
    EXPECT_EQ(ShellGetLocationStatus(), 3);
    EXPECT_EQ(ShellGetHeadingStatus(), 3);
    EXPECT_EQ(GetLastLocation().latitude, 48.5f);
    EXPECT_EQ(GetLastLocation().timestamp, 1.7e9);
    EXPECT_EQ(GetLastHeading().trueHeading, 12);
    ShellResetLocationStatuses();
}
