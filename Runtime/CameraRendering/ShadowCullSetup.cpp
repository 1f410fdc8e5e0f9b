/*
 * Turns a camera's matrices, clip distances and quality settings into the data used for shadow
 * culling and for fading shadows out. SetupShadowCullData gathers the camera state, rebuilds the
 * projection when the camera's own is not a plain perspective frustum, and then derives the planes
 * and the sphere from it. Culling and fading share CalculateShadowCullSphere, so both work from
 * the same centre and radius. That function leaves its outputs alone when no sphere applies, so
 * callers must fill in fallback values first.
 */
#include "Runtime/CameraRendering/ShadowCullSetup.h"

#include <algorithm>
#include <cmath>

#include "Runtime/CameraRendering/Camera.h"
#include "Runtime/CameraRendering/RenderManager.h"
#include "Runtime/RendererScene/CullingFunctions.h"
#include "Runtime/CoreServices/Math/FrustumGeometry.h"
#include "Runtime/RendererScene/QualitySettings.h"

namespace
{
const QualitySetting* CurrentQuality()
{
    // An empty level list counts as having no settings, so GetCurrent is not called without a
    // level to return.
    const QualitySettings* quality = FindQualitySettings();
    return quality != nullptr && !quality->GetLevels().empty() ? &quality->GetCurrent() : nullptr;
}

// The camera looks down its local -z, hence the negative scale. A collapsed axis gives a zero
// vector instead of a division by almost zero, and the sphere centre then stays at the eye.
Vector3f ForwardOf(const Camera& camera)
{
    const Vector3f z = camera.GetCameraToWorldMatrix().GetAxis(2);
    const float length = Magnitude(z);
    return length > 1e-5f ? z * (-1.0f / length) : Vector3f(0.0f, 0.0f, 0.0f);
}

// Whether every far corner lies where the eye's rays through the near corners reach at the far
// distance: otherwise the projection is oblique or otherwise skewed.
bool IsPlainFrustum(const Matrix4x4f& clipToWorld, const Vector3f& eye, float projectionNear, float projectionFar)
{
    // Corners 0 to 3 are near and 4 to 7 are the far ones on the same edges. With near 0.3 and far
    // 30 the scale is 100, so a near corner 0.1 off the axis must have its far corner 10 off it.
    // The squared limit of 0.01 allows an error of 10% of the edge's length. Parallel orthographic
    // edges do not spread like this, and a near distance of 0 puts the expected corner at the eye,
    // so both normally fail.
    Vector3f corners[8];
    GetFrustumCornersFromMatrix(clipToWorld, corners);
    const float scale = projectionNear != 0.0f ? projectionFar / projectionNear : 0.0f;
    for (int i = 0; i < 4; ++i)
    {
        const Vector3f& n = corners[i];
        const Vector3f& f = corners[i + 4];
        const Vector3f expected = eye + (n - eye) * scale;
        if (SqrMagnitude(f - expected) > 0.01f * SqrMagnitude(f - n))
            return false;
    }
    return true;
}
}  // namespace

// The offset shrinks as the view widens: 60 degrees gives 0.4 * (1 - 60 / 180), about 0.267. The
// result stays within 0 to 0.4.
float GetShadowSphereOffset(const Camera& camera, float fieldOfView)
{
    if (camera.GetOrthographic())
        return 0.4f;
    const float t = 1.0f - fieldOfView / 180.0f;
    if (t < 0.0f)
        return 0.0f;
    if (t > 1.0f)
        return 0.4f;
    return 0.4f * t;
}

// Centre offset and radius add up to the shadow distance, so the sphere ends exactly there along
// the view. At 60 degrees and distance 100 the centre is 26.7 ahead and the radius is 73.3.
bool CalculateShadowCullSphere(const Camera& camera, Vector3f& center, float& radius)
{
    const QualitySetting* quality = CurrentQuality();
    if (quality == nullptr || quality->shadowProjection != 1)
        return false;
    const float distance = camera.GetShadowDistance();
    const float s = GetShadowSphereOffset(camera, camera.GetFieldOfView());
    center = camera.GetPosition() + ForwardOf(camera) * (s * distance);
    radius = (1.0f - s) * distance;
    return true;
}

