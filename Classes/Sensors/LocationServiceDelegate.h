#pragma once

#include <vector>

#include "Platform/Location/LocationRecords.h"

// Location and heading updates as the engine's last location and heading, with the two
// statuses: 0 stopped, 2 running, 3 failed. A failure changes only the statuses.
class LocationServiceDelegate
{
public:
    void DidUpdateLocations(const std::vector<HostLocation>& locations);
    void DidUpdateHeading(const HostHeading& heading);
    bool ShouldDisplayHeadingCalibration() const { return false; }
    void DidFail();
};

int ShellGetLocationStatus();
int ShellGetHeadingStatus();
void ShellResetLocationStatuses();
