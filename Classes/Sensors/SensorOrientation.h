#pragma once

// Sensor values turned into the game view's content orientation (1 portrait, 2 upside down,
// 3 landscape right, 4 landscape left; other values leave them as they are).
struct SensorVector
{
    float x, y, z;
};
struct SensorQuaternion
{
    float x, y, z, w;
};

SensorVector TurnToContentOrientation(double x, double y, double z, int orientation);
// The device attitude times the orientation's quaternion (Hamilton product).
SensorQuaternion TurnAttitudeToContentOrientation(const SensorQuaternion& attitude, int orientation);
// (heading + 360 + the orientation's offset) modulo 360.
double TurnHeadingToContentOrientation(double heading, int orientation);
