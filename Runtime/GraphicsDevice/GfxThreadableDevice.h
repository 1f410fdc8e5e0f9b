#pragma once

#include "Runtime/GraphicsDevice/GfxDevice.h"

class GpuProgramParameterSet;

// The base of the back-end devices that a render thread can drive. Pass set-up binds their
// programs through SetShadersThreadable on the owning thread, never through
// SetShadersMainThread.
class GfxThreadableDevice : public GfxDevice
{
public:
    GfxThreadableDevice() { m_Threadable = true; }

    void SetShadersMainThread(GpuProgram* const programs[kGpuProgramStageCount],
                              GpuProgramParameterSet* const parameters[kGpuProgramStageCount],
                              const ShaderPropertySheet* properties) final;

    // Called between the device client's acquiring and releasing of thread ownership when a
    // client attaches to this device.
    virtual void OnDeviceClientAttached() {}
    virtual void SetShadersThreadable(GpuProgram* const programs[kGpuProgramStageCount],
                                      const GpuProgramParameterSet* const parameters[kGpuProgramStageCount],
                                      const uint8_t* const parameterStreams[kGpuProgramStageCount]) = 0;
};
