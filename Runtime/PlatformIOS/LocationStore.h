#pragma once

// The last location and heading the location service reported.
struct LastLocation
{
    double timestamp;  // seconds since 1970
    float latitude;
    float longitude;
    float altitude;
    float horizontalAccuracy;
    float verticalAccuracy;
};

struct LastHeading
{
    float magneticHeading;
    float trueHeading;
    float rawX;
    float rawY;
    float rawZ;
    double timestamp;  // seconds since 1970
};

void AppSetLastLocation(double timestamp, float latitude, float longitude, float altitude, float horizontalAccuracy,
                        float verticalAccuracy);
void AppSetLastHeading(float magneticHeading, float trueHeading, float rawX, float rawY, float rawZ, double timestamp);
// All zero until the first report.
LastLocation GetLastLocation();
LastHeading GetLastHeading();
