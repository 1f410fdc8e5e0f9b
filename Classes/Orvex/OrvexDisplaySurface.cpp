/*
 * Describes a display's target and displayable buffers from its surface record, and hands the
 * record's engine surfaces back with each pointer nulled.
 */
#include "Classes/Orvex/OrvexDisplaySurface.h"

AppSurfaceDesc TargetSurfaceDesc(const OrvexDisplaySurfaceBase& surface)
{
    return {int32_t(surface.targetWidth), int32_t(surface.targetHeight), 1, surface.msaaSamples, 1};
}

AppSurfaceDesc SystemSurfaceDesc(const OrvexDisplaySurfaceBase& surface)
{
    // One sample whatever msaaSamples holds: multisampling belongs to the target's description
    // alone.
    return {int32_t(surface.systemWidth), int32_t(surface.systemHeight), 1, 1, 1};
}

void ReleaseEngineSurface(RenderSurfaceBase*& surface)
{
    AppDestroyRenderSurface(surface);
    surface = nullptr;
}

void ReleaseBaseEngineSurfaces(OrvexDisplaySurfaceBase& surface)
{
    ReleaseEngineSurface(surface.engineColorBuffer);
    ReleaseEngineSurface(surface.systemColorBuffer);
    ReleaseEngineSurface(surface.engineDepthBuffer);
    ReleaseEngineSurface(surface.systemDepthBuffer);
}
