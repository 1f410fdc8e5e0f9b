#pragma once

#include <cstdint>

#include "Runtime/CoreServices/Color/ColorRGBA.h"
#include "Runtime/CoreServices/Math/SphericalHarmonicsL2.h"
#include "Runtime/ObjectModel/GameManager.h"
#include "Runtime/Lighting/StoredReferences.h"

class Light;
class Texture;

// Ambient sources of "m_AmbientMode".
enum AmbientMode : int32_t
{
    kAmbientSkybox = 0,
    kAmbientTrilight = 1,
    kAmbientTrilightAlt = 2,
    kAmbientFlat = 3,
    kAmbientStoredProbe = 4,
};

// Fog modes of "m_FogMode"; 0 is the effective mode with fog off.
enum FogMode : int32_t
{
    kFogDisabled = 0,
    kFogLinear = 1,
    kFogExp = 2,
    kFogExp2 = 3,
};

// The per-scene look of the rendered world: fog, ambient light, sky, halo and flare strengths,
// default reflection and sun. The active scene's instance (context slot 24) turns its fields
// into global shader state, the device's built-in ambient and fog values and the ambient probe
// that objects without light probes are lit with.
class RenderSettings : public LevelGameManager
{
    ORVEX_DECLARE_OBJECT_CLASS(RenderSettings, LevelGameManager, 104)
public:
    RenderSettings(MemoryLabel label, ObjectCreationMode mode);

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

    void Reset() override;
    void CheckConsistency() override;
    void AfterLoad(int mode) override;

    // Pushes the whole state: textures, the ambient probe, fog, halos and flares, reflection.
    void Apply();
    void UpdateFinalAmbientProbe();
    void ApplyFog();
    // The device's built-in ambient values, before a camera draws.
    void SetupAmbient() const;
    void SetFogEnabled(bool enabled);

    ColorRGBA GetAmbientSkyColor() const;
    float GetFogFactor(float distance) const;
    Texture* GetSpotCookie() const;
    // "m_Sun" when it resolves, else the brightest directional light (or null).
    Light* GetSun() const;

    float GetHaloStrength() const { return m_HaloStrength; }
    float GetFlareStrength() const { return m_FlareStrength; }
    float GetFlareFadeSpeed() const { return m_FlareFadeSpeed; }
    int32_t GetReflectionBounces() const { return m_ReflectionBounces; }
    const SphericalHarmonicsL2& GetFinalAmbientProbe() const { return m_FinalAmbientProbe; }

    static void InitializeClass();
    static void PostInitializeClass();
    static void CleanupClass();
    // Apply on the active scene's instance.
    static void ApplyActive();

    bool m_Fog = false;
    ColorRGBA m_FogColor;
    int32_t m_FogMode = kFogExp2;
    float m_FogDensity = 0.0f;
    float m_LinearFogStart = 0.0f;
    float m_LinearFogEnd = 0.0f;
    ColorRGBA m_AmbientSkyColor;
    ColorRGBA m_AmbientEquatorColor;
    ColorRGBA m_AmbientGroundColor;
    float m_AmbientIntensity = 0.0f;
    int32_t m_AmbientMode = kAmbientSkybox;
    MaterialReference m_SkyboxMaterial;
    float m_HaloStrength = 0.0f;
    float m_FlareStrength = 0.0f;
    float m_FlareFadeSpeed = 0.0f;
    Texture2DReference m_HaloTexture;
    Texture2DReference m_SpotCookie;
    int32_t m_DefaultReflectionMode = 0;
    int32_t m_DefaultReflectionResolution = 0;
    int32_t m_ReflectionBounces = 0;
    float m_ReflectionIntensity = 0.0f;
    CubemapReference m_CustomReflection;
    SphericalHarmonicsL2 m_AmbientProbe;
    CubemapReference m_GeneratedSkyboxReflection;
    PPtr<Light> m_Sun;

private:
    void SetDefaultValues();

    SphericalHarmonicsL2 m_FinalAmbientProbe;
};

// The RenderSettings of context slot 24: null when the active scene has none.
RenderSettings* FindRenderSettings();
RenderSettings& GetRenderSettings();

// What the render settings take from subsystems that are not here yet. Each hook may be null:
// its texture or query then counts as missing.
struct RenderSettingsHooks
{
    Texture* (*builtinAttenuationTexture)() = nullptr;
    Texture* (*builtinHaloTexture)() = nullptr;
    // The built-in Texture2D resource "Soft.psd".
    Texture* (*builtinSoftCookie)() = nullptr;
    // Runs once after the class initialisation to create the built-in textures.
    void (*initializeBuiltinTextures)() = nullptr;
    // The brightest directional light of the light manager, or null.
    Light* (*findBrightestDirectionalLight)() = nullptr;
    // The reflection-probe manager's default reflection (cubemap or null, intensity).
    void (*setDefaultReflection)(Texture* cubemap, float intensity) = nullptr;
};
void SetRenderSettingsHooks(const RenderSettingsHooks& hooks);
const RenderSettingsHooks& GetRenderSettingsHooks();
