#pragma once

#include <cstdint>

// The engine's motion input: the queue of accelerometer samples of the current input frame
// and the latest gyroscope values, as the sensor layer delivers them. The acceleration queue is
// filled from the sensor layer's own queue and read on the main thread under one mutex.

constexpr int kMaxAccelerationRecords = 120;

struct AccelerationRecord
{
    float x, y, z;
    float timeDelta;  // seconds since the previous sample, 0 for the first
};

// One sample: a new input frame empties the queue first; the record is dropped once the
// frame's queue is full; the latest values are kept whatever happens to the record.
void AppQueueAcceleration(float x, float y, float z, double timestamp);
int GetAccelerationCount();
// False for an index outside the queue.
bool GetAccelerationAt(int index, AccelerationRecord& record);
void GetLatestAcceleration(float& x, float& y, float& z);
void ClearAccelerationQueue();

struct GyroValues
{
    float rotationRate[3];
    float rotationRateUnbiased[3];
    float gravity[3];
    float userAcceleration[3];
    float attitude[4];
};
void AppSetGyroRotationRate(float x, float y, float z);
void AppSetGyroRotationRateUnbiased(float x, float y, float z);
void AppSetGyroGravity(float x, float y, float z);
void AppSetGyroUserAcceleration(float x, float y, float z);
void AppSetGyroAttitude(float x, float y, float z, float w);
GyroValues GetGyroValues();

// The touches reset and the acceleration queue emptied, as the engine shuts down.
void ResetInputForShutdown();
