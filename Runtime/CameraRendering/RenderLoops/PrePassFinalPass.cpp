/*
 * Draws the objects' light pre-pass final passes into the camera target, with the light buffer
 * published as a global texture. RenderPrePassFinal sets up the target, globals and view matrix,
 * then passes each usable object and its sub-shader index to one PrePassFinalWalk. The walk
 * remembers the last state key, pass index and vertex bindings, so neighbouring objects that share
 * them join one batch, and list order decides how well that works. A new key or pass flushes the
 * batcher first, and Finish must follow the last object.
 */
#include "Runtime/CameraRendering/RenderLoops/PrePassFinalPass.h"

#include "Runtime/CameraRendering/Camera.h"
#include "Runtime/CameraRendering/CommandBufferLists.h"
#include "Runtime/CameraRendering/ObjectLightmaps.h"
#include "Runtime/CameraRendering/PerObjectConstantCaches.h"
#include "Runtime/CameraRendering/RenderLoops/DeferredObjectOrder.h"
#include "Runtime/CameraRendering/RenderLoops/RenderLoopContext.h"
#include "Runtime/CameraRendering/RenderLoops/RenderObjectDrawing.h"
#include "Runtime/GraphicsDevice/CurrentGfxDevice.h"
#include "Runtime/GraphicsDevice/GfxDevice.h"
#include "Runtime/Lighting/GI/LightmapSettings.h"
#include "Runtime/RendererScene/DrawBatcher.h"
#include "Runtime/RendererScene/VisibleNode.h"
#include "Runtime/ShaderProperties/FastPropertyName.h"
#include "Runtime/ShaderProperties/PassGlobals.h"
#include "Runtime/ShadersMaterials/ShaderAssets/Material.h"
#include "Runtime/ShadersMaterials/ShaderAssets/OrvexPropertySheet.h"
#include "Runtime/ShadersMaterials/ShaderAssets/Shader.h"
#include "Runtime/ShadersMaterials/Tessarine/LightModes.h"
#include "Runtime/ShadersMaterials/Tessarine/Pass.h"
#include "Runtime/ShadersMaterials/Tessarine/RuntimeShader.h"
#include "Runtime/ShadersMaterials/Tessarine/SubShader.h"
#include "Runtime/TexturesImages/BuiltinTextures.h"
#include "Runtime/TexturesImages/RenderTexture.h"
#include "Runtime/TexturesImages/Texture2D.h"

namespace
{
constexpr int kPrePassEventBeforeFinal = 8;
constexpr int kPrePassEventAfterFinal = 9;

int32_t PrePassSubShaderOf(const RenderObjectData& object)
{
    // The mask drops the mirror bit, so a mirrored object without a stored index (0xFFFF) still
    // compares equal to 0x7FFF and takes the lookup below, while 0x8002 gives sub-shader 2.
    const int32_t stored = object.subShader & kRenderObjectSubShaderMask;
    if (stored != kRenderObjectNoSubShader)
        return stored;
    // Reached only without a stored index; -1 for a missing shader or runtime shader makes the
    // caller skip the object.
    const Tessarine::RuntimeShader* runtime = object.shader != nullptr ? object.shader->GetRuntimeShader() : nullptr;
    return runtime != nullptr ? runtime->GetSubShaderForRenderPath(Tessarine::kRenderPathPrePass) : -1;
}

void BindPrePassLightBuffer(RenderTexture* lightBuffer, bool hdr, PassGlobals& passGlobals)
{
    static const FastPropertyName lightBufferName("_LightBuffer");
    const Texture* source = lightBuffer;
    // The built-in texture holds the value CreatePrePassLightBuffer clears to, 0 in HDR and 1
    // otherwise, so the final passes need no special case.
    if (source == nullptr)
        source = hdr ? GetBuiltinBlackTexture() : GetBuiltinWhiteTexture();
    const TexturePropertyValues* values =
        source != nullptr ? OrvexPropertySheet::ResolveTexture(source->GetInstanceID()) : nullptr;
    passGlobals.properties.SetTextureAndScaleOffset(lightBufferName, values, Vector2f(1.0f, 1.0f), Vector2f(0.0f, 0.0f));
}

// Draws the objects' final passes through one batcher, re-applying a pass only when the pass or
// the object's batch-breaking state changes.
class PrePassFinalWalk
{
public:
    PrePassFinalWalk(RenderLoopContext& context, GfxDevice& device, PassGlobals& passGlobals)
        : m_Context(context), m_Device(device), m_PassGlobals(passGlobals), m_Batcher(device, nullptr),
          m_LightmapSettings(FindLightmapSettings())
    {
        m_Batcher.SetNodeQueue(&context.nodeQueue);
        m_SHCache.Init(m_Batcher);
        m_LightmapCache.Init(m_Batcher);
    }

