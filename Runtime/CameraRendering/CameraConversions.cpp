// Conversions between world, screen (pixels from the lower left of the target) and viewport
// (0..1 of the camera's rectangle) coordinates, as scripts and the mouse-event code use them.
#include <cmath>

#include "Runtime/CameraRendering/Camera.h"

namespace
{
// Smallest homogeneous w that the conversions divide by. At or below it they report failure or
// answer with a fixed value instead of huge or infinite coordinates.
constexpr float kSmallW = 1e-7f;
constexpr float kSmallDepth = 1e-6f;
// Distance of the second point of a perspective ray beyond the near plane.
constexpr float kRayProbeDistance = 1000.0f;

// Treats p as (x, y, z, 1) and leaves the result undivided, so that callers can test w before they
// divide by it.
Vector4f MultiplyPoint4(const Matrix4x4f& m, const Vector3f& p)
{
    return Vector4f(m.Get(0, 0) * p.x + m.Get(0, 1) * p.y + m.Get(0, 2) * p.z + m.Get(0, 3),
                    m.Get(1, 0) * p.x + m.Get(1, 1) * p.y + m.Get(1, 2) * p.z + m.Get(1, 3),
                    m.Get(2, 0) * p.x + m.Get(2, 1) * p.y + m.Get(2, 2) * p.z + m.Get(2, 3),
                    m.Get(3, 0) * p.x + m.Get(3, 1) * p.y + m.Get(3, 2) * p.z + m.Get(3, 3));
}

// Tells a parallel projection from a perspective one by the inverse matrix: with an affine last
// row w stays 1 for every point, so nothing converges at the camera. The comparison is exact, with
// no tolerance.
bool LastRowIsAffine(const Matrix4x4f& m)
{
    return m.Get(3, 0) == 0.0f && m.Get(3, 1) == 0.0f && m.Get(3, 2) == 0.0f && m.Get(3, 3) == 1.0f;
}

// The camera's forward axis in world space (the view looks down -z of camera space).
Vector3f ForwardAxis(const Matrix4x4f& cameraToWorld)
{
    return Vector3f(-cameraToWorld.Get(0, 2), -cameraToWorld.Get(1, 2), -cameraToWorld.Get(2, 2));
}
}  // namespace

// x and y come from the projection, but z is the distance along the camera's forward axis in world
// units, not a depth buffer value. A point behind the camera still returns true, with a negative
// z.
bool Camera::WorldToScreenPoint(const Vector3f& point, Vector3f& result) const
{
    const GfxRect pixels = GetPixelRect();
    const Vector4f clip = MultiplyPoint4(GetWorldToClipMatrix(), point);
    if (std::fabs(clip.w) <= kSmallW)
    {
        result = Vector3f(0.0f, 0.0f, 0.0f);
        return false;
    }
    const Matrix4x4f cameraToWorld = GetCameraToWorldMatrix();
    const Vector3f forward = ForwardAxis(cameraToWorld);
    const Vector3f position = cameraToWorld.GetPosition();
    // Maps -1..1 to pixels: with pixels.x 100, width 800 and clip.x / clip.w 0.5, x becomes 100 +
    // 1.5 * 800 * 0.5 = 700.
    result.x = float(pixels.x) + (clip.x / clip.w + 1.0f) * float(pixels.width) * 0.5f;
    result.y = float(pixels.y) + (clip.y / clip.w + 1.0f) * float(pixels.height) * 0.5f;
    result.z = Dot(point - position, forward);
    return true;
}

// Here point.z is the wanted distance along the forward axis, as WorldToScreenPoint returns it, so
// the two undo each other.
bool Camera::ScreenToWorldPoint(const Vector3f& point, Vector3f& result) const
{
    // Cleared first so that each early return below leaves the promised (0, 0, 0).
    result = Vector3f(0.0f, 0.0f, 0.0f);
    const GfxRect pixels = GetPixelRect();
    // A camera without pixels has no screen to convert from.
    if (pixels.width <= 0 || pixels.height <= 0)
        return false;
    Matrix4x4f clipToWorld;
    if (!InvertMatrix4x4Full(GetWorldToClipMatrix(), clipToWorld))
        return false;
    // The reverse of the mapping in WorldToScreenPoint: pixel 700 in a rectangle at 100 with width
    // 800 gives 600 * 2 / 800 - 1 = 0.5.
    const float ndcX = (point.x - float(pixels.x)) * 2.0f / float(pixels.width) - 1.0f;
    const float ndcY = (point.y - float(pixels.y)) * 2.0f / float(pixels.height) - 1.0f;
    // The depth 0.95 just picks some point on the pixel's line of sight. The last step moves it to
    // the requested depth.
    const Vector4f unprojected = MultiplyPoint4(clipToWorld, Vector3f(ndcX, ndcY, 0.95f));
    if (std::fabs(unprojected.w) <= kSmallW)
        return false;
    const Vector3f world(unprojected.x / unprojected.w, unprojected.y / unprojected.w, unprojected.z / unprojected.w);
    const Matrix4x4f cameraToWorld = GetCameraToWorldMatrix();
    const Vector3f position = cameraToWorld.GetPosition();
    const Vector3f forward = ForwardAxis(cameraToWorld);
    const float depth = Dot(world - position, forward);
    if (std::fabs(depth) < kSmallDepth)
        return false;
    // Perspective lines meet at the camera, so the offset from it is scaled: depth 20 and point.z
    // 5 keep a quarter of it. Parallel lines do not, so the point slides along forward instead,
    // here by -15.
    if (!LastRowIsAffine(clipToWorld))
        result = position + (world - position) * (point.z / depth);
    else
        result = world + forward * (point.z - depth);
    return true;
}

