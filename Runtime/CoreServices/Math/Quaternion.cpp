/*
 * Blends rotations and converts them between quaternions, axis and angle, and Euler angles. The
 * two Euler functions mirror each other: one multiplies three single-axis quaternions in the
 * chosen order, the other reads the angles back with formulas that fit exactly that product, so a
 * change to one order must be made in both. Nothing here keeps state, and the interpolations and
 * the way back to angles expect unit quaternions.
 */
#include "Runtime/CoreServices/Math/Quaternion.h"

#include <algorithm>

Quaternionf SlerpQuaternion(const Quaternionf& a, const Quaternionf& b, float t)
{
    float d = Dot(a, b);
    Quaternionf target = b;
    if (d < 0.0f)
    {
        // q and -q are the same rotation; go the short way round.
        d = -d;
        target = -b;
    }

    // After the sign flip d is not negative, so the angle is at most 90 degrees. Below 0.95 it is
    // also more than about 18 degrees, which keeps its sine above 0.31 and the division well
    // conditioned.
    if (d < 0.95f)
    {
        const float angle = std::acos(d);
        const float inverseSine = 1.0f / std::sin(angle);
        // The two weights are sin((1 - t) * angle) and sin(t * angle) over sin(angle): t = 0 gives
        // a, t = 1 gives target, which is -b when the sign was flipped.
        return (a * std::sin((1.0f - t) * angle) + target * std::sin(t * angle)) * inverseSine;
    }

    // The sine of a tiny angle is too inaccurate to divide by.
    const Quaternionf lerped = a + (target - a) * t;
    return lerped * (1.0f / Magnitude(lerped));
}

Quaternionf LerpQuaternion(const Quaternionf& a, const Quaternionf& b, float t)
{
    // With a dot product of zero or more, unit inputs cannot cancel out for t between 0 and 1, so
    // Normalize does not meet a zero length there.
    const Quaternionf target = Dot(a, b) < 0.0f ? -b : b;
    return Normalize(a + (target - a) * t);
}

Quaternionf AxisAngleDegreesToQuaternion(const Vector3f& axis, float angleDegrees)
{
    const float length = Magnitude(axis);
    if (length <= 0.000001f)
        return Quaternionf();
    // A quaternion holds half the rotation angle. 90 degrees about (0, 2, 0) has length 2 and half
    // = 0.785, giving (0, 0.707, 0, 0.707).
    const float half = angleDegrees / 360.0f * 6.2831855f * 0.5f;
    const float sine = std::sin(half);
    return Quaternionf(axis.x / length * sine, axis.y / length * sine, axis.z / length * sine, std::cos(half));
}

Quaternionf EulerToQuaternionWithOrder(const Vector3f& angles, RotationOrder order)
{
    const Quaternionf qx(std::sin(angles.x * 0.5f), 0.0f, 0.0f, std::cos(angles.x * 0.5f));
    const Quaternionf qy(0.0f, std::sin(angles.y * 0.5f), 0.0f, std::cos(angles.y * 0.5f));
    const Quaternionf qz(0.0f, 0.0f, std::sin(angles.z * 0.5f), std::cos(angles.z * 0.5f));

    // The right-hand factor of a product rotates first, so each order appears reversed: XYZ puts
    // qx rightmost and qz leftmost.
    switch (order)
    {
        case RotationOrder::XYZ: return (qz * qy) * qx;
        case RotationOrder::XZY: return (qy * qz) * qx;
        case RotationOrder::YZX: return (qx * qz) * qy;
        case RotationOrder::YXZ: return (qz * qx) * qy;
        case RotationOrder::ZXY: return (qy * qx) * qz;
        case RotationOrder::ZYX: return (qx * qy) * qz;
    }
    return Quaternionf();
}

namespace
{
// Beyond this the middle rotation is a quarter turn and the outer two axes coincide.
constexpr float kEulerPoleThreshold = 0.499999f;

float EulerArcSine(float argument)
{
    // Rounding can push twice the pole term just past 1, where asin would return NaN.
    const double clamped = std::clamp(static_cast<double>(argument), -1.0, 1.0);
    return static_cast<float>(std::asin(clamped));
}

// Moves a negative angle up by a full turn, so -1.5708 becomes 4.7124. The margin of 0.0001 leaves
// a tiny negative value, such as rounding noise around zero, as it is instead of turning it into
// almost a full turn.
float WrapEulerAngle(float angle)
{
    if (angle < -0.0001f)
        return angle + 6.2831855f;
    if (angle > 6.2830853f)
        return angle - 6.2831855f;
    return angle;
}

// atan2(pa * pb + qa * qb, qa * pb - pa * qb): the angle of the whole rotation about the shared axis
// in the singular case, written with the four bracketed terms of each order.
float EulerPoleAngle(float pa, float pb, float qa, float qb)
{
    return std::atan2(pa * pb + qa * qb, qa * pb - pa * qb);
}
}  // namespace