    // Node, renderer, material and shader must be set and the index must not be negative, as
    // RenderPrePassFinal checks; only the upper bound is tested here. An object rejected by that
    // test leaves the remembered key as it was.
    void Draw(const RenderObjectData& object, int32_t subShaderIndex)
    {
        const Tessarine::RuntimeShader* runtime = object.shader->GetRuntimeShader();
        if (runtime == nullptr || subShaderIndex >= runtime->GetSubShaderCount())
            return;
        const bool keyChanged = ApplyStateKey(object, subShaderIndex);
        m_LightmapCache.Apply(*object.node->renderer, object.staticBatchKey);
        m_SHCache.Apply(GetRendererSH(*object.node, m_LightmapSettings));
        const Tessarine::SubShader& subShader = *runtime->GetSubShader(subShaderIndex);
        for (int32_t k = 0; k < subShader.GetPassCount(); ++k)
        {
            Tessarine::Pass& pass = *subShader.GetPass(k);
            if (pass.GetState().GetLightMode() != Tessarine::kLightModePrePassFinal)
                continue;
            // Two objects with equal keys and one final pass at index 2 share a binding: the first
            // sets m_LastPass to 2, the second goes straight into the batch. With final passes at
            // 0 and 1 the index runs 0, 1, 0, 1, so each draw binds again.
            if (k != m_LastPass || keyChanged)
            {
                // ApplyStateKey has already flushed for a changed key; this covers a change of
                // pass alone, where waiting draws still need the old bindings.
                m_Batcher.Flush();
                m_LastPass = k;
                if (m_LightmapSettings != nullptr)
                    SetupObjectLightmaps(*m_LightmapSettings, object.lightmapWord, m_PassGlobals);
                m_Bindings = object.material->SetPassWithShader(pass, m_PassGlobals, object.shader, k);
            }
            AddObjectToBatch(m_Batcher, object, m_Bindings);
        }
    }

    void Finish() { m_Batcher.Flush(); }

private:
    bool ApplyStateKey(const RenderObjectData& object, int32_t subShaderIndex)
    {
        DeferredStateKey key;
        key.material = object.material;
        key.shader = object.shader;
        key.customProperties =
            object.nodeIndex >= 0 ? int32_t(m_Context.nodeQueue.GetNode(size_t(object.nodeIndex)).customPropertiesHash) : 0;
        // Sub-shader 1 of a mirrored object gives 0x8001, so it never shares a key with an
        // unmirrored 0x0001, which needs the other mirror sign.
        key.subShaderWithMirror = (subShaderIndex & kRenderObjectSubShaderMask) | (object.subShader & kRenderObjectMirrored);
        key.lightmapIndices = object.lightmapWord;
        key.lodFade = object.node->lodFade;
        if (!DeferredStateKeyDiffers(key, m_LastKey))
            return false;
        // Waiting draws were added under the old fade and mirror sign, so they go out before
        // either changes.
        m_Batcher.Flush();
        m_LastKey = key;
        SetLODFade(m_Device, m_PassGlobals, key.lodFade);
        SetMirrorSign(m_Device, (object.subShader & kRenderObjectMirrored) != 0);
        return true;
    }

    RenderLoopContext& m_Context;
    GfxDevice& m_Device;
    PassGlobals& m_PassGlobals;
    DrawBatcher m_Batcher;
    SHConstantCache m_SHCache;
    LightmapSTCache m_LightmapCache;
    const LightmapSettings* m_LightmapSettings;
    DeferredStateKey m_LastKey;
    const VertexInputBindings* m_Bindings = nullptr;
    // No pass has index -1, so the first pass is bound even if the first key equals the default
    // one.
    int32_t m_LastPass = -1;
};
}  // namespace

void RenderPrePassFinal(RenderLoopContext& context, const dynamic_array<RenderObjectData>& objects,
                        RenderTexture* cameraTarget, RenderTexture* lightBuffer, bool hdr, PassGlobals& passGlobals)
{
    GfxDevice* device = PeekGfxDevice();
    if (device == nullptr)
        return;
    Camera& camera = context.camera;
    device->SetMirroredWorld(false);
    RenderTexture::SetActive(cameraTarget, 0, -1, 0);
    camera.Clear(true);
    BindPrePassLightBuffer(lightBuffer, hdr, passGlobals);
    ExecuteCommandBuffers(camera.GetCommandBuffers(), kPrePassEventBeforeFinal, passGlobals);
    if (const LightmapSettings* lightmapSettings = FindLightmapSettings())
        SetLightmapGlobals(*lightmapSettings, passGlobals);
    // Set after the before-final command buffers, so the objects use the camera's view even if a
    // buffer changed it.
    device->SetViewMatrix(context.worldToCamera);
    {
        PrePassFinalWalk walk(context, *device, passGlobals);
        for (const RenderObjectData& object : objects)
        {
            if (object.node == nullptr || object.node->renderer == nullptr || object.material == nullptr ||
                object.shader == nullptr)
                continue;
            const int32_t subShader = PrePassSubShaderOf(object);
            if (subShader < 0 || subShader == kRenderObjectNoSubShader)
                continue;
            walk.Draw(object, subShader);
        }
        // Sends out the last batch before the after-final command buffers run, so those come after
        // every object's draw.
        walk.Finish();
    }
    ExecuteCommandBuffers(camera.GetCommandBuffers(), kPrePassEventAfterFinal, passGlobals);
}
