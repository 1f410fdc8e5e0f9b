#pragma once

#include <atomic>
#include <functional>
#include <mutex>
#include <thread>

// Stand-in for the motion manager. The host has no sensors: each source is absent unless a
// test makes it available. Accelerometer samples are delivered from a sensor thread at the set
// interval; gyroscope and device-motion values are what the test scripts, read by polling.
struct MotionVector
{
    double x = 0, y = 0, z = 0;
};
struct MotionAttitude
{
    double x = 0, y = 0, z = 0, w = 1;
};
struct DeviceMotionSample
{
    MotionAttitude attitude;
    MotionVector rotationRate;
    MotionVector userAcceleration;
    MotionVector gravity;
};
struct AccelerometerSample
{
    MotionVector acceleration;
    double timestamp = 0;
};

// Which sensors the host pretends to have, and the values they read; none by default.
struct MotionHardware
{
    bool accelerometer = false;
    bool gyroscope = false;
    bool deviceMotion = false;
    MotionVector acceleration;
    MotionVector gyroRate;
    DeviceMotionSample motion;
};
void HostSetMotionHardware(const MotionHardware& hardware);
MotionHardware HostGetMotionHardware();

class HostMotionManager
{
public:
    using AccelerometerHandler = std::function<void(const AccelerometerSample&)>;

    HostMotionManager() = default;
    ~HostMotionManager();
    HostMotionManager(const HostMotionManager&) = delete;
    HostMotionManager& operator=(const HostMotionManager&) = delete;

    bool IsAccelerometerAvailable() const { return HostGetMotionHardware().accelerometer; }
    bool IsGyroAvailable() const { return HostGetMotionHardware().gyroscope; }
    bool IsDeviceMotionAvailable() const { return HostGetMotionHardware().deviceMotion; }

    // Samples arrive on the sensor thread until stopped.
    void StartAccelerometerUpdates(AccelerometerHandler handler);
    void StopAccelerometerUpdates();
    bool IsAccelerometerActive() const { return m_AccelerometerThread.joinable(); }
    void SetAccelerometerUpdateInterval(double seconds) { m_AccelerometerInterval.store(seconds); }
    double AccelerometerUpdateInterval() const { return m_AccelerometerInterval.load(); }

    void StartGyroUpdates() { m_GyroActive = true; }
    void StopGyroUpdates() { m_GyroActive = false; }
    bool IsGyroActive() const { return m_GyroActive; }
    void StartDeviceMotionUpdates() { m_DeviceMotionActive = true; }
    void StopDeviceMotionUpdates() { m_DeviceMotionActive = false; }
    bool IsDeviceMotionActive() const { return m_DeviceMotionActive; }
    void SetGyroUpdateInterval(double seconds) { m_GyroInterval = seconds; }
    void SetDeviceMotionUpdateInterval(double seconds) { m_DeviceMotionInterval = seconds; }

    // The latest values; false while the source is not running.
    bool GyroData(MotionVector& rate) const;
    bool DeviceMotion(DeviceMotionSample& motion) const;

private:
    void DeliverSamples(AccelerometerHandler handler);

    std::thread m_AccelerometerThread;
    std::atomic<bool> m_StopAccelerometer{false};
    std::atomic<double> m_AccelerometerInterval{0.01};
    bool m_GyroActive = false;
    bool m_DeviceMotionActive = false;
    double m_GyroInterval = 0;
    double m_DeviceMotionInterval = 0;
};
