#include "Classes/Orvex/OrvexDisplaySurface.h"

AppSurfaceDesc TargetSurfaceDesc(const OrvexDisplaySurfaceBase& surface)
{
    return {int32_t(surface.targetWidth), int32_t(surface.targetHeight), 1, surface.msaaSamples, 1};
}

AppSurfaceDesc SystemSurfaceDesc(const OrvexDisplaySurfaceBase& surface)
{
    return {int32_t(surface.systemWidth), int32_t(surface.systemHeight), 1, 1, 1};
}
