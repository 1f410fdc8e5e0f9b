/*
 * Renders reflection probes with one hidden camera that is shared by cube and planar probes and
 * made when first needed. InstallReflectionProbeRendering hands the render, convolve, blend and
 * destroy functions to the probe code as function pointers and hooks the probe update into the
 * render manager. A render fetches the camera, places it, swaps in the probe's shadow distance,
 * copies the probe's settings and draws. Since the camera carries its state from one probe to the
 * next, each render has to set whatever the other kind may have changed.
 */
#include "Runtime/CameraRendering/ReflectionProbeRendering.h"

#include <algorithm>

#include "Runtime/CameraRendering/Camera.h"
#include "Runtime/CameraRendering/CubemapUtilities.h"
#include "Runtime/CameraRendering/RenderManager.h"
#include "Runtime/CoreServices/Math/LookRotation.h"
#include "Runtime/Lighting/ReflectionProbes.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/PPtr.h"
#include "Runtime/RendererScene/QualitySettings.h"
#include "Runtime/SceneGraph/AddComponent.h"
#include "Runtime/SceneGraph/DestroyObject.h"
#include "Runtime/SceneGraph/Transform.h"
#include "Runtime/TexturesImages/RenderTexture.h"

namespace
{
constexpr uint32_t kProbeCameraHideFlags = 61;
// One bit for each of the six cube faces: 1 + 2 + 4 + 8 + 16 + 32.
constexpr int32_t kAllFaces = 63;
// Standalone render flags: leave the device state to the caller.
constexpr uint32_t kRenderStandaloneKeepState = 2;

// An instance ID rather than a pointer: if the camera is destroyed elsewhere, the lookup gives
// null and GetReflectionProbeCamera makes a new one. 0 means there is none.
int32_t gProbeCameraID = 0;

Transform* CameraTransform(Camera& camera)
{
    GameObject* gameObject = camera.GetGameObject();
    return gameObject != nullptr ? static_cast<Transform*>(gameObject->GetTransform()) : nullptr;
}

// The probe's shadow distance while it renders, the quality level's again after.
class ProbeShadowDistance
{
public:
    // The quality settings are looked up once and kept, so the destructor restores the same object
    // it changed. Without quality settings both ends do nothing.
    explicit ProbeShadowDistance(float distance) : m_Quality(FindQualitySettings())
    {
        if (m_Quality == nullptr)
            return;
        m_Saved = m_Quality->GetShadowDistance();
        m_Quality->SetShadowDistance(distance);
    }
    ~ProbeShadowDistance()
    {
        if (m_Quality != nullptr)
            m_Quality->SetShadowDistance(m_Saved);
    }
    // A copy would write the saved distance back a second time, perhaps in the middle of another
    // render.
    ProbeShadowDistance(const ProbeShadowDistance&) = delete;
    ProbeShadowDistance& operator=(const ProbeShadowDistance&) = delete;

private:
    QualitySettings* m_Quality;
    float m_Saved = 0.0f;
};

ColorRGBA ToEightBits(const ColorRGBA& color)
{
    // Clamps, then rounds to the nearest of 256 steps: 0.5 becomes 128 / 255, about 0.502, and 1.7
    // becomes 1. Alpha is not taken from the input but set to 1.
    auto quantise = [](float value) { return float(int(std::clamp(value, 0.0f, 1.0f) * 255.0f + 0.5f)) / 255.0f; };
    return ColorRGBA(quantise(color.r), quantise(color.g), quantise(color.b), 1.0f);
}

void SetProbeCameraSettings(Camera& camera, const ReflectionProbe& probe, bool occlusionCulling)
{
    camera.SetOcclusionCulling(occlusionCulling);
    camera.SetBackgroundColor(ToEightBits(probe.backgroundColor));
    camera.SetNear(probe.nearClip);
    camera.SetFar(probe.farClip);
    camera.SetClearFlags(probe.clearFlags);
    camera.SetCullingMask(probe.cullingMask);
}

int32_t ConvolveCube(RenderTexture* source, RenderTexture* destination, uint32_t flags, uint32_t faceMask,
                     int32_t firstMip, int32_t lastMip, bool finish)
{
    return CubemapConvolve(source, destination, flags, faceMask, firstMip, lastMip, finish);
}

bool BlendCube(RenderTexture* a, RenderTexture* b, RenderTexture& destination, float blend)
{
    return CubemapBlend(a, b, destination, blend);
}

void UpdateReflectionProbes()
{
    if (ReflectionProbes* probes = GetReflectionProbes())
        probes->Update();
}
}  // namespace

