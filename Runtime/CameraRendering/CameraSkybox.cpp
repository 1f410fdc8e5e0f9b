/*
 * Supplies the sky part of camera rendering through callbacks. InstallCameraSkyboxSeam stores
 * three function pointers in the shared seam: two look up a material and one draws with it. The
 * scene lookup can return null while the draw callback takes a reference, so a caller must have
 * found a material before it draws.
 */
#include "Runtime/CameraRendering/CameraSkybox.h"

#include "Runtime/CameraRendering/Camera.h"
#include "Runtime/CameraRendering/CameraSeams.h"
#include "Runtime/Lighting/RenderSettings.h"
#include "Runtime/Lighting/Skybox.h"
#include "Runtime/ShadersMaterials/ShaderAssets/Material.h"

namespace
{
constexpr float kSkyboxNearFraction = 0.01f;

Material* CameraSkyboxMaterial(Camera& camera)
{
    return FindEnabledSkyboxMaterial(camera.GetGameObject());
}

Material* SceneSkyboxMaterial()
{
    RenderSettings* settings = FindRenderSettings();
    if (settings == nullptr)
        return nullptr;
    // An object of another type casts to null and so counts as no scene sky.
    return dynamic_cast<Material*>(settings->m_SkyboxMaterial.Dereference());
}
}  // namespace

SkyboxView MakeSkyboxView(const Camera& camera)
{
    SkyboxView view;
    view.position = camera.GetPosition();
    view.nearClip = camera.GetNear();
    view.farClip = camera.GetFar();
    view.orthographic = camera.GetOrthographic();
    // The matrix is filled in for perspective cameras alone, so check orthographic before using
    // it.
    if (!view.orthographic)
        view.perspective = camera.GetSkyboxProjectionMatrix(view.nearClip * kSkyboxNearFraction);
    return view;
}

void DrawCameraSkybox(Camera& camera, Material& material)
{
    DrawSkybox(&material, MakeSkyboxView(camera));
}

void InstallCameraSkyboxSeam()
{
    CameraRenderingSeam& seam = GetCameraRenderingSeam();
    seam.cameraSkyboxMaterial = &CameraSkyboxMaterial;
    seam.sceneSkyboxMaterial = &SceneSkyboxMaterial;
    seam.drawSkybox = &DrawCameraSkybox;
}
