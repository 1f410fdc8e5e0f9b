/*
 * Turns a light buffer into the final image of the camera and keeps the materials the deferred
 * paths draw with. Each material getter goes through one helper that resolves a stored instance
 * ID, lets the graphics settings prepare the material, stores the ID again and rejects a material
 * whose shader is not the one the setting names. The final pass takes the shading material from
 * its caller, clears colour, publishes the light buffer and blits between two camera events. The
 * stored IDs last until the destroy function resets them.
 */
#include "Runtime/CameraRendering/RenderLoops/DeferredFinalPass.h"

#include "Runtime/CameraRendering/Camera.h"
#include "Runtime/CameraRendering/CommandBufferLists.h"
#include "Runtime/CameraRendering/GraphicsBlit.h"
#include "Runtime/CameraRendering/RenderLoops/RenderLoopContext.h"
#include "Runtime/GraphicsDevice/CurrentGfxDevice.h"
#include "Runtime/GraphicsDevice/GfxDevice.h"
#include "Runtime/RendererScene/GraphicsSettings.h"
#include "Runtime/SceneGraph/DestroyObject.h"
#include "Runtime/ShaderProperties/FastPropertyName.h"
#include "Runtime/ShaderProperties/PassGlobals.h"
#include "Runtime/ShadersMaterials/ShaderAssets/Material.h"
#include "Runtime/ShadersMaterials/ShaderAssets/OrvexPropertySheet.h"
#include "Runtime/ShadersMaterials/ShaderAssets/Shader.h"
#include "Runtime/TexturesImages/BuiltinTextures.h"
#include "Runtime/TexturesImages/RenderTexture.h"
#include "Runtime/TexturesImages/Texture2D.h"

namespace
{
constexpr int kCameraEventBeforeFinalPass = 8;
constexpr int kCameraEventAfterFinalPass = 9;
// Two passes are required because the resolve draws with pass index 1, which a shader of one pass
// does not have.
constexpr int kDeferredShadingMinimumPasses = 2;
constexpr int32_t kDeferredResolvePass = 1;
int32_t gDeferredShadingMaterialID = 0;

const Texture* LightBufferOrWhite(RenderTexture* lightBuffer)
{
    // The result can still be null if the built-in white texture is missing, which the final pass
    // allows for.
    if (lightBuffer != nullptr)
        return lightBuffer;
    return GetBuiltinWhiteTexture();
}
}  // namespace

namespace
{
int32_t gLegacyDeferredMaterialID = 0;
int32_t gDeferredReflectionsMaterialID = 0;
constexpr int kDeferredReflectionsMinimumPasses = 1;

// The material of one built-in shader setting, kept on that setting's shader.
Material* GetBuiltinShaderSettingMaterial(int setting, int minimumPasses, int32_t& materialID)
{
    // Without graphics settings the stored ID is left as it is, so a material made earlier is
    // found again once they are available.
    if (!HasGraphicsSettings())
        return nullptr;
    Material* material = PPtr<Material>(materialID).Dereference();
    const BuiltinShaderSettings& settings = GetGraphicsSettings().GetBuiltinShaderSettings(setting);
    GraphicsSettings::PrepareBuiltinShaderMaterial(settings, material, minimumPasses);
    // Stored after the prepare step and before the shader check, so even a material refused below
    // stays known: the next call can reuse it and the destroy function can still reach it.
    materialID = material != nullptr ? material->GetInstanceID() : 0;
    // A material left on a shader the settings no longer name (or one refused for its passes)
    // is not the setting's material.
    if (material == nullptr || material->GetShader() != settings.shader.Dereference())
        return nullptr;
    return material;
}
}  // namespace

Material* GetDeferredShadingMaterial()
{
    return GetBuiltinShaderSettingMaterial(kBuiltinShaderDeferredShading, kDeferredShadingMinimumPasses,
                                           gDeferredShadingMaterialID);
}

Material* GetLegacyDeferredMaterial()
{
    return GetBuiltinShaderSettingMaterial(kBuiltinShaderLegacyDeferredLighting, kDeferredShadingMinimumPasses,
                                           gLegacyDeferredMaterialID);
}

Material* GetDeferredReflectionsMaterial()
{
    // Mode 0 switches deferred reflections off here, whatever shader the setting names. The
    // G-buffer pass takes null as the sign to apply reflection probes per object.
    if (!HasGraphicsSettings() || GetGraphicsSettings().GetBuiltinShaderSettings(kBuiltinShaderDeferredReflections).mode == 0)
        return nullptr;
    return GetBuiltinShaderSettingMaterial(kBuiltinShaderDeferredReflections, kDeferredReflectionsMinimumPasses,
                                           gDeferredReflectionsMaterialID);
}

void DestroyDeferredPathMaterials()
{
    for (int32_t* materialID : {&gDeferredShadingMaterialID, &gLegacyDeferredMaterialID, &gDeferredReflectionsMaterialID})
    {
        // An ID whose material is already gone resolves to null and is simply reset. With the IDs
        // at 0 a second call destroys nothing, and a later getter call starts afresh.
        if (Material* material = PPtr<Material>(*materialID).Dereference())
            DestroyObjectImmediate(material, true);
        *materialID = 0;
    }
}

void RenderDeferredFinalPass(RenderLoopContext& context, Material& deferredShading, RenderTexture* cameraTarget,
                             RenderTexture* lightBuffer, PassGlobals& passGlobals)
{
    GfxDevice* device = PeekGfxDevice();
    if (device == nullptr)
        return;
    Camera& camera = context.camera;
    device->SetMirroredWorld(false);
    RenderTexture::SetActive(cameraTarget, 0, -1, 0);
    // Remembered before it is switched off, since a wireframe blit would draw only the edges of
    // its triangles and leave the target unresolved.
    const bool wireframe = device->GetWireframe();
    device->SetWireframe(false);

    static const FastPropertyName stencilNonBackground("_StencilNonBackground");
    static const FastPropertyName lightBufferName("_LightBuffer");
    passGlobals.properties.SetFloat(stencilNonBackground, 128.0f, false);
    // Colour only: the G-buffer's depth and stencil are what the resolve's stencil test, the
    // forward leftovers, the sky and the transparent objects still need.
    camera.Clear(true);
    const Texture* source = LightBufferOrWhite(lightBuffer);
    const TexturePropertyValues* values =
        source != nullptr ? OrvexPropertySheet::ResolveTexture(source->GetInstanceID()) : nullptr;
    // The light buffer is published before the event 8 command buffers run, so they can already
    // sample it.
    passGlobals.properties.SetTextureAndScaleOffset(lightBufferName, values, Vector2f(1.0f, 1.0f), Vector2f(0.0f, 0.0f));

    ExecuteCommandBuffers(camera.GetCommandBuffers(), kCameraEventBeforeFinalPass, passGlobals);
    Graphics::Blit(nullptr, cameraTarget, &deferredShading, kDeferredResolvePass, 0, -1, Vector2f(1.0f, 1.0f),
                   Vector2f(0.0f, 0.0f));
    ExecuteCommandBuffers(camera.GetCommandBuffers(), kCameraEventAfterFinalPass, passGlobals);
    device->SetWireframe(wireframe);
}
