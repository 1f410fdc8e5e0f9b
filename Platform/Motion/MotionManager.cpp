/*
 * Serves scripted sensor values: the accelerometer pushes samples from a thread, while gyroscope
 * and device motion are polled. All of them copy one process-wide MotionHardware under a mutex, so
 * a test may change the script while samples flow.
 */
#include "Platform/Motion/MotionManager.h"

#include <chrono>

namespace
{
std::mutex& HardwareMutex()
{
    static std::mutex mutex;
    return mutex;
}

MotionHardware& Hardware()
{
    static MotionHardware hardware;
    return hardware;
}

double SecondsSinceStart()
{
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}
}  // namespace

void HostSetMotionHardware(const MotionHardware& hardware)
{
    std::lock_guard<std::mutex> lock(HardwareMutex());
    Hardware() = hardware;
}

MotionHardware HostGetMotionHardware()
{
    std::lock_guard<std::mutex> lock(HardwareMutex());
    return Hardware();
}

HostMotionManager::~HostMotionManager()
{
    StopAccelerometerUpdates();
}

void HostMotionManager::StartAccelerometerUpdates(AccelerometerHandler handler)
{
    // A start while the thread runs is ignored and keeps the first handler; an empty handler
    // starts nothing.
    if (m_AccelerometerThread.joinable() || !handler)
        return;
    // Cleared before the thread exists, since a flag left set by an earlier stop would end the new
    // loop at once.
    m_StopAccelerometer = false;
    m_AccelerometerThread = std::thread([this, handler = std::move(handler)] { DeliverSamples(handler); });
}

void HostMotionManager::StopAccelerometerUpdates()
{
    if (!m_AccelerometerThread.joinable())
        return;
    m_StopAccelerometer = true;
    // After the join no handler call is in progress, and joinable() turns false, which lets a
    // later start through.
    m_AccelerometerThread.join();
}

void HostMotionManager::DeliverSamples(AccelerometerHandler handler)
{
    while (!m_StopAccelerometer)
    {
        AccelerometerSample sample;
        sample.acceleration = HostGetMotionHardware().acceleration;
        sample.timestamp = SecondsSinceStart();
        handler(sample);
        // Short sleeps so a stop is never kept waiting for a long interval.
        const auto due = std::chrono::steady_clock::now() + std::chrono::duration<double>(m_AccelerometerInterval.load());
        while (!m_StopAccelerometer && std::chrono::steady_clock::now() < due)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

bool HostMotionManager::GyroData(MotionVector& rate) const
{
    // While inactive, rate is left untouched.
    if (!m_GyroActive)
        return false;
    rate = HostGetMotionHardware().gyroRate;
    return true;
}

bool HostMotionManager::DeviceMotion(DeviceMotionSample& motion) const
{
    if (!m_DeviceMotionActive)
        return false;
    motion = HostGetMotionHardware().motion;
    return true;
}
