/*
 * Draws a source texture over a render target with a material's passes, or grabs the back buffer
 * when a copy has no source. BlitCopy chooses between the two and, for drawing, fetches the shared
 * copy material, whose shader comes from FindBuiltinHiddenShader. Graphics::Blit binds the target,
 * sets "_MainTex", draws the quads under a temporary full-screen projection and then clears the
 * texture again. The only state kept between calls, besides constant tables and names, is the copy
 * material's instance ID.
 */
#include "Runtime/CameraRendering/GraphicsBlit.h"

#include <cmath>
#include <cstring>

#include "Runtime/CameraRendering/Camera.h"
#include "Runtime/RendererScene/DeviceMatrixScope.h"
#include "Runtime/CameraRendering/ImageFilters.h"
#include "Runtime/CameraRendering/RenderManager.h"
#include "Runtime/RendererScene/ScreenSpaceMatrices.h"
#include "Runtime/CoreServices/Logging/LogAssert.h"
#include "Runtime/CoreServices/Startup/InitCleanup.h"
#include "Runtime/CoreServices/Strings/FormatString.h"
#include "Runtime/GraphicsDevice/CurrentGfxDevice.h"
#include "Runtime/GraphicsDevice/GfxDevice.h"
#include "Runtime/ObjectModel/PPtr.h"
#include "Runtime/SceneGraph/Scenes/BuiltinResourceManager.h"
#include "Runtime/ShaderProperties/GraphicsCaps.h"
#include "Runtime/ShaderProperties/PassGlobals.h"
#include "Runtime/ShadersMaterials/ShaderAssets/Material.h"
#include "Runtime/ShadersMaterials/ShaderAssets/ScriptMapper.h"
#include "Runtime/ShadersMaterials/ShaderAssets/Shader.h"
#include "Runtime/TexturesImages/DeviceDrawing.h"
#include "Runtime/TexturesImages/RenderTexture.h"

namespace
{
// Hide and don't save: the copy material is the engine's own.
constexpr uint32_t kBlitMaterialHideFlags = 61;
// Render-target flag that tells the device the target is multisampled.
constexpr uint32_t kBlitTargetMultisampled = 2;
// Textures padded to a power of two on the device keep their pixels in the lower-left part.
constexpr int32_t kTextureUsageAlwaysPadded = 6;

// An ID is held instead of a pointer so that a material destroyed elsewhere is noticed: the lookup
// then gives null and GetBlitCopyMaterial makes a new one. 0 means none.
int32_t gBlitCopyMaterialID = 0;

// The built-in resource file's name of each hidden shader the engine draws with.
struct BuiltinHiddenShader
{
    // The name callers ask for, which the loaded shader must also report as its own.
    const char* shaderName;
    const char* resourceName;
};
const BuiltinHiddenShader kBuiltinHiddenShaders[] = {
    {"Hidden/BlitCopy", "Internal-BlitCopy.shader"},
    {"Hidden/Camera-DepthNormalTexture", "Camera-DepthNormalTexture.shader"},
    {"Hidden/Internal-PrePassCollectShadows", "Internal-PrePassCollectShadows.shader"},
    {"Hidden/Internal-CombineDepthNormals", "Internal-CombineDepthNormals.shader"},
    {"Hidden/Internal-Halo", "Internal-Halo.shader"},
    {"Hidden/Internal-Flare", "Internal-Flare.shader"},
    {"Hidden/CubeBlend", "Internal-CubeBlend.shader"},
    {"Hidden/CubeCopy", "Internal-CubeCopy.shader"},
    {"Hidden/CubeBlur", "Internal-CubeBlur.shader"},
    {"Hidden/Internal-DeferredShading", "Internal-DeferredShading.shader"},
    {"Hidden/Internal-PrePassLighting", "Internal-PrePassLighting.shader"},
    {"Hidden/Internal-DeferredReflections", "Internal-DeferredReflections.shader"},
    {"Standard", "Standard.shader"},
};

FastPropertyName MainTexName()
{
    static const FastPropertyName name("_MainTex");
    return name;
}

void ForgetBlitCopyMaterial(void*) { gBlitCopyMaterialID = 0; }

// Hooks the reset into engine cleanup. The reset only drops the ID; it does not destroy the
// material.
InitCleanupRegistrar gBlitCopyCleanup(nullptr, ForgetBlitCopyMaterial, 0, nullptr);

// The nearest integer, halves away from zero, as the rectangles of the device are rounded.
int32_t RoundToInt(float value) { return int32_t(std::floor(value + 0.5f)); }

// Copies the current camera's part of the back buffer (or all of it) into `destination`.
void GrabBackBufferInto(RenderTexture& destination)
{
    // The whole destination is the default; a current camera replaces it with its own rectangle.
    Rectf rect(0.0f, 0.0f, float(destination.GetWidth()), float(destination.GetHeight()));
    if (RenderManager* manager = TryGetRenderManager())
        if (Camera* camera = manager->GetCurrentCamera())
            rect = camera->GetRenderRectangle();
    int32_t x = RoundToInt(rect.x);
    int32_t y = RoundToInt(rect.y);
    // The far edge is rounded and the near one subtracted, so the size matches the snapped edges:
    // x 0.6 and width 10 give edges 1 and 11, width 10.
    int32_t width = RoundToInt(rect.x + rect.width) - x;
    int32_t height = RoundToInt(rect.y + rect.height) - y;
    // A part left of or below zero is cut off, not shifted: x -10 with width 110 becomes x 0 with
    // width 100.
    if (x < 0)
    {
        width += x;
        x = 0;
    }
    if (y < 0)
    {
        height += y;
        y = 0;
    }
    // The grab may not exceed the destination. When nothing is left after clipping, the
    // destination keeps its contents.
    width = std::min(width, destination.GetWidth());
    height = std::min(height, destination.GetHeight());
    if (width <= 0 || height <= 0)
        return;
    destination.GrabPixels(x, y, width, height);
}
}  // namespace

