/*
 * Holds the latest motion sensor readings for the engine. Accelerometer samples go into a
 * fixed-size queue that belongs to one input frame, and its writer and readers take the same
 * mutex. Gyroscope values live in a separate record, where each setter overwrites its own part.
 */
#include "Runtime/ShellInterface/MotionInput.h"

#include "Runtime/CoreServices/Threads/Mutex.h"
#include "Runtime/ShellInterface/TouchInput.h"

namespace
{
struct AccelerationState
{
    Mutex mutex;
    AccelerationRecord records[kMaxAccelerationRecords];
    int count = 0;
    float latest[3] = {};
    // Not above zero means no sample has been timed yet.
    double latestTimestamp = -1.0;
    uint32_t latestFrame = 0;
};

AccelerationState& Acceleration()
{
    // Built on first use, so callers do not depend on the order in which static objects are
    // constructed.
    static AccelerationState state;
    return state;
}

GyroValues& Gyro()
{
    static GyroValues values = {};
    return values;
}

void Store(float* to, float x, float y, float z)
{
    to[0] = x;
    to[1] = y;
    to[2] = z;
}
}  // namespace

void AppQueueAcceleration(float x, float y, float z, double timestamp)
{
    AccelerationState& state = Acceleration();
    Mutex::AutoLock lock(state.mutex);
    const uint32_t frame = GetInputFrame();
    // The queue is emptied by the first sample of a new frame, not by the frame change itself, so
    // until then readers still get the earlier frame's samples.
    if (frame != state.latestFrame)
        state.count = 0;
    // Timestamps 10.00 and 10.02 give 0.02. The subtraction is done in double, so large timestamps
    // do not lose the small difference.
    const float timeDelta = state.latestTimestamp > 0 ? float(timestamp - state.latestTimestamp) : 0.0f;
    if (state.count < kMaxAccelerationRecords)
        state.records[state.count++] = {x, y, z, timeDelta};
    Store(state.latest, x, y, z);
    // Updated even when the record was dropped, so the next delta is measured from the dropped
    // sample.
    state.latestTimestamp = timestamp;
    state.latestFrame = frame;
}

int GetAccelerationCount()
{
    AccelerationState& state = Acceleration();
    Mutex::AutoLock lock(state.mutex);
    return state.count;
}

bool GetAccelerationAt(int index, AccelerationRecord& record)
{
    AccelerationState& state = Acceleration();
    Mutex::AutoLock lock(state.mutex);
    // Checked under the lock, because the queue may have been emptied since the caller asked for
    // the count.
    if (index < 0 || index >= state.count)
        return false;
    record = state.records[index];
    return true;
}

void GetLatestAcceleration(float& x, float& y, float& z)
{
    AccelerationState& state = Acceleration();
    Mutex::AutoLock lock(state.mutex);
    x = state.latest[0];
    y = state.latest[1];
    z = state.latest[2];
}

// The latest x, y and z are kept. Resetting the timestamp makes the next sample's delta 0.
void ClearAccelerationQueue()
{
    AccelerationState& state = Acceleration();
    Mutex::AutoLock lock(state.mutex);
    state.count = 0;
    state.latestTimestamp = -1.0;
    state.latestFrame = 0;
}

void AppSetGyroRotationRate(float x, float y, float z)
{
    Store(Gyro().rotationRate, x, y, z);
}

void AppSetGyroRotationRateUnbiased(float x, float y, float z)
{
    Store(Gyro().rotationRateUnbiased, x, y, z);
}

void AppSetGyroGravity(float x, float y, float z)
{
    Store(Gyro().gravity, x, y, z);
}

void AppSetGyroUserAcceleration(float x, float y, float z)
{
    Store(Gyro().userAcceleration, x, y, z);
}

void AppSetGyroAttitude(float x, float y, float z, float w)
{
    float* attitude = Gyro().attitude;
    attitude[0] = x;
    attitude[1] = y;
    attitude[2] = z;
    attitude[3] = w;
}

GyroValues GetGyroValues()
{
    return Gyro();
}

void ResetInputForShutdown()
{
    ResetTouches();
    ClearAccelerationQueue();
}
