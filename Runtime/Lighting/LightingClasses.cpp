#include "Runtime/Lighting/LightingClasses.h"

#include "Runtime/Lighting/ActiveLights.h"
#include "Runtime/Lighting/GI/LightmapSettings.h"
#include "Runtime/Lighting/Light.h"
#include "Runtime/Lighting/LightProbes.h"
#include "Runtime/Lighting/ReflectionProbes.h"
#include "Runtime/Lighting/RenderSettings.h"
#include "Runtime/Lighting/Skybox.h"
#include "Runtime/Lighting/SkyboxDrawing.h"
#include "Runtime/ObjectModel/NativeClassBinding.h"
#include "Runtime/TexturesImages/BuiltinTextures.h"
#include "Runtime/TexturesImages/Texture2D.h"

namespace
{
Texture* BuiltinAttenuationTexture()
{
    return GetBuiltinAttenuationTexture();
}

Texture* BuiltinHaloTexture()
{
    return GetBuiltinHaloTexture();
}

Light* BrightestDirectionalLight()
{
    return FindBrightestDirectionalLight(false);
}

void SetDefaultReflection(Texture* cubemap, float intensity)
{
    if (ReflectionProbes* probes = GetReflectionProbes())
        probes->SetDefaultReflection(cubemap != nullptr ? cubemap->GetInstanceID() : 0, intensity);
}

bool ProbeManagerIsRendering()
{
    ReflectionProbes* probes = GetReflectionProbes();
    return probes != nullptr && probes->IsRenderingProbe();
}

// The reflection-probe manager lives exactly as long as the render settings' class.
void InitializeRenderSettingsAndProbes()
{
    ReflectionProbes::Create();
    RenderSettings::InitializeClass();
}

void CleanupRenderSettingsAndProbes()
{
    RenderSettings::CleanupClass();
    ReflectionProbes::Destroy();
}

// The render settings create the built-in textures, fall back on two of them, and take the
// brightest directional light as the sun when none is set; the other hooks stay as whoever
// installed them left them.
void InstallBuiltinTextureHooks()
{
    RenderSettingsHooks hooks = GetRenderSettingsHooks();
    hooks.findBrightestDirectionalLight = &BrightestDirectionalLight;
    hooks.initializeBuiltinTextures = &InitializeBuiltinTextures;
    hooks.builtinAttenuationTexture = &BuiltinAttenuationTexture;
    hooks.builtinHaloTexture = &BuiltinHaloTexture;
    hooks.setDefaultReflection = &SetDefaultReflection;
    SetRenderSettingsHooks(hooks);
    SetSkyboxLightingHooks(SkyboxLightingHooks{&ProbeManagerIsRendering});
}
}  // namespace

void RegisterLightingClasses()
{
    InstallBuiltinTextureHooks();
    RegisterNativeClass<Light>(&Light::InitializeClass, nullptr, &Light::CleanupClass);
    RegisterNativeClass<RenderSettings>(&InitializeRenderSettingsAndProbes, &RenderSettings::PostInitializeClass,
                                        &CleanupRenderSettingsAndProbes);
    RegisterNativeClass<LightProbes>(nullptr, nullptr, nullptr);
    RegisterNativeClass<LightmapSettings>(nullptr, nullptr, nullptr);
    RegisterNativeClass<Skybox>(nullptr, nullptr, &Skybox::CleanupClass);
}
