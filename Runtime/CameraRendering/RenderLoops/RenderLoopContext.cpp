/*
 * Holds one camera's render-loop state: numbered texture slots, object lists and the reset at the
 * start of a dispatch. Slots are plain pointers to pooled textures; ReleaseBuiltinTextures gives
 * them back, while PrepareRenderLoopContext only forgets them, so the release has to come first.
 */
#include "Runtime/CameraRendering/RenderLoops/RenderLoopContext.h"

#include <limits>

#include "Runtime/CameraRendering/Camera.h"
#include "Runtime/ShadersMaterials/Tessarine/GrabPasses.h"
#include "Runtime/TexturesImages/RenderTexture.h"
#include "Runtime/TexturesImages/TemporaryRenderTexture.h"

int16_t ClampRenderQueue(int32_t queue)
{
    if (queue > std::numeric_limits<int16_t>::max())
        return std::numeric_limits<int16_t>::max();
    if (queue < std::numeric_limits<int16_t>::min())
        return std::numeric_limits<int16_t>::min();
    return static_cast<int16_t>(queue);
}

RenderLoopContext::RenderLoopContext(Camera& owner) : camera(owner) {}

RenderLoopContext::~RenderLoopContext()
{
    nodeQueue.Cleanup();
}

void RenderLoopContext::SetBuiltinTexture(int identifier, RenderTexture* texture)
{
    if (identifier < 0 || identifier >= kBuiltinRenderTextureCount || identifier == kBuiltinRenderTextureCurrentActive)
        return;
    builtinTextures[identifier] = texture;
}

RenderTexture* RenderLoopContext::GetBuiltinTexture(int identifier) const
{
    // Tested before the range check because 1 lies inside the range; its slot stays null, since
    // SetBuiltinTexture refuses that identifier.
    if (identifier == kBuiltinRenderTextureCurrentActive)
        return RenderTexture::GetActive(0);
    if (identifier < 0 || identifier >= kBuiltinRenderTextureCount)
        return nullptr;
    return builtinTextures[identifier];
}

void RenderLoopContext::ReleaseBuiltinTextures()
{
    // Iterates by reference so that nulling reaches the array, and a second call finds no texture
    // to release twice.
    for (RenderTexture*& slot : builtinTextures)
    {
        if (slot != nullptr)
            GetRenderBufferManager().ReleaseTempBuffer(slot);
        slot = nullptr;
    }
    Tessarine::ReleaseGrabTextures();
}

void PrepareRenderLoopContext(RenderLoopContext& context)
{
    Camera& camera = context.camera;
    context.worldToCamera = camera.GetWorldToCameraMatrix();
    context.cameraPosition = camera.GetPosition();
    context.renderRect = camera.GetRenderRectangle();
    // Modes 2 and 1 force view depth or distance; other values follow the projection, with view
    // depth for an orthographic camera and distance for a perspective one.
    switch (camera.GetTransparencySortMode())
    {
        case 2: context.sortByViewDepth = true; break;
        case 1: context.sortByViewDepth = false; break;
        default: context.sortByViewDepth = camera.GetOrthographic(); break;
    }
    context.opaqueObjects.clear();
    context.transparentObjects.clear();
    for (RenderTexture*& slot : context.builtinTextures)
        slot = nullptr;
}