// Each case takes the middle axis of its order from an arc sine and the outer two from atan2 of
// rotation matrix elements written in quaternion terms. The quaternion must have unit length,
// because the pole term is compared with a fixed threshold. For ZXY, (0, 0.707, 0, 0.707) has a
// pole term of 0 and gives y = atan2(1, 0), a quarter turn, with x and z zero.
Vector3f QuaternionToEulerWithOrder(const Quaternionf& q, RotationOrder order)
{
    const float x = q.x, y = q.y, z = q.z, w = q.w;
    const float xx = x * x, yy = y * y, zz = z * z, ww = w * w;
    Vector3f e;

    switch (order)
    {
        case RotationOrder::XYZ:
        {
            const float pole = x * z - y * w;
            e.y = -EulerArcSine(2.0f * pole);
            if (std::fabs(pole) < kEulerPoleThreshold)
            {
                e.x = std::atan2(2.0f * (y * z + x * w), ww - xx - yy + zz);
                e.z = std::atan2(2.0f * (x * y + z * w), ww + xx - yy - zz);
            }
            else
            {
                // At the pole only the combined turn of the outer axes is defined. In every order
                // the axis applied first is set to zero and the one applied last carries the whole
                // turn.
                e.x = 0.0f;
                e.z = EulerPoleAngle(pole, x * w - y * z, y * z + x * w, x * z + y * w);
            }
            break;
        }
        case RotationOrder::XZY:
        {
            const float pole = x * y + z * w;
            e.z = EulerArcSine(2.0f * pole);
            if (std::fabs(pole) < kEulerPoleThreshold)
            {
                e.x = std::atan2(2.0f * (x * w - y * z), ww - xx + yy - zz);
                e.y = std::atan2(2.0f * (y * w - x * z), ww + xx - yy - zz);
            }
            else
            {
                e.x = 0.0f;
                e.y = EulerPoleAngle(pole, y * z + x * w, x * w - y * z, x * y - z * w);
            }
            break;
        }
        case RotationOrder::YZX:
        {
            const float pole = x * y - z * w;
            e.z = -EulerArcSine(2.0f * pole);
            if (std::fabs(pole) < kEulerPoleThreshold)
            {
                e.x = std::atan2(2.0f * (y * z + x * w), ww - xx + yy - zz);
                e.y = std::atan2(2.0f * (x * z + y * w), ww + xx - yy - zz);
            }
            else
            {
                e.y = 0.0f;
                e.x = EulerPoleAngle(pole, y * w - x * z, x * z + y * w, x * y + z * w);
            }
            break;
        }
        case RotationOrder::YXZ:
        {
            const float pole = y * z + x * w;
            e.x = EulerArcSine(2.0f * pole);
            if (std::fabs(pole) < kEulerPoleThreshold)
            {
                e.y = std::atan2(2.0f * (y * w - x * z), ww - xx - yy + zz);
                e.z = std::atan2(2.0f * (z * w - x * y), ww - xx + yy - zz);
            }
            else
            {
                e.y = 0.0f;
                e.z = EulerPoleAngle(pole, x * z + y * w, y * w - x * z, y * z - x * w);
            }
            break;
        }
        case RotationOrder::ZXY:
        {
            const float pole = y * z - x * w;
            e.x = -EulerArcSine(2.0f * pole);
            if (std::fabs(pole) < kEulerPoleThreshold)
            {
                e.y = std::atan2(2.0f * (x * z + y * w), ww - xx - yy + zz);
                e.z = std::atan2(2.0f * (x * y + z * w), ww - xx + yy - zz);
            }
            else
            {
                e.z = 0.0f;
                // Unlike in the other orders, the pole term goes in here as the third argument,
                // with its sign reversed.
                e.y = EulerPoleAngle(x * y + z * w, y * z + x * w, x * w - y * z, x * y - z * w);
            }
            break;
        }
        case RotationOrder::ZYX:
        {
            const float pole = x * z + y * w;
            e.y = EulerArcSine(2.0f * pole);
            if (std::fabs(pole) < kEulerPoleThreshold)
            {
                e.x = std::atan2(2.0f * (x * w - y * z), ww - xx - yy + zz);
                e.z = std::atan2(2.0f * (z * w - x * y), ww + xx - yy - zz);
            }
            else
            {
                e.z = 0.0f;
                e.x = EulerPoleAngle(pole, x * y + z * w, z * w - x * y, x * z - y * w);
            }
            break;
        }
        default:
            return Vector3f();
    }

    return Vector3f(WrapEulerAngle(e.x), WrapEulerAngle(e.y), WrapEulerAngle(e.z));
}
