/*
 * Fills the two function tables through which cameras and render textures call each other, so
 * neither side needs the other's class. Calls from the camera side arrive with a plain Object,
 * which is cast back to a render texture before use. Calls from the texture side go mostly to the
 * render manager, or straight to the camera they are given. The tables keep no state of their own.
 */
#include "Runtime/CameraRendering/CameraRenderTextureWiring.h"

#include "Runtime/CameraRendering/Camera.h"
#include "Runtime/CameraRendering/CameraSeams.h"
#include "Runtime/CameraRendering/RenderManager.h"
#include "Runtime/TexturesImages/RenderTargetClear.h"
#include "Runtime/TexturesImages/RenderTexture.h"
#include "Runtime/TexturesImages/RenderTextureCameraHooks.h"

// Render textures sit below the cameras: each side reaches the other through the function table
// it declares, and this file fills both tables.
namespace
{
// Gives null both for a null object and for an object of another class, so the entries below need
// only one check for either case.
RenderTexture* AsRenderTexture(Object* object)
{
    return dynamic_cast<RenderTexture*>(object);
}

// The lambdas capture nothing, which is what lets them convert to the seam's plain function
// pointers; an entry that needs state must look it up when called.
CameraRenderTextureSeam MakeCameraSeam()
{
    CameraRenderTextureSeam seam;
    // On false, width and height keep whatever the caller had in them.
    seam.getSize = [](Object& object, int& width, int& height) {
        RenderTexture* texture = AsRenderTexture(&object);
        if (texture == nullptr)
            return false;
        width = texture->GetWidth();
        height = texture->GetHeight();
        return true;
    };
    seam.getColorSurface = [](Object& object) -> RenderSurface* {
        RenderTexture* texture = AsRenderTexture(&object);
        return texture != nullptr ? texture->GetColorSurface() : nullptr;
    };
    seam.getDepthSurface = [](Object& object) -> RenderSurface* {
        RenderTexture* texture = AsRenderTexture(&object);
        return texture != nullptr ? texture->GetDepthSurface() : nullptr;
    };
    seam.getAntiAliasing = [](Object& object) {
        RenderTexture* texture = AsRenderTexture(&object);
        // An object that is no render texture counts as one sample, not zero.
        return texture != nullptr ? static_cast<int>(texture->GetAntiAliasing()) : 1;
    };
    seam.releaseSurfaces = [](Object& object) {
        if (RenderTexture* texture = AsRenderTexture(&object))
            texture->Release();
    };
    seam.createForRendering = [](Object& object) -> Object* {
        RenderTexture* texture = AsRenderTexture(&object);
        if (texture == nullptr)
            return nullptr;
        // Surfaces that already exist are kept, so repeated calls are cheap. The result is the
        // same object that was passed in, not a new one to release.
        if (!texture->IsCreated() && !texture->Create())
            return nullptr;
        return texture;
    };
    seam.activateTarget = [](Object* object, int colorCount, RenderSurface* const* colors, RenderSurface* depth) {
        // Explicit surfaces win: with a count above 0 the object is ignored. Otherwise a null
        // object reaches SetActive as null, which selects the back buffer.
        if (colorCount > 0)
            RenderTexture::SetRenderTargets(colorCount, colors, depth, nullptr, 0, -1, 0);
        else
            RenderTexture::SetActive(AsRenderTexture(object), 0, -1, 0);
    };
    seam.clearCurrentTarget = [](uint32_t flags, const ColorRGBAf& color, float depth, int32_t stencil) {
        ClearCurrentTarget(flags, color, depth, stencil, nullptr);
    };
    return seam;
}

RenderTextureCameraHooks MakeRenderTextureHooks()
{
    RenderTextureCameraHooks hooks;
    hooks.getCurrentCamera = []() -> Camera* {
        RenderManager* manager = TryGetRenderManager();
        return manager != nullptr ? manager->GetCurrentCamera() : nullptr;
    };
    hooks.isCameraActive = [](Camera* camera) { return camera != nullptr && camera->IsAddedToManager(); };
    // Unlike isCameraActive, this entry dereferences the camera unchecked, so callers must pass a
    // non-null one.
    hooks.getScreenViewportRect = [](Camera* camera) { return camera->GetScreenViewportRect(); };
    hooks.onRenderTextureReleased = [](RenderTexture* texture, RenderSurface* surface) {
        if (RenderManager* manager = TryGetRenderManager(); manager != nullptr && texture != nullptr)
            manager->OnRenderTextureReleased(*texture, surface);
    };
    return hooks;
}
}  // namespace

void InstallCameraRenderTextureWiring()
{
    GetCameraRenderTextureSeam() = MakeCameraSeam();
    SetRenderTextureCameraHooks(MakeRenderTextureHooks());
}
