/*
 * Holds the latest location and heading as two whole records behind one mutex. Setters replace a
 * record and getters copy it out under the lock, so a reader never sees fields from two reports
 * mixed.
 */
#include "Runtime/PlatformIOS/LocationStore.h"

#include <mutex>

namespace
{
// The location service writes from its own queue while scripts read on the main thread.
std::mutex gLocationStoreMutex;
LastLocation gLastLocation{};
LastHeading gLastHeading{};
}

void AppSetLastLocation(double timestamp, float latitude, float longitude, float altitude, float horizontalAccuracy,
                        float verticalAccuracy)
{
    std::lock_guard<std::mutex> lock(gLocationStoreMutex);
    // The values follow the struct's field order; the timestamp comes first here but last in the
    // heading.
    gLastLocation = {timestamp, latitude, longitude, altitude, horizontalAccuracy, verticalAccuracy};
}

void AppSetLastHeading(float magneticHeading, float trueHeading, float rawX, float rawY, float rawZ, double timestamp)
{
    std::lock_guard<std::mutex> lock(gLocationStoreMutex);
    gLastHeading = {magneticHeading, trueHeading, rawX, rawY, rawZ, timestamp};
}

LastLocation GetLastLocation()
{
    std::lock_guard<std::mutex> lock(gLocationStoreMutex);
    // The copy is made before the lock is released.
    return gLastLocation;
}

LastHeading GetLastHeading()
{
    std::lock_guard<std::mutex> lock(gLocationStoreMutex);
    return gLastHeading;
}
