/*
 * Owns the motion manager and feeds its readings to the engine by two routes. Accelerometer
 * samples are pushed through a callback as they come, while gyroscope and device motion are pulled
 * by the per-frame update. Both routes turn their vectors to the current content orientation
 * first. The manager exists only between start and stop, and the gyroscope flag is read at start,
 * so it has to be set before.
 */
#include "Classes/Sensors/MotionSensors.h"

#include <memory>

#include "Classes/Sensors/SensorOrientation.h"
#include "Classes/UI/ShellViewAccess.h"
#include "Platform/Motion/MotionManager.h"
#include "Runtime/ShellInterface/AppFrame.h"
#include "Runtime/ShellInterface/MotionInput.h"

namespace
{
struct SensorState
{
    std::unique_ptr<HostMotionManager> manager;
    bool useGyroscope = true;
    float gyroUpdateInterval = 0;
};

SensorState& Sensors()
{
    static SensorState state;
    return state;
}

void ShellOnAccelerometerData(const AccelerometerSample& sample)
{
    const SensorVector a =
        TurnToContentOrientation(sample.acceleration.x, sample.acceleration.y, sample.acceleration.z, ShellGetContentOrientation());
    AppQueueAcceleration(a.x, a.y, a.z, sample.timestamp);
}

// The two sources are checked separately, so a device that has only one of them still delivers
// that one.
void StartGyroscope(HostMotionManager& manager, float interval)
{
    if (manager.IsGyroAvailable())
    {
        manager.StartGyroUpdates();
        manager.SetGyroUpdateInterval(interval);
    }
    if (manager.IsDeviceMotionAvailable())
    {
        manager.StartDeviceMotionUpdates();
        manager.SetDeviceMotionUpdateInterval(interval);
    }
}

void StartAccelerometer(HostMotionManager& manager)
{
    const int frequency = AppAccelerometerFrequency();
    // A frequency below 1 means no accelerometer at all, which also keeps the division below from
    // seeing zero. A frequency of 60 gives an interval of about 0.0167 s.
    if (!manager.IsAccelerometerAvailable() || frequency < 1)
        return;
    manager.SetAccelerometerUpdateInterval(1.0f / float(frequency));
    manager.StartAccelerometerUpdates(&ShellOnAccelerometerData);
}

// The engine setter is a template argument, so each reading names its target at the call and
// shares the turning code.
template <void (*Report)(float, float, float)>
void ReportTurned(const MotionVector& v, int orientation)
{
    const SensorVector turned = TurnToContentOrientation(v.x, v.y, v.z, orientation);
    Report(turned.x, turned.y, turned.z);
}
}  // namespace

void ShellInitSensorFlags()
{
    // Overrides the default of true, so a ShellSetGyroscopeUse(true) made before this call is
    // lost.
    Sensors().useGyroscope = false;
}

void ShellSetGyroscopeUse(bool use)
{
    // Changes nothing that already runs: true takes effect at the next start, false does not stop
    // the updates.
    Sensors().useGyroscope = use;
}

HostMotionManager* ShellGetMotionManager()
{
    return Sensors().manager.get();
}

void ShellStartMotionSensors()
{
    SensorState& sensors = Sensors();
    const bool existed = sensors.manager != nullptr;
    if (!existed)
        sensors.manager = std::make_unique<HostMotionManager>();
    // Repeated on a second start, so a gyroscope enabled since the first one begins then; the
    // accelerometer is started only along with a new manager.
    if (sensors.useGyroscope)
        StartGyroscope(*sensors.manager, sensors.gyroUpdateInterval);
    if (!existed)
        StartAccelerometer(*sensors.manager);
}

void ShellStopMotionSensors()
{
    SensorState& sensors = Sensors();
    if (!sensors.manager)
        return;
    // All updates are stopped while the manager still exists, and only then is it destroyed.
    sensors.manager->StopGyroUpdates();
    sensors.manager->StopDeviceMotionUpdates();
    sensors.manager->StopAccelerometerUpdates();
    sensors.manager.reset();
}

void ShellUpdateDeviceMotion()
{
    // Without a manager these default samples are still turned and reported, so the setters are
    // called on every update.
    MotionVector rate;
    DeviceMotionSample motion;
    if (const HostMotionManager* manager = Sensors().manager.get())
    {
        manager->GyroData(rate);
        manager->DeviceMotion(motion);
    }
    const int orientation = ShellGetContentOrientation();
    ReportTurned<AppSetGyroRotationRate>(rate, orientation);
    ReportTurned<AppSetGyroRotationRateUnbiased>(motion.rotationRate, orientation);
    ReportTurned<AppSetGyroUserAcceleration>(motion.userAcceleration, orientation);
    ReportTurned<AppSetGyroGravity>(motion.gravity, orientation);
    const SensorQuaternion attitude = TurnAttitudeToContentOrientation(
        SensorQuaternion{float(motion.attitude.x), float(motion.attitude.y), float(motion.attitude.z), float(motion.attitude.w)},
        orientation);
    AppSetGyroAttitude(attitude.x, attitude.y, attitude.z, attitude.w);
}
