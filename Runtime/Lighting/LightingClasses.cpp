#include "Runtime/Lighting/LightingClasses.h"

#include "Runtime/Lighting/ActiveLights.h"
#include "Runtime/Lighting/GI/LightmapSettings.h"
#include "Runtime/Lighting/Light.h"
#include "Runtime/Lighting/LightProbes.h"
#include "Runtime/Lighting/RenderSettings.h"
#include "Runtime/Lighting/Skybox.h"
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
    SetRenderSettingsHooks(hooks);
}
}  // namespace

void RegisterLightingClasses()
{
    InstallBuiltinTextureHooks();
    RegisterNativeClass<Light>(&Light::InitializeClass, nullptr, &Light::CleanupClass);
    RegisterNativeClass<RenderSettings>(&RenderSettings::InitializeClass, &RenderSettings::PostInitializeClass,
                                        &RenderSettings::CleanupClass);
    RegisterNativeClass<LightProbes>(nullptr, nullptr, nullptr);
    RegisterNativeClass<LightmapSettings>(nullptr, nullptr, nullptr);
    RegisterNativeClass<Skybox>(nullptr, nullptr, &Skybox::CleanupClass);
}