Shader* FindBuiltinHiddenShader(const char* name)
{
    if (name == nullptr)
        return nullptr;
    // The name map wins over the table, so a shader it knows under this name is used in place of
    // the built-in resource.
    if (ScriptMapper* mapper = GetScriptMapper())
        if (Shader* shader = mapper->FindShader(name))
            return shader;
    for (const BuiltinHiddenShader& entry : kBuiltinHiddenShaders)
    {
        if (std::strcmp(entry.shaderName, name) != 0)
            continue;
        // Looked up without loading first: a build without the resource file has no row, and
        // the caller reports the missing shader in its own words.
        const int32_t instanceID = GetBuiltinResourceManager().GetResourceInstanceID(Shader::kClassID, entry.resourceName);
        if (instanceID == 0)
            return nullptr;
        Shader* shader = PPtr<Shader>(instanceID).Dereference();
        if (shader == nullptr)
            return nullptr;
        // Parsing comes before the name check, so the name compared is the one the shader has once
        // parsed. A resource holding a shader of another name counts as not found.
        shader->ParseIfNeeded();
        return std::strcmp(shader->GetName(), name) == 0 ? shader : nullptr;
    }
    return nullptr;
}

Material* GetBlitCopyMaterial()
{
    // The usual path: the material made earlier is still alive.
    if (Material* material = PPtr<Material>(gBlitCopyMaterialID).Dereference())
        return material;
    // A failed attempt leaves the ID at 0, so the next call searches for the shader again.
    gBlitCopyMaterialID = 0;
    Shader* shader = FindBuiltinHiddenShader("Hidden/BlitCopy");
    if (shader == nullptr)
    {
        ErrorString("Unable to use Blit. Shader is not yet initialized!");
        return nullptr;
    }
    Material* material = Material::CreateMaterial(shader, kBlitMaterialHideFlags);
    if (material != nullptr)
        gBlitCopyMaterialID = material->GetInstanceID();
    return material;
}

Material* GetBlitCopyMaterialIfMade() { return PPtr<Material>(gBlitCopyMaterialID).Dereference(); }

void CleanupBlitCopyMaterial() { ForgetBlitCopyMaterial(nullptr); }

void BlitCopy(Texture* source, RenderTexture* destination)
{
    // Only a null source with a real destination goes on to the grab. With both null, the quad is
    // still drawn, to the back buffer and without a source texture.
    if (source != nullptr || destination == nullptr)
    {
        Material* material = GetBlitCopyMaterial();
        if (material == nullptr)
            return;
        // Pass -1 draws all passes, face -1 is handed on to the target binding, and the flag makes
        // Blit bind the destination whatever is active now.
        Graphics::Blit(source, destination, material, -1, Graphics::kBlitSetDestination, -1, Vector2f(1.0f, 1.0f),
                       Vector2f(0.0f, 0.0f));
        return;
    }
    GrabBackBufferInto(*destination);
}

