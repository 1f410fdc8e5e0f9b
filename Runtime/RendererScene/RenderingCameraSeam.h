#pragma once

#include <cstdint>

#include "Runtime/CoreServices/Math/Matrix4x4.h"

class Camera;

// What a camera's view gives the geometry built to face it (line and trail strips).
struct RenderingCameraView
{
    Matrix4x4f worldToCamera;
    Matrix4x4f cameraToWorld;
    Matrix4x4f worldToClip;
    uint32_t cullingMask = 0;
};

// What renderers, which sit below the cameras, ask of them: the camera rendering now and the
// view of a camera. The camera class installs both at its set-up; until then there is no
// current camera and a view is the identity with an empty culling mask.
struct RenderingCameraSeam
{
    Camera* (*currentCamera)() = nullptr;
    RenderingCameraView (*viewOf)(Camera& camera) = nullptr;
};
RenderingCameraSeam& GetRenderingCameraSeam();

Camera* GetCurrentRenderingCamera();
RenderingCameraView GetRenderingCameraView(Camera& camera);