// The return value is not passed on: a point that cannot be projected continues as screen (0, 0,
// 0) and is converted like any other pixel.
Vector3f Camera::WorldToViewportPoint(const Vector3f& point) const
{
    Vector3f screen;
    WorldToScreenPoint(point, screen);
    return ScreenToViewportPoint(screen);
}

Vector3f Camera::ScreenToViewportPoint(const Vector3f& point) const
{
    const Rectf rect = GetScreenViewportRect();
    // An empty rectangle maps nothing; answer the origin rather than infinities.
    if (rect.width == 0.0f || rect.height == 0.0f)
        return Vector3f(0.0f, 0.0f, point.z);
    return Vector3f((point.x - rect.x) / rect.width, (point.y - rect.y) / rect.height, point.z);
}

// Goes through screen space, so it shares the failure answer of ScreenToWorldPoint, (0, 0, 0).
Vector3f Camera::ViewportToWorldPoint(const Vector3f& point) const
{
    const Rectf rect = GetScreenViewportRect();
    Vector3f result;
    ScreenToWorldPoint(Vector3f(rect.x + point.x * rect.width, rect.y + point.y * rect.height, point.z), result);
    return result;
}

Vector3f Camera::ViewportToCameraPoint(const Vector3f& point) const
{
    Matrix4x4f inverseProjection;
    InvertMatrix4x4Full(GetProjectionMatrix(), inverseProjection);
    const float a = 2.0f * point.x - 1.0f;
    const float b = 2.0f * point.y - 1.0f;
    const float c = 2.0f * (point.z - m_NearClip) / m_FarClip - 1.0f;
    const Vector4f unprojected = MultiplyPoint4(inverseProjection, Vector3f(a, b, c));
    if (std::fabs(unprojected.w) > kSmallW)
        return Vector3f(unprojected.x / unprojected.w, unprojected.y / unprojected.w, point.z);
    return Vector3f(0.0f, 0.0f, point.z);
}

// The origin lies on the near plane, not at the camera. In perspective the direction is the
// normalized difference of two points under the same pixel; in orthographic mode all rays run
// along the forward axis.
void Camera::ScreenPointToRay(float x, float y, Vector3f& origin, Vector3f& direction) const
{
    Vector3f nearPoint;
    Vector3f farPoint;
    const bool nearOK = ScreenToWorldPoint(Vector3f(x, y, m_NearClip), nearPoint);
    if (m_Orthographic)
    {
        if (nearOK)
        {
            origin = nearPoint;
            direction = ForwardAxis(GetCameraToWorldMatrix());
            return;
        }
    }
    else if (nearOK && ScreenToWorldPoint(Vector3f(x, y, m_NearClip + kRayProbeDistance), farPoint))
    {
        const Vector3f difference = farPoint - nearPoint;
        const float length = Magnitude(difference);
        if (length > 0.0f)
        {
            origin = nearPoint;
            direction = difference / length;
            return;
        }
    }
    // Reached when a conversion failed, for example for a camera without pixels. The direction is
    // then world +z, whatever way the camera faces.
    origin = GetPosition();
    direction = Vector3f(0.0f, 0.0f, 1.0f);
}

// Measures between the two lower corners of the pixel rectangle at the far distance. When both
// conversions fail the points coincide at the origin and the width is 0.
float Camera::GetFarPlaneWorldWidth() const
{
    const GfxRect pixels = GetPixelRect();
    Vector3f left;
    Vector3f right;
    ScreenToWorldPoint(Vector3f(float(pixels.x), float(pixels.y), m_FarClip), left);
    ScreenToWorldPoint(Vector3f(float(pixels.x + pixels.width), float(pixels.y), m_FarClip), right);
    return Magnitude(right - left);
}
