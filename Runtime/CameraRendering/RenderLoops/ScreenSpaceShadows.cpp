/*
 * Resolves a directional light's shadow map into a screen-sized temporary texture by drawing one
 * full-screen quad with a hidden shader. The receiver keywords and the shadow map texture are set
 * before the pass is applied, because applying it reads both. Each quad corner carries its
 * far-plane ray in the normal. The material is made on demand and remembered by instance ID
 * between calls.
 */
#include "Runtime/CameraRendering/RenderLoops/ScreenSpaceShadows.h"

#include "Runtime/CameraRendering/Camera.h"
#include "Runtime/CameraRendering/GraphicsBlit.h"
#include "Runtime/GraphicsDevice/CurrentGfxDevice.h"
#include "Runtime/GraphicsDevice/GfxDevice.h"
#include "Runtime/Lighting/LightSetup.h"
#include "Runtime/Lighting/SharedLightData.h"
#include "Runtime/Lighting/Shadows/ShadowAvailability.h"
#include "Runtime/RendererScene/ScreenSpaceMatrices.h"
#include "Runtime/ShaderProperties/FastPropertyName.h"
#include "Runtime/ShaderProperties/GraphicsCaps.h"
#include "Runtime/ShaderProperties/PassGlobals.h"
#include "Runtime/ShadersMaterials/ShaderAssets/Material.h"
#include "Runtime/ShadersMaterials/ShaderAssets/Shader.h"
#include "Runtime/ShadersMaterials/Tessarine/RuntimeShader.h"
#include "Runtime/ShadersMaterials/Tessarine/ShaderTagID.h"
#include "Runtime/ShadersMaterials/Tessarine/SubShader.h"
#include "Runtime/TexturesImages/RenderTexture.h"
#include "Runtime/TexturesImages/TemporaryRenderTexture.h"

