/*
 * Builds perpendicular, interpolated and normalised vectors, branching around inputs that would
 * make a division break down. SlerpVector3 takes its axis from OrthoNormalVector when the inputs
 * are opposite; NormalizeRobust works alone.
 */
#include "Runtime/CoreServices/Math/Vector3Geometry.h"

#include <cmath>

#include "Runtime/CoreServices/Math/Matrix3x3.h"

Vector3f OrthoNormalVector(const Vector3f& n)
{
    // For a unit n, either branch keeps the root at about 0.707 or more. (0, 0, 1) takes the first
    // and gives (0, -1, 0).
    if (std::fabs(n.z) > 0.70710678f)
    {
        const float k = 1.0f / std::sqrt(n.y * n.y + n.z * n.z);
        return Vector3f(0.0f, -n.z * k, n.y * k);
    }
    const float k = 1.0f / std::sqrt(n.x * n.x + n.y * n.y);
    return Vector3f(-n.y * k, n.x * k, 0.0f);
}

Vector3f SlerpVector3(const Vector3f& a, const Vector3f& b, float t)
{
    const float lengthA = Magnitude(a);
    const float lengthB = Magnitude(b);
    if (lengthA < 1e-5f || lengthB < 1e-5f)
        return a * (1.0f - t) + b * t;
    const float cosine = Dot(a, b) / (lengthA * lengthB);
    // Nearly parallel inputs have a cross product too short for a reliable axis, and a cosine
    // rounded above 1 would make acos return NaN.
    if (cosine > 0.99999f)
        return a * (1.0f - t) + b * t;

    const Vector3f unitA = a / lengthA;
    Matrix3x3f rotation;
    if (cosine < -0.99999f)
    {
        // Opposite vectors: any perpendicular axis is as good as another.
        rotation.SetAxisAngle(OrthoNormalVector(unitA), t * 3.1415927f);
    }
    else
    {
        rotation.SetAxisAngle(Normalize(Cross(a, b)), std::acos(cosine) * t);
    }
    // The direction is rotated at unit length and scaled afterwards: lengths 2 and 4 at t = 0.5
    // give 3.
    return rotation.MultiplyVector3(unitA) * ((1.0f - t) * lengthA + t * lengthB);
}

Vector3f NormalizeRobust(const Vector3f& v, float& inverseLength)
{
    Vector3f c = v;
    for (int axis = 0; axis < 3; ++axis)
        if (std::fabs(c[axis]) <= 1e-5f)
            c[axis] = 0.0f;

    const float ax = std::fabs(c.x), ay = std::fabs(c.y), az = std::fabs(c.z);
    int major;
    if (ay > ax)
        major = az > ay ? 2 : 1;
    else
        major = az > ax ? 2 : 0;

    const float largest = std::fabs(c[major]);
    if (major == 0 && largest == 0.0f)
    {
        inverseLength = 0.0f;
        return Vector3f(0.0f, 1.0f, 0.0f);
    }

    // Dividing by the largest component first keeps the squares from overflowing.
    const int first = major == 0 ? 1 : 0;
    // The two axes other than major, in ascending order.
    const int second = major == 2 ? 1 : 2;
    const float a = c[first] / largest;
    const float b = c[second] / largest;
    // For (0, 3, 4), a = 0 and b = 0.75, so r = 0.8; the result is (0, 0.6, 0.8) with inverse
    // length 0.2.
    const float r = static_cast<float>(1.0 / std::sqrt(static_cast<double>(a) * a + static_cast<double>(b) * b + 1.0));

    Vector3f result;
    result[major] = c[major] < 0.0f ? -r : r;
    result[first] = a * r;
    result[second] = b * r;
    inverseLength = r / largest;
    return result;
}
