/*
 * Answers questions about cameras through one shared table of function pointers, and falls back to
 * no camera, or to an identity view with an empty mask, while the matching entry is null.
 */
#include "Runtime/RendererScene/RenderingCameraSeam.h"

RenderingCameraSeam& GetRenderingCameraSeam()
{
    static RenderingCameraSeam seam;
    return seam;
}

Camera* GetCurrentRenderingCamera()
{
    Camera* (*current)() = GetRenderingCameraSeam().currentCamera;
    return current != nullptr ? current() : nullptr;
}

RenderingCameraView GetRenderingCameraView(Camera& camera)
{
    if (RenderingCameraView (*viewOf)(Camera&) = GetRenderingCameraSeam().viewOf)
        return viewOf(camera);
    RenderingCameraView view;
    view.worldToCamera.SetIdentity();
    view.cameraToWorld.SetIdentity();
    view.worldToClip.SetIdentity();
    return view;
}