Camera* GetReflectionProbeCamera()
{
    if (Camera* camera = PPtr<Camera>(gProbeCameraID).Dereference())
        return camera;
    GameObject* gameObject = CreateGameObjectWithTransform("Reflection Probes Camera");
    if (gameObject == nullptr)
        return nullptr;
    gameObject->SetHideFlags(kProbeCameraHideFlags);
    auto* camera = static_cast<Camera*>(ProduceComponent(*gameObject, Camera::kClassID, nullptr));
    if (camera == nullptr)
    {
        // Without this the game object would stay behind with no camera, and another would be
        // added on each later call, because the ID is stored only on success.
        DestroyObjectImmediate(gameObject, true);
        return nullptr;
    }
    camera->SetHideFlags(kProbeCameraHideFlags);
    // It renders only when a probe asks.
    camera->SetEnabled(false);
    gProbeCameraID = camera->GetInstanceID();
    return camera;
}

void DestroyReflectionProbeCamera()
{
    if (Camera* camera = PPtr<Camera>(gProbeCameraID).Dereference())
        if (GameObject* gameObject = camera->GetGameObject())
            DestroyObjectImmediate(gameObject, true);
    gProbeCameraID = 0;
}

void RenderCubeProbe(ReflectionProbe& probe, RenderTexture& cubemap, int32_t faceMask, bool occlusionCulling)
{
    Camera* camera = GetReflectionProbeCamera();
    Transform* transform = camera != nullptr ? CameraTransform(*camera) : nullptr;
    if (transform == nullptr)
        return;
    // The second argument is true only when all six faces are about to be redrawn. With a partial
    // mask such as 1, the other five faces may hold results that are still needed.
    RenderTexture::DiscardContents(&cubemap, faceMask == kAllFaces, true);
    transform->SetRotation(Quaternionf(0.0f, 0.0f, 0.0f, 1.0f));
    transform->SetPosition(probe.GetPosition());
    // RenderPlanarProbe leaves the shared camera orthographic, so this has to be undone before a
    // cube render.
    camera->SetOrthographic(false);
    // Must stay in scope until RenderToCubemap has returned, as its destructor puts the old shadow
    // distance back.
    ProbeShadowDistance shadows(probe.shadowDistance);
    SetProbeCameraSettings(*camera, probe, occlusionCulling);
    camera->SetAspect(1.0f);
    camera->RenderToCubemap(&cubemap, faceMask);
}

void RenderPlanarProbe(ReflectionProbe& probe, RenderTexture& texture, bool occlusionCulling)
{
    Camera* camera = GetReflectionProbeCamera();
    Transform* transform = camera != nullptr ? CameraTransform(*camera) : nullptr;
    if (transform == nullptr || probe.transform == nullptr)
        return;
    const Matrix4x4f world = probe.transform->GetLocalToWorldMatrixNoScale();
    const Vector3f scale = probe.transform->GetWorldScale();
    const Vector3f normal = world.GetAxis(2);
    // The camera moves nearClip along the probe's z axis and looks back, which puts its near plane
    // on the probe's own position. With the probe at the origin, normal (0, 0, 1) and nearClip
    // 0.3, it stands at z = 0.3 and starts to see at z = 0.
    transform->SetPosition(world.GetPosition() + normal * probe.nearClip);
    Quaternionf rotation(0.0f, 0.0f, 0.0f, 1.0f);
    LookRotation(normal * -1.0f, world.GetAxis(1) * -1.0f, rotation);
    transform->SetRotation(rotation);
    ProbeShadowDistance shadows(probe.shadowDistance);
    SetProbeCameraSettings(*camera, probe, occlusionCulling);
    camera->SetNormalizedViewportRect(Rectf(0.0f, 0.0f, 1.0f, 1.0f));
    camera->SetOrthographic(true);
    // The lower bound keeps the division below away from a zero or negative scale. A scale of x =
    // 4 and y = 2 gives size 2 and aspect 2.
    const float size = std::max(scale.y, 0.01f);
    camera->SetOrthographicSize(size);
    camera->SetAspect(std::max(scale.x, 0.01f) / size);
    camera->SetTargetTexture(&texture);
    camera->RenderStandalone(kRenderStandaloneKeepState, nullptr, std::string());
    // The camera outlives this call, so it must not keep pointing at a texture that belongs to the
    // caller.
    camera->SetTargetTexture(nullptr);
}

void InstallReflectionProbeRendering()
{
    ReflectionProbeRenderSeam seam;
    seam.renderCubeProbe = &RenderCubeProbe;
    seam.renderPlanarProbe = &RenderPlanarProbe;
    seam.convolve = &ConvolveCube;
    seam.blend = &BlendCube;
    seam.destroyProbeCamera = &DestroyReflectionProbeCamera;
    SetReflectionProbeRenderSeam(seam);
    // The hooks are read, changed and set again so that those installed by others survive; the
    // seam above is built afresh and replaces the former one as a whole.
    RenderManagerHooks hooks = GetRenderManagerHooks();
    hooks.updateReflectionProbes = &UpdateReflectionProbes;
    SetRenderManagerHooks(hooks);
}
