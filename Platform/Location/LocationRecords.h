#pragma once

// Stand-in for the location framework's records handed to a location delegate: a fix and a
// heading. The host has no location hardware; tests script the records and failures.
struct HostLocation
{
    double timestamp = 0;  // seconds since 1970
    double latitude = 0, longitude = 0, altitude = 0;
    double horizontalAccuracy = 0, verticalAccuracy = 0;
};

struct HostHeading
{
    double magneticHeading = 0, trueHeading = 0;
    double x = 0, y = 0, z = 0;
    double timestamp = 0;  // seconds since 1970
};
