/*
 * Builds an orthonormal frame from a view and an up vector by two cross products, as a matrix or a
 * quaternion. The functions all go through LookRotationToMatrix, so they share its failure tests.
 */
#include "Runtime/CoreServices/Math/LookRotation.h"

#include <cmath>

#include "Runtime/CoreServices/Math/Matrix3x3.h"
#include "Runtime/CoreServices/Math/Quaternion.h"
#include "Runtime/CoreServices/Math/Vector3.h"

bool LookRotationToMatrix(const Vector3f& view, const Vector3f& up, Matrix3x3f& out)
{
    const float viewLength = Magnitude(view);
    if (viewLength < 1e-5f)
    {
        out.SetIdentity();
        return false;
    }
    const Vector3f z = view / viewLength;

    Vector3f x = Cross(up, z);
    const float xLength = Magnitude(x);
    // z is unit length, so this length is |up| times the sine of the angle between them; a very
    // short up fails here too.
    if (xLength < 1e-5f)
    {
        out.SetIdentity();
        return false;
    }
    x /= xLength;

    const Vector3f y = Cross(z, x);
    // Written so that a NaN fails as well.
    if (!(std::fabs(SqrMagnitude(y) - 1.0f) <= 1e-6f))
        return false;

    out.SetBasis(x, y, z);
    return true;
}

bool MatrixFromForwardAndUp(const Vector3f& forward, const Vector3f& up, Matrix3x3f& out)
{
    return LookRotationToMatrix(forward, up, out);
}

bool LookRotation(const Vector3f& view, const Vector3f& up, Quaternionf& out)
{
    // A local matrix takes the identity written on failure, so out keeps its old value.
    Matrix3x3f rotation;
    if (!LookRotationToMatrix(view, up, rotation))
        return false;
    MatrixToQuaternion(rotation, out);
    return true;
}
