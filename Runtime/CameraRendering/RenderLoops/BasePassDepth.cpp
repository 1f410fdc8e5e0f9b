/*
 * Draws the pre-pass base passes of a list of objects into a temporary depth buffer and returns
 * that buffer. RenderBasePassDepth sets up the target, publishes it in the context's built-in slot
 * and walks the objects in the given order; for each one PrePassSubShaderOf picks the sub-shader
 * and DrawBasePassDepthOf issues the draws. An object that lacks a usable part is passed over
 * without stopping the rest.
 */
#include "Runtime/CameraRendering/RenderLoops/BasePassDepth.h"

#include "Runtime/CameraRendering/RenderLoops/RenderLoopContext.h"
#include "Runtime/GraphicsDevice/CurrentGfxDevice.h"
#include "Runtime/GraphicsDevice/GfxDevice.h"
#include "Runtime/RendererScene/BaseRenderer.h"
#include "Runtime/RendererScene/DrawBatcher.h"
#include "Runtime/RendererScene/VisibleNode.h"
#include "Runtime/ShaderProperties/PassGlobals.h"
#include "Runtime/ShadersMaterials/ShaderAssets/Material.h"
#include "Runtime/ShadersMaterials/ShaderAssets/Shader.h"
#include "Runtime/ShadersMaterials/Tessarine/LightModes.h"
#include "Runtime/ShadersMaterials/Tessarine/Pass.h"
#include "Runtime/ShadersMaterials/Tessarine/RuntimeShader.h"
#include "Runtime/ShadersMaterials/Tessarine/SubShader.h"
#include "Runtime/TexturesImages/GLTextureSettings.h"
#include "Runtime/TexturesImages/RenderTexture.h"
#include "Runtime/TexturesImages/TemporaryRenderTexture.h"

namespace
{
// The object's sub-shader for the light pre-pass, or null.
const Tessarine::SubShader* PrePassSubShaderOf(const RenderObjectData& object)
{
    const Tessarine::RuntimeShader* runtime = object.shader != nullptr ? object.shader->GetRuntimeShader() : nullptr;
    if (runtime == nullptr)
        return nullptr;
    // The mirrored flag shares this field with the index, so it has to be stripped before the
    // value is compared or used for a lookup.
    int32_t index = object.subShader & ~kRenderObjectMirrored;
    if (index == kRenderObjectNoSubShader)
        index = runtime->GetSubShaderForRenderPath(Tessarine::kRenderPathPrePass);
    // Also catches a negative result from the render-path lookup, in which case the object is not
    // drawn.
    if (index < 0 || index >= runtime->GetSubShaderCount())
        return nullptr;
    return runtime->GetSubShader(index);
}

void DrawBasePassDepthOf(GfxDevice& device, const RenderObjectData& object, const Tessarine::SubShader& subShader,
                         PassGlobals& passGlobals)
{
    // Fade and mirror sign belong to the object, not to a pass, so they are set once before the
    // loop.
    SetLODFade(device, passGlobals, object.node->lodFade);
    SetMirrorSign(device, (object.subShader & kRenderObjectMirrored) != 0);
    for (int32_t k = 0; k < subShader.GetPassCount(); ++k)
    {
        Tessarine::Pass& pass = *subShader.GetPass(k);
        // A sub-shader can hold passes for other light modes. If none is a pre-pass base pass, the
        // object adds nothing to the buffer.
        if (pass.GetState().GetLightMode() != Tessarine::kLightModePrePassBase)
            continue;
        // k must be the pass's index in the sub-shader, not a count of the passes drawn. A null
        // result means there are no bindings to draw with, and just this pass is skipped.
        const VertexInputBindings* bindings = object.material->SetPassWithShader(pass, passGlobals, object.shader, k);
        if (bindings == nullptr)
            continue;
        const TransformInfo& transform = object.node->transformInfo;
        device.SetWorldMatrixAndType(transform.worldMatrix, transform.transformType);
        object.node->renderer->Render(object.subMeshIndex, *bindings);
    }
}
}  // namespace

RenderTexture* RenderBasePassDepth(RenderLoopContext& context, const dynamic_array<RenderObjectData>& objects,
                                   const dynamic_array<int32_t>& order, PassGlobals& passGlobals)
{
    GfxDevice* device = PeekGfxDevice();
    if (device == nullptr)
        return nullptr;
    // The buffer comes from the temporary pool and is not released here: the caller gets it while
    // it is still in use. The result is null if there is no device or no buffer.
    RenderTexture* depth = GetRenderBufferManager().GetTempBuffer(-1, -1, kDepthFormat24, kRTFormatDepth, 0,
                                                                  RenderBufferManager::kReadWriteLinear, 1);
    if (depth == nullptr)
        return nullptr;
    depth->SetName("Deferred BasePassDepth");
    // Point filtering returns stored depths as they are; blending neighbours would invent depths
    // between two surfaces.
    depth->SetFilterMode(GLTextureSettings::kFilterPoint);
    depth->Create();
    RenderTexture::SetActive(depth, 0, -1, 0);
    context.SetBuiltinTexture(kBuiltinSlotBasePassDepth, depth);
    // Must follow SetActive, or the previous target would be cleared. Depth starts at 1, and a
    // pooled buffer may still hold an earlier user's contents.
    device->Clear(kGfxClearColor | kGfxClearDepth | kGfxClearStencil, ColorRGBAf{0.0f, 0.0f, 0.0f, 0.0f}, 1.0f, 0);
    device->SetViewMatrix(context.worldToCamera);
    for (int32_t index : order)
    {
        // `order` holds positions in `objects`: with 5 objects, 0 to 4 are drawn and -1 or 5 is
        // skipped. An index listed twice is drawn twice.
        if (index < 0 || size_t(index) >= objects.size())
            continue;
        const RenderObjectData& object = objects[size_t(index)];
        if (object.node == nullptr || object.node->renderer == nullptr || object.material == nullptr)
            continue;
        if (const Tessarine::SubShader* subShader = PrePassSubShaderOf(object))
            DrawBasePassDepthOf(*device, object, *subShader, passGlobals);
    }
    // The buffer is still the active render target, as nothing here restores the earlier one.
    return depth;
}
