/*
 * Checks the camera's matrices and its conversions between world, screen and viewport space
 * against the same results worked out with glm. The fixture gives one camera a fixed pose, and
 * ReferenceView rebuilds the expected view from the transform's current position and forward, so
 * it still holds after a test moves the camera. ReferenceClip multiplies that by a projection with
 * fixed numbers, which fits only while the camera keeps its implicit perspective settings. Other
 * tests cover explicit projections, a viewport without width, and saving and restoring the matrix
 * state.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "Runtime/CameraRendering/Camera.h"
#include "Runtime/CameraRendering/Tests/CameraTestSupport.h"
#include "Runtime/RendererScene/Tests/GlmReference.h"
#include "Runtime/CoreServices/Math/Quaternion.h"

namespace
{
constexpr float kDegrees = 3.14159265f / 180.0f;

// A 200 x 100 screen; the camera stands at (1, 2, 3) turned 30 degrees about y.
class CameraMatrixTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // Gives the aspect of 200 / 100 = 2 that the reference projections are written with.
        SetTestScreenSize(200, 100);
        m_Camera = NewCamera("Main");
        Transform& transform = CameraTransformOf(*m_Camera);
        transform.SetPosition(Vector3f(1.0f, 2.0f, 3.0f));
        transform.SetRotation(AxisAngleDegreesToQuaternion(Vector3f(0.0f, 1.0f, 0.0f), 30.0f));
    }
    void TearDown() override { DestroyTestObjects(); }

    // The world is left-handed and the camera looks along its transform's +z; the view then
    // flips z so that the camera looks down -z as the projections expect.
    glm::mat4 ReferenceView() const
    {
        const Vector3f position = m_Camera->GetPosition();
        const Vector3f forward = CameraTransformOf(*m_Camera).TransformDirection(Vector3f(0.0f, 0.0f, 1.0f));
        // World +y serves as up because the camera is turned about y only. The scale is applied
        // after the look-at: a point 5 ahead goes from z = 5 to z = -5.
        return glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f)) *
               glm::lookAtLH(ToGlm(position), ToGlm(position + forward), glm::vec3(0.0f, 1.0f, 0.0f));
    }
    glm::mat4 ReferenceClip() const
    {
        return glm::perspective(60.0f * kDegrees, 2.0f, 0.3f, 1000.0f) * ReferenceView();
    }

    Camera* m_Camera = nullptr;
};
}  // namespace

TEST_F(CameraMatrixTest, TheImplicitMatricesMatchTheReferenceViewAndProjections)
{
    // No test code sets the aspect; it follows from the screen size.
    EXPECT_FLOAT_EQ(m_Camera->GetAspect(), 2.0f);
    ExpectMatrixNear(m_Camera->GetProjectionMatrix(), glm::perspective(60.0f * kDegrees, 2.0f, 0.3f, 1000.0f), 1e-5f);
    ExpectMatrixNear(m_Camera->GetWorldToCameraMatrix(), ReferenceView(), 1e-5f);
    ExpectMatrixNear(m_Camera->GetWorldToClipMatrix(), ReferenceClip(), 1e-4f);

    m_Camera->SetOrthographic(true);
    // The size is half the visible height: 4 gives -4 to 4 vertically, and aspect 2 widens that to
    // -8 to 8.
    m_Camera->SetOrthographicSize(4.0f);
    ExpectMatrixNear(m_Camera->GetProjectionMatrix(), glm::ortho(-8.0f, 8.0f, -4.0f, 4.0f, 0.3f, 1000.0f), 1e-6f);
}

TEST_F(CameraMatrixTest, MovingTheTransformRefreshesTheViewOnItsNextUse)
{
    // Kept as a copy. This read also makes the camera work out the matrix once, so a different
    // value below shows that the move made the stored one stale.
    const Matrix4x4f before = m_Camera->GetWorldToClipMatrix();
    CameraTransformOf(*m_Camera).SetPosition(Vector3f(-4.0f, 0.0f, 9.0f));
    EXPECT_NE(m_Camera->GetWorldToClipMatrix().Get(0, 3), before.Get(0, 3));
    ExpectMatrixNear(m_Camera->GetWorldToCameraMatrix(), ReferenceView(), 1e-5f);
}

TEST_F(CameraMatrixTest, ScreenConversionsMatchProjectAndUnProject)
{
    const glm::vec4 viewport(0.0f, 0.0f, 200.0f, 100.0f);
    const Vector3f world(2.0f, 3.0f, 12.0f);
    Vector3f screen;
    ASSERT_TRUE(m_Camera->WorldToScreenPoint(world, screen));
    const glm::vec3 projected = glm::project(ToGlm(world), ReferenceView(),
                                             glm::perspective(60.0f * kDegrees, 2.0f, 0.3f, 1000.0f), viewport);
    EXPECT_NEAR(screen.x, projected.x, 1e-3f);
    EXPECT_NEAR(screen.y, projected.y, 1e-3f);
    // z is the distance in front of the camera, measured along its forward axis.
    const glm::vec4 inCamera = ReferenceView() * glm::vec4(ToGlm(world), 1.0f);
    // Camera space looks down -z, so the distance ahead is minus the camera-space z.
    EXPECT_NEAR(screen.z, -inCamera.z, 1e-4f);

    // Back from the screen: the point at that depth along the same pixel is the world point.
    Vector3f back;
    ASSERT_TRUE(m_Camera->ScreenToWorldPoint(screen, back));
    ExpectVectorNear(back, ToGlm(world), 2e-3f);

    const glm::vec3 reference =
        glm::unProject(glm::vec3(150.0f, 20.0f, 0.5f), ReferenceView(), glm::perspective(60.0f * kDegrees, 2.0f, 0.3f, 1000.0f), viewport);
    // glm takes a depth-buffer value between 0 and 1, while ScreenToWorldPoint takes a distance in
    // front of the camera. The distance is therefore measured from glm's own point before
    // converting the same pixel.
    const float depth = -(ReferenceView() * glm::vec4(reference, 1.0f)).z;
    Vector3f converted;
    ASSERT_TRUE(m_Camera->ScreenToWorldPoint(Vector3f(150.0f, 20.0f, depth), converted));
    // The tolerance grows with depth, as an error in the pixel direction spreads with distance.
    ExpectVectorNear(converted, reference, 1e-3f * depth);
}

TEST_F(CameraMatrixTest, TheCentreAtTheNearPlaneIsNearAlongForward)
{
    Vector3f point;
    // Pixel (100, 50) is the middle of the 200x100 screen, so the point lies on the forward axis,
    // 0.3 from the camera.
    ASSERT_TRUE(m_Camera->ScreenToWorldPoint(Vector3f(100.0f, 50.0f, 0.3f), point));
    const Vector3f forward = CameraTransformOf(*m_Camera).TransformDirection(Vector3f(0.0f, 0.0f, 1.0f));
    ExpectVectorNear(point, ToGlm(m_Camera->GetPosition() + forward * 0.3f), 1e-5f);

    m_Camera->SetOrthographic(true);
    // The depth means the same distance along forward without perspective: 7 in, 7 units ahead.
    ASSERT_TRUE(m_Camera->ScreenToWorldPoint(Vector3f(100.0f, 50.0f, 7.0f), point));
    ExpectVectorNear(point, ToGlm(m_Camera->GetPosition() + forward * 7.0f), 1e-3f);
}

TEST_F(CameraMatrixTest, AZeroSizePixelRectangleFailsTheConversionsInsteadOfDividing)
{
    // Width 0, so mapping a pixel into the rectangle has nothing to divide by.
    m_Camera->SetNormalizedViewportRect(Rectf(0.0f, 0.0f, 0.0f, 1.0f));
    // Starts away from zero, so the check below proves that the failing call writes zeros and does
    // not leave the output alone.
    Vector3f point(9.0f, 9.0f, 9.0f);
    EXPECT_FALSE(m_Camera->ScreenToWorldPoint(Vector3f(10.0f, 10.0f, 5.0f), point));
    EXPECT_EQ(point, Vector3f(0.0f, 0.0f, 0.0f));
    const Vector3f viewport = m_Camera->ScreenToViewportPoint(Vector3f(10.0f, 10.0f, 5.0f));
    EXPECT_TRUE(std::isfinite(viewport.x) && std::isfinite(viewport.y));
    // The ray falls back to the camera position, pointing along world +z.
    Vector3f origin, direction;
    m_Camera->ScreenPointToRay(10.0f, 10.0f, origin, direction);
    EXPECT_EQ(origin, m_Camera->GetPosition());
    EXPECT_EQ(direction, Vector3f(0.0f, 0.0f, 1.0f));
}

TEST_F(CameraMatrixTest, RaysLeaveTheNearPlaneThroughTheirPixel)
{
    Vector3f origin, direction;
    m_Camera->ScreenPointToRay(100.0f, 50.0f, origin, direction);
    const Vector3f forward = CameraTransformOf(*m_Camera).TransformDirection(Vector3f(0.0f, 0.0f, 1.0f));
    ExpectVectorNear(direction, ToGlm(forward), 1e-4f);
    ExpectVectorNear(origin, ToGlm(m_Camera->GetPosition() + forward * 0.3f), 1e-4f);

    m_Camera->SetOrthographic(true);
    // A corner pixel, where a perspective ray would slant outwards. Orthographic rays are
    // parallel, so the direction is still forward.
    m_Camera->ScreenPointToRay(0.0f, 0.0f, origin, direction);
    ExpectVectorNear(direction, ToGlm(forward), 1e-6f);
}

TEST_F(CameraMatrixTest, ViewportPointsMapThroughTheScreenRectangle)
{
    m_Camera->SetNormalizedViewportRect(Rectf(0.5f, 0.0f, 0.5f, 1.0f));
    // The rectangle covers pixels 100 to 200 across: (150 - 100) / 100 = 0.5, and 25 / 100 = 0.25
    // upwards. The depth passes through unchanged.
    const Vector3f viewport = m_Camera->ScreenToViewportPoint(Vector3f(150.0f, 25.0f, 3.0f));
    EXPECT_FLOAT_EQ(viewport.x, 0.5f);
    EXPECT_FLOAT_EQ(viewport.y, 0.25f);
    EXPECT_FLOAT_EQ(viewport.z, 3.0f);
    const Vector3f world = m_Camera->ViewportToWorldPoint(Vector3f(0.5f, 0.5f, 4.0f));
    const Vector3f back = m_Camera->WorldToViewportPoint(world);
    EXPECT_NEAR(back.x, 0.5f, 1e-4f);
    EXPECT_NEAR(back.y, 0.5f, 1e-4f);
    EXPECT_NEAR(back.z, 4.0f, 1e-4f);
}

TEST_F(CameraMatrixTest, AnExplicitProjectionGivesItsOwnPlanes)
{
    // Another explicit matrix goes in first, so the planes read below must come from the latest
    // one.
    m_Camera->SetProjectionMatrix(Matrix4x4f());
    Matrix4x4f projection;
    const glm::mat4 reference = glm::perspective(45.0f * kDegrees, 1.25f, 2.0f, 500.0f);
    // glm indexes by column first and Get by row first, hence the swapped order.
    for (int column = 0; column < 4; ++column)
        for (int row = 0; row < 4; ++row)
            projection.Get(row, column) = reference[column][row];
    m_Camera->SetProjectionMatrix(projection);
    EXPECT_NEAR(m_Camera->GetProjectionNear(), 2.0f, 1e-4f);
    // The planes are worked back out of the matrix, where rounding weighs more on the far one, so
    // it gets the wider tolerance.
    EXPECT_NEAR(m_Camera->GetProjectionFar(), 500.0f, 0.05f);
    // An implicit projection answers the fields.
    m_Camera->ResetProjectionMatrix();
    // Compared exactly, since the field itself is returned and nothing is recalculated.
    EXPECT_EQ(m_Camera->GetProjectionNear(), 0.3f);
}

TEST_F(CameraMatrixTest, AnObliqueProjectionLeavesTheSkyboxProjectionUnchanged)
{
    // The argument replaces the near distance, 0.5 for 0.3, while angle, aspect and far stay as
    // they are.
    const Matrix4x4f implicitSky = m_Camera->GetSkyboxProjectionMatrix(0.5f);
    ExpectMatrixNear(implicitSky, glm::perspective(60.0f * kDegrees, 2.0f, 0.5f, 1000.0f), 1e-5f);

    Matrix4x4f plain;
    // Left -1, right 3, top 1, bottom -1 at near 0.3. Moving near to 0.6 doubles all four, which
    // gives the -2, 6, -2, 2 expected below; glm takes bottom before top.
    plain.SetFrustum(-1.0f, 3.0f, 1.0f, -1.0f, 0.3f, 1000.0f);
    m_Camera->SetProjectionMatrix(plain);
    const Matrix4x4f plainSky = m_Camera->GetSkyboxProjectionMatrix(0.6f);
    // The same off-centre frustum, scaled to the requested near distance.
    ExpectMatrixNear(plainSky, glm::frustum(-2.0f, 6.0f, -2.0f, 2.0f, 0.6f, 1000.0f), 1e-4f);

    Matrix4x4f oblique = plain;
    // Row 2 yields the depth, so this tilts the clipping planes and leaves x and y on screen
    // alone. The skybox projection must come out as it did for the plain matrix.
    oblique.Get(2, 0) = 0.25f;
    m_Camera->SetProjectionMatrix(oblique);
    ExpectMatrixNear(m_Camera->GetSkyboxProjectionMatrix(0.6f), glm::frustum(-2.0f, 6.0f, -2.0f, 2.0f, 0.6f, 1000.0f),
                     1e-4f);
}

TEST_F(CameraMatrixTest, MatrixStateRoundTripsAndMarksEverythingDirty)
{
    const CameraMatrixState saved = m_Camera->GetMatrixState();
    Matrix4x4f other;
    other.SetTranslate(Vector3f(5.0f, 0.0f, 0.0f));
    m_Camera->SetWorldToCameraMatrix(other);
    EXPECT_EQ(m_Camera->GetWorldToCameraMatrix().Get(0, 3), 5.0f);
    // Brings back the implicit view as well as the matrices. The clip matrix is checked too,
    // because it would be wrong if it were still the one built from the replaced view.
    m_Camera->SetMatrixState(saved);
    ExpectMatrixNear(m_Camera->GetWorldToCameraMatrix(), ReferenceView(), 1e-5f);
    ExpectMatrixNear(m_Camera->GetWorldToClipMatrix(), ReferenceClip(), 1e-4f);
}
