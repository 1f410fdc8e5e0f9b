/*
 * Checks the scopes that save and restore device matrices, the screen-space projections and
 * rounding, and the frustum planes extracted from a matrix. Where a device is needed, a recording
 * one takes the calls and its state is read back, then compared with glm or with numbers worked
 * out by hand. Projection tests whose result depends on the half-texel capability pin it with a
 * guard first, because it is global state that would otherwise carry over between tests.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "Runtime/RendererScene/DeviceMatrixScope.h"
#include "Runtime/RendererScene/ScreenSpaceMatrices.h"
#include "Runtime/RendererScene/Tests/GlmReference.h"
#include "Runtime/GraphicsDevice/BuiltinShaderParamValues.h"
#include "Runtime/GraphicsDevice/Tests/RecordingGfxDevice.h"
#include "Runtime/ShaderProperties/GraphicsCaps.h"

namespace
{
// Tags a matrix with a number: the x translation lands in row 0, column 3, so Get(0, 3) tells
// which matrix the device holds.
Matrix4x4f Translation(float x)
{
    Matrix4x4f m;
    m.SetTranslate(Vector3f(x, 0.0f, 0.0f));
    return m;
}

// A true distance only for a unit normal, which the extraction test checks as well; positive means
// the inner side.
float PlaneDistance(const Vector4f& plane, const glm::vec3& p)
{
    return plane.x * p.x + plane.y * p.y + plane.z * p.z + plane.w;
}

// Overrides the global half-texel capability for a scope. The destructor puts the earlier value
// back even when a fatal assertion leaves the test early.
class ScopedHalfTexelOffset
{
public:
    explicit ScopedHalfTexelOffset(bool value) : m_Saved(GetGraphicsCaps().needsHalfTexelOffset)
    {
        GetGraphicsCaps().needsHalfTexelOffset = value;
    }
    ~ScopedHalfTexelOffset() { GetGraphicsCaps().needsHalfTexelOffset = m_Saved; }

private:
    bool m_Saved;
};
}  // namespace

TEST(RoundRectfToRectInt, RoundsTheEdgesNotTheSizes)
{
    struct Case
    {
        Rectf rect;
        GfxRect expected;
    };
    // Both edges go through floor(e + 0.5), so halves round up, below zero too: -0.5 becomes 0. In
    // the last case the x edges 10.4 and 10.6 become 10 and 11, while the y edges 20.6 and 20.9
    // both become 21. A sliver can thus grow to one pixel or vanish, depending on where it lies.
    const Case kCases[] = {
        {{0.5f, 0.5f, 1.0f, 1.0f}, {1, 1, 1, 1}},
        {{-0.5f, 0.0f, 1.0f, 1.0f}, {0, 0, 1, 1}},
        // Two halves of a 3-pixel strip meet without a gap or an overlap.
        {{0.0f, 0.0f, 1.5f, 3.0f}, {0, 0, 2, 3}},
        {{1.5f, 0.0f, 1.5f, 3.0f}, {2, 0, 1, 3}},
        {{10.4f, 20.6f, 0.2f, 0.3f}, {10, 21, 1, 0}},
    };
    for (const Case& c : kCases)
    {
        const GfxRect r = RoundRectfToRectInt(c.rect);
        EXPECT_EQ(r.x, c.expected.x) << c.rect.x;
        EXPECT_EQ(r.y, c.expected.y) << c.rect.y;
        EXPECT_EQ(r.width, c.expected.width) << c.rect.width;
        EXPECT_EQ(r.height, c.expected.height) << c.rect.height;
    }
}

TEST(DeviceMatrixScope, NestedScopesRestoreInReverseOrderWhatEachSaw)
{
    RecordingGfxDevice device;
    // Each level uses its own magnitude (1 to 3, 10 to 30, 100 to 300), so a failed check shows
    // which level's matrix was left behind.
    device.SetWorldMatrix(Translation(1.0f));
    device.SetViewMatrix(Translation(2.0f));
    device.SetProjectionMatrix(Translation(3.0f));
    {
        DeviceMatrixScope outer(device);
        device.SetWorldMatrix(Translation(10.0f));
        device.SetViewMatrix(Translation(20.0f));
        device.SetProjectionMatrix(Translation(30.0f));
        {
            DeviceMatrixScope inner(device);
            device.SetWorldMatrix(Translation(100.0f));
            device.SetViewMatrix(Translation(200.0f));
            device.SetProjectionMatrix(Translation(300.0f));
            // Cleared as the last step of the block, so the list read below holds just the calls
            // made by the inner scope's destructor.
            device.ClearCalls();
        }
        EXPECT_EQ(device.GetWorldMatrix().Get(0, 3), 10.0f);
        EXPECT_EQ(device.GetViewMatrix().Get(0, 3), 20.0f);
        EXPECT_EQ(device.GetProjectionMatrix().Get(0, 3), 30.0f);
        // Projection first, so the view's derived view-projection uses the restored one.
        const std::vector<std::string> expected = {"SetProjectionMatrix", "SetViewMatrix", "SetWorldMatrix"};
        EXPECT_EQ(device.Calls(), expected);
    }
    EXPECT_EQ(device.GetWorldMatrix().Get(0, 3), 1.0f);
    EXPECT_EQ(device.GetViewMatrix().Get(0, 3), 2.0f);
    EXPECT_EQ(device.GetProjectionMatrix().Get(0, 3), 3.0f);
}

TEST(DeviceMatrixScope, TheViewProjectionScopeLeavesTheWorldMatrix)
{
    RecordingGfxDevice device;
    device.SetViewMatrix(Translation(2.0f));
    device.SetProjectionMatrix(Translation(3.0f));
    {
        DeviceViewProjectionScope scope(device);
        device.SetWorldMatrix(Translation(7.0f));
        device.SetViewMatrix(Translation(8.0f));
        device.SetProjectionMatrix(Translation(9.0f));
    }
    // The world matrix set inside the scope survives it, so code that changes it under this scope
    // has to restore it itself.
    EXPECT_EQ(device.GetWorldMatrix().Get(0, 3), 7.0f);
    EXPECT_EQ(device.GetViewMatrix().Get(0, 3), 2.0f);
    EXPECT_EQ(device.GetProjectionMatrix().Get(0, 3), 3.0f);
}

TEST(LoadFullScreenOrthoMatrix, WithoutTheHalfTexelFlagMapsTheUnitSquareOntoClipSpace)
{
    ScopedHalfTexelOffset halfTexel(false);
    RecordingGfxDevice device;
    device.SetViewport(GfxRect{0, 0, 640, 480});
    LoadFullScreenOrthoMatrix(0, device, -1.0f, 100.0f);
    ExpectMatrixNear(device.GetProjectionMatrix(), glm::ortho(0.0f, 1.0f, 0.0f, 1.0f, -1.0f, 100.0f), 0.0f);
    const Matrix4x4f& p = device.GetProjectionMatrix();
    // The corner at 0 maps to -1 and the corner at 1 to 1 on both axes, so y grows upwards.
    EXPECT_EQ(p.MultiplyPoint3(Vector3f(0.0f, 0.0f, 0.0f)).x, -1.0f);
    EXPECT_EQ(p.MultiplyPoint3(Vector3f(0.0f, 0.0f, 0.0f)).y, -1.0f);
    EXPECT_EQ(p.MultiplyPoint3(Vector3f(1.0f, 1.0f, 0.0f)).x, 1.0f);
    EXPECT_EQ(p.MultiplyPoint3(Vector3f(1.0f, 1.0f, 0.0f)).y, 1.0f);
    Matrix4x4f identity;
    identity.SetIdentity();
    ExpectMatrixNear(device.GetViewMatrix(), glm::mat4(1.0f), 0.0f);
}

TEST(LoadFullScreenOrthoMatrix, TheHalfTexelOffsetMovesByHalfAPixelUnlessFlagged)
{
    ScopedHalfTexelOffset halfTexel(true);
    RecordingGfxDevice device;
    // The offset depends on this size: 0.5 / 200 = 0.0025 across and 0.5 / 100 = 0.005 vertically.
    device.SetViewport(GfxRect{0, 0, 200, 100});
    LoadFullScreenOrthoMatrix(0, device, -1.0f, 100.0f);
    // The back buffer is active: y moves down.
    ExpectMatrixNear(device.GetProjectionMatrix(),
                     glm::ortho(0.0025f, 1.0025f, -0.005f, 0.995f, -1.0f, 100.0f), 1e-6f);
    // The capability is still on here, so this shows that the flag overrides it.
    LoadFullScreenOrthoMatrix(kFullScreenOrthoNoHalfTexelOffset, device, -1.0f, 100.0f);
    ExpectMatrixNear(device.GetProjectionMatrix(), glm::ortho(0.0f, 1.0f, 0.0f, 1.0f, -1.0f, 100.0f), 0.0f);
}

TEST(LoadPixelMatrix, CoversTheRectangleInPixels)
{
    ScopedHalfTexelOffset halfTexel(false);
    RecordingGfxDevice device;
    // The rectangle holds a size where glm takes edges: 10 + 300 = 310 and 20 + 200 = 220.
    // flipMode changes nothing else than the half-texel shift, which is off here.
    LoadPixelMatrix(Rectf(10.0f, 20.0f, 300.0f, 200.0f), device, true, false);
    ExpectMatrixNear(device.GetProjectionMatrix(), glm::ortho(10.0f, 310.0f, 20.0f, 220.0f, -1.0f, 100.0f), 1e-6f);
}

TEST(ApplyHalfTexelOffset, ShiftsByHalfATexelInTheDirectionOfTheTarget)
{
    struct Case
    {
        bool flipMode;
        bool backBuffer;
        float dy;
    };
    // Flipping and changing the target each reverse the vertical shift, so both together cancel
    // out: dy is 0.5 when the two flags are equal and -0.5 when they differ.
    const Case kCases[] = {{true, true, 0.5f}, {true, false, -0.5f}, {false, true, -0.5f}, {false, false, 0.5f}};
    ScopedHalfTexelOffset halfTexel(true);
    for (const Case& c : kCases)
    {
        Matrix4x4f m = OrthoFromRect(Rectf(0.0f, 0.0f, 100.0f, 50.0f));
        const Matrix4x4f original = m;
        ApplyHalfTexelOffset(c.flipMode, m, c.backBuffer);
        // The horizontal shift ignores both flags: 0.5 * 2 / 100 = 0.01 in clip space. Vertically
        // it is 0.5 * 2 / 50 = 0.02, up or down.
        EXPECT_FLOAT_EQ(m.Get(0, 3), original.Get(0, 3) - 0.5f * original.Get(0, 0));
        EXPECT_FLOAT_EQ(m.Get(1, 3), original.Get(1, 3) - c.dy * original.Get(1, 1)) << c.flipMode << c.backBuffer;
    }
}

TEST(ExtractFrustumPlanes, TheFrustumCornersLieOnTheirPlanesAndTheAxisInside)
{
    const float fovY = 1.0f, aspect = 1.5f, nearPlane = 0.5f, farPlane = 40.0f;
    const glm::mat4 view = glm::lookAt(glm::vec3(3, 2, 5), glm::vec3(0, 1, -2), glm::vec3(0, 1, 0));
    // Planes come out in the space the matrix maps from. With the view multiplied in, that is
    // world space, so the corners below must be world positions too.
    const glm::mat4 clip = glm::perspective(fovY, aspect, nearPlane, farPlane) * view;
    Matrix4x4f matrix;
    // glm subscripts the column first and Get takes the row first; copying without the swap would
    // transpose the matrix.
    for (int column = 0; column < 4; ++column)
        for (int row = 0; row < 4; ++row)
            matrix.Get(row, column) = clip[column][row];
    Vector4f planes[6];
    ExtractFrustumPlanes(matrix, planes);

    // The eight corners from the field of view, in world space through the inverse view.
    const glm::mat4 cameraToWorld = glm::inverse(view);
    // sx and sy run from -1 to 1 across the view at the given distance. The camera looks down -z,
    // hence the negated distance.
    auto corner = [&](float sx, float sy, float distance) {
        const float halfHeight = std::tan(fovY * 0.5f) * distance;
        return glm::vec3(cameraToWorld * glm::vec4(sx * halfHeight * aspect, sy * halfHeight, -distance, 1.0f));
    };
    // Two opposite corners are enough for four planes, since each lies on two of them: (-1, 1) on
    // left and top, (1, -1) on right and bottom. The tolerance grows with the distance as float
    // error does, from 0.0005 at 0.5 to 0.04 at 40.
    for (float distance : {nearPlane, farPlane})
    {
        EXPECT_NEAR(PlaneDistance(planes[0], corner(-1, 1, distance)), 0.0f, 1e-3f * distance);   // left
        EXPECT_NEAR(PlaneDistance(planes[1], corner(1, -1, distance)), 0.0f, 1e-3f * distance);   // right
        EXPECT_NEAR(PlaneDistance(planes[2], corner(1, -1, distance)), 0.0f, 1e-3f * distance);   // bottom
        EXPECT_NEAR(PlaneDistance(planes[3], corner(-1, 1, distance)), 0.0f, 1e-3f * distance);   // top
    }
    EXPECT_NEAR(PlaneDistance(planes[4], corner(0.3f, -0.2f, nearPlane)), 0.0f, 1e-4f);
    EXPECT_NEAR(PlaneDistance(planes[5], corner(-0.5f, 0.7f, farPlane)), 0.0f, 2e-3f);
    // A point on the axis, between the planes at 0.5 and 40. It settles which way the normals
    // face, which the zero distances above cannot show.
    const glm::vec3 inside = corner(0.0f, 0.0f, 10.0f);
    for (const Vector4f& plane : planes)
    {
        EXPECT_GT(PlaneDistance(plane, inside), 0.0f);
        EXPECT_NEAR(plane.x * plane.x + plane.y * plane.y + plane.z * plane.z, 1.0f, 1e-5f);
    }
}

TEST(SetCameraWorldClipPlanes, WritesTheSixPlanesOfTheDeviceMatrices)
{
    RecordingGfxDevice device;
    Matrix4x4f projection;
    projection.SetPerspective(60.0f, 2.0f, 0.3f, 100.0f);
    Matrix4x4f view;
    view.SetIdentity();
    device.SetProjectionMatrix(projection);
    device.SetViewMatrix(view);
    SetCameraWorldClipPlanes(device);
    int nearRow = -1, farRow = -1;
    IsBuiltinVectorParam("orvex_CameraWorldClipPlanes4", &nearRow);
    IsBuiltinVectorParam("orvex_CameraWorldClipPlanes5", &farRow);
    const Vector4f nearPlane = device.GetBuiltinParamValues().GetVector(nearRow);
    const Vector4f farPlane = device.GetBuiltinParamValues().GetVector(farRow);
    // Looking down -z: the near plane faces away from the eye at z = -0.3, the far one back at z = -100.
    EXPECT_NEAR(nearPlane.x, 0.0f, 1e-6f);
    // On the axis the near plane's value is -z - 0.3 and the far plane's is z + 100. A point at z
    // = -10 gives 9.7 and 90, positive for both and therefore inside.
    EXPECT_NEAR(nearPlane.z, -1.0f, 1e-6f);
    EXPECT_NEAR(nearPlane.w, -0.3f, 1e-4f);
    EXPECT_NEAR(farPlane.z, 1.0f, 1e-6f);
    EXPECT_NEAR(farPlane.w, 100.0f, 1e-2f);
}
