#pragma once

class Camera;

// What the camera registry asks of the renderer scene and of the cameras' one-frame renderer
// lists, which live beside it in this library. The renderer scene installs these when it is
// created; a null entry is skipped.
struct RendererSceneSeam
{
    void (*applyPendingRemovals)() = nullptr;
    void (*updateDirtyBounds)() = nullptr;
    void (*clearCameraIntermediateRenderers)(Camera& camera) = nullptr;
};
RendererSceneSeam& GetRendererSceneSeam();
