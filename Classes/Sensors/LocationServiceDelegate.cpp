/*
 * Passes location and heading updates on to the engine, turned to the content orientation where
 * direction matters, and keeps one status for each of the two. The statuses are atomics, so they
 * can be read from another thread without a lock.
 */
#include "Classes/Sensors/LocationServiceDelegate.h"

#include <atomic>

#include "Classes/Sensors/SensorOrientation.h"
#include "Classes/UI/ShellViewAccess.h"
#include "Runtime/PlatformIOS/LocationStore.h"

namespace
{
constexpr int kStatusRunning = 2, kStatusFailed = 3;
std::atomic<int> gLocationStatus{0};
std::atomic<int> gHeadingStatus{0};
}  // namespace

void LocationServiceDelegate::DidUpdateLocations(const std::vector<HostLocation>& locations)
{
    if (locations.empty())
        return;
    // Only the last record of a batch is kept; an empty batch has none and leaves the status as it
    // was.
    const HostLocation& last = locations.back();
    gLocationStatus = kStatusRunning;
    AppSetLastLocation(last.timestamp, float(last.latitude), float(last.longitude), float(last.altitude),
                       float(last.horizontalAccuracy), float(last.verticalAccuracy));
}

void LocationServiceDelegate::DidUpdateHeading(const HostHeading& heading)
{
    gHeadingStatus = kStatusRunning;
    const int orientation = ShellGetContentOrientation();
    // The raw vector and the two angles are turned separately but with one orientation value, so
    // they agree even if the view rotates meanwhile.
    const SensorVector raw = TurnToContentOrientation(heading.x, heading.y, heading.z, orientation);
    AppSetLastHeading(float(TurnHeadingToContentOrientation(heading.magneticHeading, orientation)),
                      float(TurnHeadingToContentOrientation(heading.trueHeading, orientation)), raw.x, raw.y, raw.z,
                      heading.timestamp);
}

void LocationServiceDelegate::DidFail()
{
    // One failure marks both services; the next update of either sets only its own status back to
    // running.
    gLocationStatus = kStatusFailed;
    gHeadingStatus = kStatusFailed;
}

int ShellGetLocationStatus()
{
    return gLocationStatus;
}

int ShellGetHeadingStatus()
{
    return gHeadingStatus;
}

void ShellResetLocationStatuses()
{
    gLocationStatus = 0;
    gHeadingStatus = 0;
}
