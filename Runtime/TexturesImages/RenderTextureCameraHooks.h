#pragma once

#include "Runtime/CoreServices/Math/Rectf.h"

class Camera;
class RenderTexture;
struct RenderSurface;

// What render textures need of the cameras and their render manager, which live in a library
// above this one; the camera library installs the hooks at start-up. Without them no camera is
// rendering and no camera holds a render texture.
struct RenderTextureCameraHooks
{
    // The render manager's current camera, or null.
    Camera* (*getCurrentCamera)() = nullptr;
    // Whether the camera's active flag is set.
    bool (*isCameraActive)(Camera* camera) = nullptr;
    // The camera's pixel rectangle on the screen.
    Rectf (*getScreenViewportRect)(Camera* camera) = nullptr;
    // The render manager's release notification: every camera drops its references to a
    // surface the render texture is destroying.
    void (*onRenderTextureReleased)(RenderTexture* texture, RenderSurface* surface) = nullptr;
};

void SetRenderTextureCameraHooks(const RenderTextureCameraHooks& hooks);
const RenderTextureCameraHooks& GetRenderTextureCameraHooks();
