/*
 * Logs an error for any attempt to bind programs through the main-thread entry point; the override
 * is final, so no derived back end can make that path work.
 */
#include "Runtime/GraphicsDevice/GfxThreadableDevice.h"

#include "Runtime/CoreServices/Logging/LogAssert.h"

void GfxThreadableDevice::SetShadersMainThread(GpuProgram* const programs[kGpuProgramStageCount],
                                               GpuProgramParameterSet* const parameters[kGpuProgramStageCount],
                                               const ShaderPropertySheet* properties)
{
    (void)programs, (void)parameters, (void)properties;
    ErrorString("Don't call SetShadersMainThread on threadable device! Use GraphicsHelper instead");
}
