#pragma once

#include "Runtime/CoreServices/Math/Matrix4x4.h"
#include "Runtime/CoreServices/Math/Vector4.h"

class GfxDevice;

// Saves the device's world, view and projection matrices and puts them back when it ends, so
// code that draws with temporary matrices (image effects, shadows, the GUI) cannot leak them.
// The restore order is projection, view, world: the device derives its view-projection from
// the view after the projection is in place. The clip planes shaders read are refreshed too.
class DeviceMatrixScope
{
public:
    explicit DeviceMatrixScope(GfxDevice& device);
    ~DeviceMatrixScope();
    DeviceMatrixScope(const DeviceMatrixScope&) = delete;
    DeviceMatrixScope& operator=(const DeviceMatrixScope&) = delete;

private:
    GfxDevice& m_Device;
    Matrix4x4f m_World;
    Matrix4x4f m_View;
    Matrix4x4f m_Projection;
};

// The same for view and projection only; the world matrix is left as the scope finds it.
class DeviceViewProjectionScope
{
public:
    explicit DeviceViewProjectionScope(GfxDevice& device);
    ~DeviceViewProjectionScope();
    DeviceViewProjectionScope(const DeviceViewProjectionScope&) = delete;
    DeviceViewProjectionScope& operator=(const DeviceViewProjectionScope&) = delete;

private:
    GfxDevice& m_Device;
    Matrix4x4f m_View;
    Matrix4x4f m_Projection;
};

// The six planes of a clip matrix in the order left, right, bottom, top, near, far, each as
// (normal, distance) with a unit normal; a point p is inside when dot(normal, p) + distance >= 0.
void ExtractFrustumPlanes(const Matrix4x4f& clip, Vector4f planes[6]);

// Writes "orvex_CameraWorldClipPlanes0".."5" from the device's API projection times its view
// matrix. Run after every view or projection change that shaders should see.
void SetCameraWorldClipPlanes(GfxDevice& device);
