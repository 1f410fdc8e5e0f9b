#include "Runtime/Lighting/LightingClasses.h"

#include "Runtime/Lighting/GI/LightmapSettings.h"
#include "Runtime/Lighting/Light.h"
#include "Runtime/Lighting/LightProbes.h"
#include "Runtime/Lighting/RenderSettings.h"
#include "Runtime/ObjectModel/NativeClassBinding.h"

void RegisterLightingClasses()
{
    RegisterNativeClass<Light>(&Light::InitializeClass, nullptr, &Light::CleanupClass);
    RegisterNativeClass<RenderSettings>(&RenderSettings::InitializeClass, &RenderSettings::PostInitializeClass,
                                        &RenderSettings::CleanupClass);
    RegisterNativeClass<LightProbes>(nullptr, nullptr, nullptr);
    RegisterNativeClass<LightmapSettings>(nullptr, nullptr, nullptr);
}
