/*
 * Checks the data derived from a camera for shadow culling: the matrix and planes used to cull,
 * the shadow distance, the fitted sphere and the fade parameters computed from them. Each test
 * starts from a new camera, and the expected values are worked out by hand or rebuilt from the
 * camera's own settings. The last test checks that the camera's full culling path produces this
 * data as well.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Runtime/CameraRendering/CameraCulling.h"
#include "Runtime/CameraRendering/Tests/CameraTestSupport.h"
#include "Runtime/RendererScene/QualitySettings.h"
#include "Runtime/CameraRendering/ShadowCullSetup.h"
#include "Runtime/ObjectModel/ManagerContext.h"

namespace
{
// Without an installed QualitySettings manager the shadow distance falls back to the far clip, so
// a test that needs quality levels installs its own and removes it again.
class ShadowCullDataTest : public testing::Test
{
protected:
    void SetUp() override { camera = NewCamera("Shadows"); }
    void TearDown() override { DestroyTestObjects(); }
    Camera* camera = nullptr;
};

TEST_F(ShadowCullDataTest, PlanesAndDistancesOfAPlainCamera)
{
    camera->SetFar(200.0f);
    ShadowCullData data;
    SetupShadowCullData(*camera, camera->GetPosition(), nullptr, -1, nullptr, data);
    EXPECT_EQ(data.viewDir, Vector3f(0, 0, 1));
    // Without quality levels the shadow distance is the far clip and no sphere is fitted.
    EXPECT_FLOAT_EQ(data.shadowDistance, 200.0f);
    EXPECT_FALSE(data.useSphereCulling);
    EXPECT_FLOAT_EQ(data.shadowCullRadius, 1e15f);
    EXPECT_FLOAT_EQ(data.farFraction, 1.0f);
    EXPECT_FLOAT_EQ(data.viewWidth, 200.0f);
    EXPECT_FLOAT_EQ(data.viewHeight, 100.0f);
    // Near plane 0.3 ahead facing forward, far planes facing back.
    EXPECT_EQ(data.cameraPlanes[4].m_Normal, Vector3f(0, 0, 1));
    EXPECT_FLOAT_EQ(data.cameraPlanes[4].m_Distance, -0.3f);
    // A point z is inside where -z + 200 >= 0, so the distance is positive although the plane lies
    // ahead of the camera.
    EXPECT_EQ(data.cameraPlanes[5].m_Normal, Vector3f(0, 0, -1));
    EXPECT_FLOAT_EQ(data.cameraPlanes[5].m_Distance, 200.0f);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(data.cullingWorldToClip[i], camera->GetWorldToClipMatrix()[i]) << i;
}

TEST_F(ShadowCullDataTest, ObliqueProjectionIsReplacedByTheStandardOne)
{
    Matrix4x4f oblique = camera->GetProjectionMatrix();
    oblique.Get(2, 0) = 0.5f;  // a tilted near plane: the far corners no longer extend the near ones
    camera->SetProjectionMatrix(oblique);
    ShadowCullData data;
    SetupShadowCullData(*camera, camera->GetPosition(), nullptr, -1, nullptr, data);
    // The replacement is rebuilt from field of view, aspect, near and far, so nothing of the
    // custom matrix may survive in the culling matrix, while cameraWorldToClip keeps the tilt.
    Matrix4x4f expected;
    expected.SetPerspective(camera->GetFieldOfView(), camera->GetAspect(), camera->GetNear(), camera->GetFar());
    expected *= camera->GetWorldToCameraMatrix();
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(data.cullingWorldToClip[i], expected[i], 1e-5f) << i;
    EXPECT_NE(data.cameraWorldToClip.Get(2, 0), data.cullingWorldToClip.Get(2, 0));
}

TEST_F(ShadowCullDataTest, SphereOffsetAndFadeParameters)
{
    EXPECT_NEAR(GetShadowSphereOffset(*camera, 60.0f), 0.4f * (1.0f - 60.0f / 180.0f), 1e-6f);
    // 1 - 200/180 is negative and is clamped to 0. At -180 the factor would be 2 and is clamped to
    // 1, which gives the full 0.4.
    EXPECT_EQ(GetShadowSphereOffset(*camera, 200.0f), 0.0f);
    EXPECT_NEAR(GetShadowSphereOffset(*camera, -180.0f), 0.4f, 1e-6f);  // clamped above 1
    camera->SetOrthographic(true);
    EXPECT_EQ(GetShadowSphereOffset(*camera, 60.0f), 0.4f);

    camera->SetFar(100.0f);
    // The fade starts at radius - 0.2 x distance = 8 and ends at the radius 10.
    const Vector4f fade = CalculateShadowFadeParams(*camera, 0.75f, 10.0f, 10.0f);
    // x is 1 - 0.75, y is far / distance = 100 / 10, z is 1 / (0.2 x 10) and w is -8 / 2. So d x z
    // + w runs from 0 at distance 8 to 1 at distance 10.
    EXPECT_FLOAT_EQ(fade.x, 0.25f);
    EXPECT_FLOAT_EQ(fade.y, 10.0f);
    EXPECT_FLOAT_EQ(fade.z, 0.5f);
    EXPECT_FLOAT_EQ(fade.w, -4.0f);
    // With radius 0 there is no range to fade over: z = 0 and w = 1 give 1 at every distance.
    const Vector4f none = CalculateShadowFadeParams(*camera, 1.0f, 10.0f, 0.0f);
    EXPECT_TRUE(std::isinf(none.y));
    EXPECT_EQ(none.z, 0.0f);
    EXPECT_EQ(none.w, 1.0f);
}

TEST_F(ShadowCullDataTest, TheFadeFollowsTheStableFitSphereOrTheCameraPosition)
{
    auto* quality =
        static_cast<QualitySettings*>(Object::Produce(QualitySettings::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    quality->Reset();
    SetManagerInContext(kQualitySettings, quality);
    // Taken by reference, since the loop below switches the projection on the installed level
    // itself.
    QualitySetting& level = quality->GetLevelsForEditing()[size_t(quality->GetCurrentIndex())];
    level.shadowDistance = 50.0f;
    CameraTransformOf(*camera).SetPosition(Vector3f(1, 2, 3));
    camera->SetFieldOfView(60.0f);
    camera->SetFar(1000.0f);

    // Field of view 60: the sphere sits 0.4 x (1 - 60/180) = 4/15 of the distance ahead, with
    // radius 11/15 of it; the fade then starts 0.2 x distance = 10 inside the radius.
    const struct
    {
        int32_t projection;
        Vector3f center;
        float type;
        float radius;
        float fadeW;  // -(radius - 10) / 10
    } cases[] = {
        {1, Vector3f(1, 2, 3 + 50.0f * 4.0f / 15.0f), 1.0f, 50.0f * 11.0f / 15.0f, -(50.0f * 11.0f / 15.0f - 10.0f) / 10.0f},
        {0, Vector3f(1, 2, 3), 0.0f, 50.0f, -4.0f},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.projection);
        level.shadowProjection = c.projection;
        Vector4f centerAndType;
        float distance = 0.0f;
        float radius = 0.0f;
        GetShadowFadeCenterAndType(*camera, centerAndType, distance, radius);
        EXPECT_NEAR(centerAndType.x, c.center.x, 1e-4f);
        EXPECT_NEAR(centerAndType.y, c.center.y, 1e-4f);
        EXPECT_NEAR(centerAndType.z, c.center.z, 1e-4f);
        EXPECT_EQ(centerAndType.w, c.type);
        EXPECT_FLOAT_EQ(distance, 50.0f);
        EXPECT_NEAR(radius, c.radius, 1e-4f);

        const Vector4f fade = CalculateShadowFadeParams(*camera, 0.6f, distance, radius);
        EXPECT_NEAR(fade.x, 0.4f, 1e-6f);
        EXPECT_FLOAT_EQ(fade.y, 20.0f);  // far clip / distance
        EXPECT_NEAR(fade.z, 0.1f, 1e-5f);
        EXPECT_NEAR(fade.w, c.fadeW, 1e-4f);
    }
    // Taken out of the context before it is deleted, so the context does not keep a dangling
    // pointer. The checks above are EXPECTs, so a failing one still reaches this cleanup.
    SetManagerInContext(kQualitySettings, nullptr);
    DeleteObject(quality);
}

TEST_F(ShadowCullDataTest, CullingWithLightsMakesTheData)
{
    CullResults results;
    camera->CullForRenderManager(results);
    ASSERT_TRUE(results.isValid);
    ASSERT_NE(results.shadowCullData, nullptr);
    EXPECT_EQ(results.shadowCullData->camera, camera);
    // The data points into the same results object, so it is usable only while results lives.
    EXPECT_EQ(results.shadowCullData->sceneCullingParameters, &results.sceneCullingParameters);
}
}  // namespace