namespace
{
constexpr int32_t kCollectMaterialFlags = 61;
constexpr int32_t kSoftShadowType = 2;
constexpr int32_t kScreenShadowFormat = 0;
int32_t gCollectMaterialID = 0;

// Sub-shader 0, or the soft filtering one for soft shadows where the device can run it.
int32_t CollectSubShader(const Shader& shader, int32_t shadowType)
{
    // The soft variant needs all three conditions: the soft type, soft shadows enabled and shader
    // level 30 or more. A hard-shadow request therefore never looks the tags up.
    if (shadowType != kSoftShadowType || !AreSoftShadowsEnabled() || GetGraphicsCaps().shaderLevel < 30)
        return 0;
    static const int32_t filterTag = GetShaderTagID("ShadowmapFilter");
    static const int32_t pcf5x5 = GetShaderTagID("PCF_5x5");
    const int32_t found = shader.GetSubShaderWithTagValue(filterTag, pcf5x5);
    // A failed search and a match at index 0 both end at sub-shader 0.
    return found > 0 ? found : 0;
}

// The far-plane corner of the viewport point (u, v) in view space, z growing away from the eye.
Vector3f FarPlaneRay(const Camera& camera, float u, float v)
{
    Matrix4x4f clipToView;
    InvertMatrix4x4Full(camera.GetProjectionMatrix(), clipToView);
    // Viewport 0..1 maps to clip -1..1, so u = 0.5 gives x = 0; z = 1 selects the far plane.
    const Vector3f clip(u * 2.0f - 1.0f, v * 2.0f - 1.0f, 1.0f);
    // MultiplyPoint3 leaves out the perspective divide, so w is built here from the matrix's
    // fourth row. For a usual perspective projection with the far plane at 100, w is 0.01 and z is
    // -1 before the divide; that gives -100, which the sign change turns into 100.
    const float w = clipToView.Get(3, 0) * clip.x + clipToView.Get(3, 1) * clip.y + clipToView.Get(3, 2) * clip.z +
                    clipToView.Get(3, 3);
    Vector3f corner = clipToView.MultiplyPoint3(clip) / w;
    corner.z = -corner.z;
    return corner;
}

void DrawCollectQuad(GfxDevice& device, const Camera& camera, const VertexInputBindings* bindings)
{
    static const float kCorners[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    device.ImmediateBegin(kPrimitiveQuads, bindings);
    for (const auto& corner : kCorners)
    {
        const Vector3f ray = FarPlaneRay(camera, corner[0], corner[1]);
        // Texture coordinate and normal are set before the vertex, because in immediate mode a
        // vertex takes the attributes current at that moment. Positions run from 0 to 1 to fit the
        // orthographic matrix loaded by the caller.
        device.ImmediateTexCoordAll(corner[0], corner[1], 0.0f);
        device.ImmediateNormal(ray.x, ray.y, ray.z);
        device.ImmediateVertex(corner[0], corner[1], 0.1f);
    }
    device.ImmediateEnd();
}
}  // namespace

Material* GetCollectShadowsMaterial()
{
    // The ID is resolved on every call, so a material destroyed in the meantime is simply made
    // again instead of leaving a dangling pointer.
    if (Material* material = PPtr<Material>(gCollectMaterialID).Dereference())
        return material;
    Shader* shader = FindBuiltinHiddenShader("Hidden/Internal-PrePassCollectShadows");
    if (shader == nullptr)
        return nullptr;
    Material* material = Material::CreateMaterial(shader, kCollectMaterialFlags);
    gCollectMaterialID = material != nullptr ? material->GetInstanceID() : 0;
    return material;
}

Material* GetCollectShadowsMaterialIfMade() { return PPtr<Material>(gCollectMaterialID).Dereference(); }

RenderTexture* CollectScreenSpaceShadows(Camera& camera, RenderTexture& shadowMap, int32_t shadowType,
                                         PassGlobals& passContext)
{
    GfxDevice* device = PeekGfxDevice();
    Material* material = GetCollectShadowsMaterial();
    // These keywords must be in the context before the pass is applied below, since they take part
    // in choosing the shader variant.
    SetShadowKeywords(passContext, kLightDirectional, shadowType, false, false);
    RenderBufferManager& pool = GetRenderBufferManager();
    RenderTexture* screen = pool.GetTempBuffer(-1, -1, kDepthFormatNone, kScreenShadowFormat, 0,
                                               RenderBufferManager::kReadWriteLinear, 1);
    if (screen != nullptr)
        screen->SetName("Screenspace ShadowMap");
    RenderTexture::SetActive(screen, 0, -1, 0);
    if (device != nullptr && material != nullptr && material->GetShader() != nullptr)
    {
        device->Clear(kGfxClearColor, ColorRGBAf{1.0f, 0.0f, 1.0f, 0.0f}, 1.0f, 0);
        LoadFullScreenOrthoMatrix(0, *device);
        static const FastPropertyName shadowMapName("_ShadowMapTexture");
        RenderTexture::SetTextureOnMaterial(&shadowMap, shadowMapName, *material);
        Shader& shader = *material->GetShader();
        const Tessarine::RuntimeShader* runtime = shader.GetRuntimeShader();
        const int32_t subShader = CollectSubShader(shader, shadowType);
        // The sub-shader index and its pass count are checked first because pass 0 is fetched
        // directly afterwards.
        if (runtime != nullptr && subShader < runtime->GetSubShaderCount() &&
            runtime->GetSubShader(subShader)->GetPassCount() > 0)
        {
            Tessarine::Pass& pass = *runtime->GetSubShader(subShader)->GetPass(0);
            const VertexInputBindings* bindings = material->SetPassWithShader(pass, passContext, &shader, 0);
            if (bindings != nullptr)
                DrawCollectQuad(*device, camera, bindings);
        }
    }
    // This runs whether or not a quad was drawn, so the map goes back to the pool on every path
    // and the caller must not use it again. It comes after the draw that samples the map.
    pool.ReleaseTempBuffer(&shadowMap);
    SetShadowKeywords(passContext, kLightDirectional, shadowType, true, true);
    return screen;
}
