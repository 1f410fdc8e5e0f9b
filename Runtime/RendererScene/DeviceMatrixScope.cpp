/*
 * Keeps temporary matrix changes local: a scope copies the device's matrices when built, writes
 * them back when destroyed, then rebuilds the clip planes from what the device holds at that
 * moment. The rebuild splits projection times view into six planes and stores them in the built-in
 * shader values, so it has to follow the matrix setters.
 */
#include "Runtime/RendererScene/DeviceMatrixScope.h"

#include <cmath>

#include "Runtime/GraphicsDevice/BuiltinShaderParamValues.h"
#include "Runtime/GraphicsDevice/GfxDevice.h"

DeviceMatrixScope::DeviceMatrixScope(GfxDevice& device)
    : m_Device(device), m_World(device.GetWorldMatrix()), m_View(device.GetViewMatrix()),
      m_Projection(device.GetProjectionMatrix())
{
}

DeviceMatrixScope::~DeviceMatrixScope()
{
    m_Device.SetProjectionMatrix(m_Projection);
    m_Device.SetViewMatrix(m_View);
    m_Device.SetWorldMatrix(m_World);
    SetCameraWorldClipPlanes(m_Device);
}

DeviceViewProjectionScope::DeviceViewProjectionScope(GfxDevice& device)
    : m_Device(device), m_View(device.GetViewMatrix()), m_Projection(device.GetProjectionMatrix())
{
}

DeviceViewProjectionScope::~DeviceViewProjectionScope()
{
    m_Device.SetProjectionMatrix(m_Projection);
    m_Device.SetViewMatrix(m_View);
    SetCameraWorldClipPlanes(m_Device);
}

void ExtractFrustumPlanes(const Matrix4x4f& clip, Vector4f planes[6])
{
    // Each clip test becomes a row sum: x >= -w is (r3 + r0).p >= 0. An identity matrix gives
    // planes[0] = (1, 0, 0, 1), so x = -1 lies on the plane and x = -2 gives -1, outside.
    auto row = [&clip](int r) { return Vector4f(clip.Get(r, 0), clip.Get(r, 1), clip.Get(r, 2), clip.Get(r, 3)); };
    const Vector4f r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
    planes[0] = r3 + r0;
    planes[1] = r3 - r0;
    planes[2] = r3 + r1;
    planes[3] = r3 - r1;
    planes[4] = r3 + r2;
    planes[5] = r3 - r2;
    for (int i = 0; i < 6; ++i)
    {
        // The length is of the normal alone, but w is scaled with it, so the plane does not move:
        // (2, 0, 0, 4) becomes (1, 0, 0, 2).
        const float length = std::sqrt(planes[i].x * planes[i].x + planes[i].y * planes[i].y + planes[i].z * planes[i].z);
        // A degenerate matrix has zero-length rows; leave such a plane as it is rather than
        // hand shaders infinities.
        if (length > 0.0f)
            planes[i] = planes[i] * (1.0f / length);
    }
}

void SetCameraWorldClipPlanes(GfxDevice& device)
{
    static const char* const kNames[6] = {
        "orvex_CameraWorldClipPlanes0", "orvex_CameraWorldClipPlanes1", "orvex_CameraWorldClipPlanes2",
        "orvex_CameraWorldClipPlanes3", "orvex_CameraWorldClipPlanes4", "orvex_CameraWorldClipPlanes5",
    };
    // Shared by calls for any device; once rows[0] is found the lookup is not repeated.
    static int rows[6] = {-1, -1, -1, -1, -1, -1};
    if (rows[0] < 0)
    {
        for (int i = 0; i < 6; ++i)
            IsBuiltinVectorParam(kNames[i], &rows[i]);
    }
    Matrix4x4f worldToClip = device.GetDeviceProjectionMatrix();
    worldToClip *= device.GetViewMatrix();
    Vector4f planes[6];
    ExtractFrustumPlanes(worldToClip, planes);
    BuiltinShaderParamValues& values = device.GetBuiltinParamValues();
    for (int i = 0; i < 6; ++i)
        values.SetVector(rows[i], planes[i]);
}
