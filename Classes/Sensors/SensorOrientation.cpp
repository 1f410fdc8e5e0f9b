/*
 * Rotates vectors, attitudes and headings about the device's z axis to match the content
 * orientation. The three functions keep no state and leave portrait and unknown orientations
 * unturned.
 */
#include "Classes/Sensors/SensorOrientation.h"

#include <cmath>

SensorVector TurnToContentOrientation(double x, double y, double z, int orientation)
{
    const SensorVector v{float(x), float(y), float(z)};
    // The vector (1, 2, 3) becomes (-1, -2, 3) for 2, (-2, 1, 3) for 3 and (2, -1, 3) for 4.
    switch (orientation)
    {
    case 2:
        return {-v.x, -v.y, v.z};
    case 3:
        return {-v.y, v.x, v.z};
    case 4:
        return {v.y, -v.x, v.z};
    default:
        return v;
    }
}

SensorQuaternion TurnAttitudeToContentOrientation(const SensorQuaternion& q, int orientation)
{
    SensorQuaternion r;
    // 0.70710677 is the sine and cosine of 45 degrees, the half angle of a quarter turn; 2 is a
    // half turn.
    switch (orientation)
    {
    case 2:
        r = {0, 0, 1, 0};
        break;
    case 3:
        r = {0, 0, 0.70710677f, -0.70710677f};
        break;
    case 4:
        r = {0, 0, -0.70710677f, -0.70710677f};
        break;
    default:
        return q;
    }
    // The factors do not commute: q must stay on the left.
    return SensorQuaternion{q.w * r.x + q.x * r.w + q.y * r.z - q.z * r.y, q.w * r.y - q.x * r.z + q.y * r.w + q.z * r.x,
                            q.w * r.z + q.x * r.y - q.y * r.x + q.z * r.w, q.w * r.w - q.x * r.x - q.y * r.y - q.z * r.z};
}

double TurnHeadingToContentOrientation(double heading, int orientation)
{
    double offset = 0;
    switch (orientation)
    {
    case 2:
        offset = -180;
        break;
    case 3:
        offset = -270;
        break;
    case 4:
        offset = -90;
        break;
    default:
        break;
    }
    // Adding 360 keeps the sum positive, since fmod keeps the sign of its first argument: heading
    // 30 with orientation 3 gives 120.
    return std::fmod(heading + 360 + offset, 360);
}