void SetupShadowCullData(const Camera& camera, const Vector3f& eyePosition, Shader* replacementShader,
                         int32_t replacementTag, const SceneCullingParameters* parameters, ShadowCullData& out)
{
    out.camera = &camera;
    out.cameraWorldToClip = camera.GetWorldToClipMatrix();
    InvertMatrix4x4Full(out.cameraWorldToClip, out.clipToWorld);
    out.eyePosition = eyePosition;
    out.viewDir = ForwardOf(camera);

    out.shadowDistance = camera.GetShadowDistance();
    out.projectionNear = camera.GetProjectionNear();
    out.projectionFar = camera.GetProjectionFar();
    out.farFraction = out.projectionFar != 0.0f ? out.shadowDistance / out.projectionFar : 0.0f;
    const Rectf viewport = camera.GetScreenViewportRect();
    out.viewWidth = viewport.width;
    out.viewHeight = viewport.height;

    // cameraWorldToClip keeps the camera's real matrix. After a rebuild, cullingWorldToClip and
    // clipToWorld describe the replacement frustum, so clipToWorld is then no longer the inverse
    // of cameraWorldToClip.
    out.cullingWorldToClip = out.cameraWorldToClip;
    if (!IsPlainFrustum(out.clipToWorld, eyePosition, out.projectionNear, out.projectionFar))
    {
        Matrix4x4f projection;
        if (camera.GetOrthographic())
        {
            const float height = camera.GetOrthographicSize();
            const float width = height * camera.GetAspect();
            projection.SetOrtho(-width, width, -height, height, camera.GetNear(), camera.GetFar());
        }
        else
        {
            projection.SetPerspective(camera.GetFieldOfView(), camera.GetAspect(), camera.GetNear(), camera.GetFar());
        }
        out.cullingWorldToClip = projection;
        out.cullingWorldToClip *= camera.GetWorldToCameraMatrix();
        InvertMatrix4x4Full(out.cullingWorldToClip, out.clipToWorld);
    }

    Plane planes[6];
    ExtractClipPlanes(out.cullingWorldToClip, planes);
    const Vector3f& f = out.viewDir;
    const float along = Dot(f, eyePosition);
    // The near plane is rebuilt from the view direction: with the eye at 5 along it and near 0.3,
    // points beyond 5.3 are on the positive side. Both plane sets start as copies and differ in
    // the far plane alone, which must therefore be written after the loop.
    planes[kPlaneNear] = Plane(f, -(along + camera.GetNear()));
    for (int i = 0; i < 6; ++i)
        out.cameraPlanes[i] = out.shadowCullPlanes[i] = planes[i];
    out.cameraPlanes[kPlaneFar] = Plane(-f, along + camera.GetFar());
    out.shadowCullPlanes[kPlaneFar] = Plane(-f, along + out.shadowDistance);

    // These values survive when no sphere applies. The radius is large enough to exclude nothing
    // in practice, and its square, 1e30, still fits in a float.
    out.shadowCullCenter = Vector3f(0.0f, 0.0f, 0.0f);
    out.shadowCullRadius = 1e15f;
    out.useSphereCulling = CalculateShadowCullSphere(camera, out.shadowCullCenter, out.shadowCullRadius);
    out.shadowCullSquaredRadius = out.shadowCullRadius * out.shadowCullRadius;

    const float* distances = camera.GetLayerCullDistances();
    for (int i = 0; i < 32; ++i)
        out.layerCullDistances[i] = distances[i];
    out.layerCullSpherical = camera.GetLayerCullSpherical();
    out.replacementShader = replacementShader;
    out.replacementTag = replacementTag;
    out.sceneCullingParameters = parameters;
}

void GetShadowFadeCenterAndType(const Camera& camera, Vector4f& centerAndType, float& distance, float& radius)
{
    // The camera's position and the full shadow distance stand in when there is no sphere.
    distance = radius = camera.GetShadowDistance();
    Vector3f center = camera.GetPosition();
    const bool sphere = CalculateShadowCullSphere(camera, center, radius);
    centerAndType = Vector4f(center.x, center.y, center.z, sphere ? 1.0f : 0.0f);
}

Vector4f CalculateShadowFadeParams(const Camera& camera, float strength, float distance, float radius)
{
    if (radius > 0.0f)
    {
        // The fade covers the last fifth of the distance. For distance 100 and radius 73.3 it
        // starts at 53.3 with k = 0.05, so d * k - start * k runs from 0 at 53.3 to 1 at 73.3.
        const float start = radius - 0.2f * distance;
        const float k = 1.0f / (radius - start);
        return Vector4f(1.0f - strength, camera.GetFar() / distance, k, -start * k);
    }
    // Without a positive radius, slope 0 and offset 1 hold the fade term at 1 for every distance.
    return Vector4f(1.0f - strength, INFINITY, 0.0f, 1.0f);
}

ShadowCameraParameters MakeShadowCameraParameters(const Camera& camera)
{
    ShadowCameraParameters parameters;
    parameters.orthographic = camera.GetOrthographic();
    parameters.nearClip = camera.GetNear();
    parameters.farClip = camera.GetFar();
    parameters.fieldOfView = camera.GetFieldOfView();
    parameters.aspect = camera.GetAspect();
    parameters.cameraToWorld = camera.GetCameraToWorldMatrix();
    parameters.sphereOffset = GetShadowSphereOffset(camera, camera.GetFieldOfView());
    RenderManager* manager = TryGetRenderManager();
    // This is the manager's current camera, which need not be the one passed in; it is null when
    // there is no manager.
    parameters.renderingCamera = manager != nullptr ? manager->GetCurrentCamera() : nullptr;
    return parameters;
}
