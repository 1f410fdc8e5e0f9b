#pragma once

class Camera;

// What the camera registry asks of the renderer scene and of the cameras' one-frame renderer
// lists. The renderer scene installs its entries when it is created and the cameras theirs; a
// null entry is skipped, so the registry works before either exists.
struct RendererSceneSeam
{
    void (*applyPendingRemovals)() = nullptr;
    void (*updateDirtyBounds)() = nullptr;
    void (*clearCameraIntermediateRenderers)(Camera& camera) = nullptr;
};
RendererSceneSeam& GetRendererSceneSeam();