// Without the flag, and with no multisampled target active, the destination is not bound and the
// quad goes to the target already active. A missing device, pass globals or material makes the
// call do nothing.
void Graphics::Blit(Texture* source, RenderTexture* destination, Material* material, int32_t pass, uint32_t flags,
                    int32_t face, const Vector2f& scale, const Vector2f& offset)
{
    GfxDevice* device = PeekGfxDevice();
    PassGlobals* globals = GetPassGlobals();
    if (device == nullptr || globals == nullptr || material == nullptr)
        return;

    RenderTexture* current = RenderTexture::GetActive(0);
    // Judged by the target active now, not by the destination: leaving a multisampled target
    // forces a bind even when the flag is not given.
    const bool msaa = current != nullptr && current->GetAntiAliasing() > 1;
    if (msaa || (flags & kBlitSetDestination) != 0)
    {
        RenderSurface* color = nullptr;
        RenderSurface* depth = nullptr;
        if (GetImageFilterTargetSurfaces(destination, color, depth))
            RenderTexture::SetRenderTargets(1, &color, depth, &destination, 0, face,
                                            msaa ? kBlitTargetMultisampled : 0);
    }

    float uScale = 1.0f;
    float vScale = 1.0f;
    bool flipY = false;
    // Remembers whether the texture was bound here, so that the end of the function clears only
    // what this call set.
    bool mainTexSet = false;
    if (source != nullptr)
    {
        if (material->HasProperty(MainTexName()))
        {
            material->SetTexture(MainTexName(), source);
            material->SetTextureScaleAndOffset(MainTexName(), scale, offset);
            mainTexSet = true;
        }
        // A negative texel height marks a source whose rows run the other way, and the quad is
        // flipped to match.
        flipY = source->GetTexelSizeY() < 0.0f;
        if (source->GetLightmapFormat() == kTextureUsageAlwaysPadded && source->GetGLWidth() > 0 &&
            source->GetGLHeight() > 0)
        {
            // Limits the quad to the part of the padded surface that holds pixels: 100 source
            // texels stored in 128 give 0.78125. The size checks above keep the divisors from
            // being zero.
            uScale = float(source->GetSourceWidth()) / float(source->GetGLWidth());
            vScale = float(source->GetSourceHeight()) / float(source->GetGLHeight());
        }
    }

    {
        // Has to come before the projection is loaded, as it saves the matrices and puts them back
        // at the closing brace. Drawing outside this block would not have the full-screen
        // projection.
        DeviceMatrixScope matrices(*device);
        LoadFullScreenOrthoMatrix(0, *device);
        const int32_t passCount = material->GetPassCount();
        // Read once so that all passes come from the same subshader; 0 is used when the material
        // has no shader.
        const int32_t subShader = material->GetShader() != nullptr ? material->GetShader()->GetActiveSubShaderIndex() : 0;
        if (pass == -1)
        {
            // A pass that cannot be set is skipped without ending the loop.
            for (int32_t i = 0; i < passCount; ++i)
                if (const VertexInputBindings* channels = material->SetPass(i, *globals, subShader))
                    DrawBlitQuad(*device, channels, flipY, uScale, vScale);
        }
        else if (pass < 0 || pass >= passCount)
        {
            // Valid numbers run from 0 to passCount - 1, with -1 handled above. With 2 passes, 2
            // and -2 both land here: nothing is drawn, but the matrices and the texture are still
            // reset.
            ErrorString(FormatString("Invalid pass number (%d) for Graphics.Blit. Material=%s, npasses=%d", pass,
                                     material->GetName(), passCount));
        }
        else if (const VertexInputBindings* channels = material->SetPass(pass, *globals, subShader))
        {
            DrawBlitQuad(*device, channels, flipY, uScale, vScale);
        }
    }

    // Keeps a material that outlives the call, such as the shared copy material, from holding on
    // to the source. The scale and offset set above remain.
    if (mainTexSet)
        material->SetTexture(MainTexName(), nullptr);
}
