/*
 * Gives shaders the camera's depth, alone or packed with normals, as textures they can sample. On
 * the two GL renderers the current depth is first resolved into a pooled copy, and the caller's
 * depth target and texture ID are switched to it; the publishing function then names whichever ID
 * it is given. The combined texture is drawn by a full-target blit with a hidden built-in material
 * and published under its own two names. Textures are parked in the context's built-in slots,
 * while the material is shared by every call through one file-level instance ID.
 */
#include "Runtime/CameraRendering/RenderLoops/DeferredDepthTextures.h"

#include "Runtime/CameraRendering/GraphicsBlit.h"
#include "Runtime/CameraRendering/RenderLoops/RenderLoopContext.h"
#include "Runtime/GraphicsDevice/CurrentGfxDevice.h"
#include "Runtime/GraphicsDevice/GfxDevice.h"
#include "Runtime/ObjectModel/PPtr.h"
#include "Runtime/ShaderProperties/FastPropertyName.h"
#include "Runtime/ShaderProperties/PassGlobals.h"
#include "Runtime/ShaderProperties/RendererCodes.h"
#include "Runtime/ShadersMaterials/ShaderAssets/Material.h"
#include "Runtime/ShadersMaterials/ShaderAssets/OrvexPropertySheet.h"
#include "Runtime/TexturesImages/GLTextureSettings.h"
#include "Runtime/TexturesImages/RenderTexture.h"
#include "Runtime/TexturesImages/TemporaryRenderTexture.h"

namespace
{
constexpr uint32_t kCombineMaterialHideFlags = 61;
// Holds an instance ID, not a pointer, so a material destroyed elsewhere resolves to null and is
// made again instead of being used after its death.
int32_t gCombineMaterialID = 0;

Material* GetCombineDepthNormalsMaterial()
{
    if (Material* material = PPtr<Material>(gCombineMaterialID).Dereference())
        return material;
    Shader* shader = FindBuiltinHiddenShader("Hidden/Internal-CombineDepthNormals");
    if (shader == nullptr)
        return nullptr;
    Material* material = Material::CreateMaterial(shader, kCombineMaterialHideFlags);
    // A failed creation stores 0, so the next call tries again.
    gCombineMaterialID = material != nullptr ? material->GetInstanceID() : 0;
    return material;
}

void PublishDepthNormals(RenderTexture& texture)
{
    PassGlobals* passGlobals = GetPassGlobals();
    if (passGlobals == nullptr)
        return;
    static const FastPropertyName depthNormals("_CameraDepthNormalsTexture");
    static const FastPropertyName lastDepthNormals("_LastCameraDepthNormalsTexture");
    // Both names get the same resolved values, so the current and the last depth-normals texture
    // are one texture after this call.
    const TexturePropertyValues* values = OrvexPropertySheet::ResolveTexture(texture.GetInstanceID());
    passGlobals->properties.SetTexture(depthNormals, values);
    passGlobals->properties.SetTexture(lastDepthNormals, values);
}
}  // namespace

// The three reference parameters are written only once the copy exists. On another renderer, or
// when the pool gives nothing, they keep the caller's values, so the caller must set them
// beforehand.
void CopyDeferredDepthTexture(GfxDevice& device, RenderLoopContext& context, int32_t depthFormat,
                              RenderTexture*& depthTarget, TextureID& depthTextureID, bool& depthCopied)
{
    const int32_t renderer = device.GetRenderer();
    if (renderer != kGfxRendererOpenGLES3x && renderer != kGfxRendererOpenGLCore)
        return;
    RenderTexture* copy = GetRenderBufferManager().GetTempBuffer(
        -1, -1, depthFormat, kRTFormatDepth, RenderBufferManager::kPoolDepthSurface, RenderBufferManager::kReadWriteLinear, 1);
    if (copy == nullptr)
        return;
    copy->SetName("Deferred Depth");
    copy->SetFilterMode(GLTextureSettings::kFilterPoint);
    copy->Create();
    context.SetBuiltinTexture(kBuiltinSlotDeferredDepth, copy);
    // Resolves from the depth buffer that is current now, so the depth to be copied must already
    // be drawn and still be bound.
    device.ResolveDepthIntoTexture(copy->GetColorSurface(), copy->GetDepthSurface());
    depthTarget = copy;
    // A depth-format texture samples its depth through its own texture identity.
    depthTextureID = copy->GetTextureID();
    depthCopied = true;
}

void PublishDeferredDepthTexture(PassGlobals& passGlobals, TextureID depthTextureID, int32_t width, int32_t height)
{
    static const FastPropertyName depthName("_CameraDepthTexture");
    static const FastPropertyName lastDepthName("_LastCameraDepthTexture");
    // A width of 1920 gives about 0.00052; a width of 0 gives 0 instead of a division by zero.
    const float texelWidth = width > 0 ? 1.0f / float(width) : 0.0f;
    const float texelHeight = height > 0 ? 1.0f / float(height) : 0.0f;
    passGlobals.properties.SetTextureIDAndSize(depthName, depthTextureID, width, height, texelWidth, texelHeight);
    passGlobals.properties.SetTextureIDAndSize(lastDepthName, depthTextureID, width, height, texelWidth, texelHeight);
}

RenderTexture* CombineDepthNormalsTexture(RenderLoopContext& context)
{
    Material* material = GetCombineDepthNormalsMaterial();
    GfxDevice* device = PeekGfxDevice();
    if (material == nullptr || device == nullptr)
        return nullptr;
    RenderTexture* combined = GetRenderBufferManager().GetTempBuffer(
        -1, -1, kDepthFormatNone, kRTFormatARGB32, 0, RenderBufferManager::kReadWriteLinear, 1);
    if (combined == nullptr)
        return nullptr;
    combined->SetFilterMode(GLTextureSettings::kFilterPoint);
    combined->SetName("Camera DepthNormals");
    RenderTexture::SetActive(combined, 0, -1, 0);
    // Only colour is cleared, as the texture was asked for without a depth buffer.
    device->Clear(kGfxClearColor, ColorRGBAf{0.5f, 0.5f, 1.0f, 1.0f}, 1.0f, 0);
    // No source texture is passed, so the shader depends on textures published before this call.
    Graphics::Blit(nullptr, combined, material, 0, 0, -1, Vector2f(1.0f, 1.0f), Vector2f(0.0f, 0.0f));
    context.SetBuiltinTexture(kBuiltinSlotDepthNormals, combined);
    PublishDepthNormals(*combined);
    return combined;
}

Material* GetCombineDepthNormalsMaterialIfMade()
{
    return PPtr<Material>(gCombineMaterialID).Dereference();
}
