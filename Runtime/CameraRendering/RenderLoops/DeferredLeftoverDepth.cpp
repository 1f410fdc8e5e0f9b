/*
 * Draws depth for either all the leftovers or a filtered copy of them, after binding the given
 * surfaces; with no device or nothing to draw it returns before it touches any device state.
 */
#include "Runtime/CameraRendering/RenderLoops/DeferredLeftoverDepth.h"

#include "Runtime/CameraRendering/RenderLoops/DepthPass.h"
#include "Runtime/CameraRendering/RenderLoops/RenderLoopContext.h"
#include "Runtime/GraphicsDevice/CurrentGfxDevice.h"
#include "Runtime/GraphicsDevice/GfxDevice.h"
#include "Runtime/RendererScene/BaseRenderer.h"
#include "Runtime/RendererScene/VisibleNode.h"
#include "Runtime/ShaderProperties/GraphicsCaps.h"
#include "Runtime/ShadersMaterials/ShaderAssets/Shader.h"
#include "Runtime/TexturesImages/RenderTexture.h"

namespace
{
// The tests run left to right, so an object without a node, renderer or shader is rejected before
// that pointer is used.
bool ReceivesAndCasts(const RenderObjectData& object)
{
    return object.node != nullptr && object.node->renderer != nullptr && object.node->renderer->GetReceiveShadows() &&
           object.shader != nullptr && object.shader->GetFallbackShadowCasterPass() != nullptr;
}
}  // namespace

void DrawLeftoverDepth(const dynamic_array<RenderObjectData>& leftovers, RenderSurface* colorSurface,
                       RenderSurface* depthSurface, bool forDepthTexture, PassGlobals& passGlobals)
{
    GfxDevice* device = PeekGfxDevice();
    if (device == nullptr || leftovers.empty())
        return;
    dynamic_array<RenderObjectData> receivers(kMemTempAlloc);
    if (!forDepthTexture)
    {
        for (const RenderObjectData& object : leftovers)
            if (ReceivesAndCasts(object))
                receivers.push_back(object);
        // Leaving here, before the targets are bound, keeps whatever targets the caller had
        // active.
        if (receivers.empty())
            return;
    }
    RenderTexture::SetRenderTargets(1, &colorSurface, depthSurface, nullptr, 0, -1, 0);
    const bool depthBias = GetGraphicsCaps().needsGlobalDepthBias;
    if (depthBias)
        device->SetGlobalDepthBias(1.0f, 0.0f);
    RenderDepthFromObjects(forDepthTexture ? leftovers : receivers, ReplacementSettings{}, false, passGlobals);
    // The bias is device-wide state, so it goes back to zero under the same condition that set it;
    // otherwise later draws would inherit the offset.
    if (depthBias)
        device->SetGlobalDepthBias(0.0f, 0.0f);
}
