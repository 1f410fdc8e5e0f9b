/*
 * Holds a scene's fog, ambient, halo, flare and reflection settings and turns them into global
 * shader state. Values arrive through Transfer, which upgrades older data, and CheckConsistency
 * brings several of them into range. Apply then pushes them out: textures and fog keywords go to
 * the pass globals, fog vectors to the device, and the default reflection to a hook. It runs after
 * loading, when the active scene changes, or through ApplyActive. The ambient vectors are the
 * exception, because Apply only rebuilds the final ambient probe and SetupAmbient has to be called
 * separately. Built-in textures and the search for the brightest light come from the hooks in
 * gHooks.
 */
#include "Runtime/Lighting/RenderSettings.h"

#include <algorithm>
#include <cmath>

#include "Runtime/CoreServices/Modules/EffectiveColorSpace.h"
#include "Runtime/CoreServices/Modules/GlobalCallbacks.h"
#include "Runtime/GraphicsDevice/CurrentGfxDevice.h"
#include "Runtime/GraphicsDevice/GfxDevice.h"
#include "Runtime/Lighting/Light.h"
#include "Runtime/Lighting/LightManager.h"
#include "Runtime/ObjectModel/ManagerContext.h"
#include "Runtime/ObjectModel/Serialize/CheckedReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/RemapTransfer.h"
#include "Runtime/ObjectModel/Serialize/StreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/StreamWriteTransfer.h"
#include "Runtime/ObjectModel/Serialize/SwappedStreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"
#include "Runtime/ShaderProperties/BuiltinShaderParamNames.h"
#include "Runtime/ShaderProperties/ColorSpaceConversion.h"
#include "Runtime/ShaderProperties/FastPropertyName.h"
#include "Runtime/ShaderProperties/PassGlobals.h"
#include "Runtime/ShaderProperties/ShaderKeywords.h"
#include "Runtime/TexturesImages/Texture.h"

namespace
{
// Written with the data and compared in Transfer; a change to the meaning of a stored field needs
// a higher number and an upgrade step there.
constexpr int kRenderSettingsVersion = 6;
constexpr int kMaterialClassID = 21;
// Every use tests its hook for null first, so a partly filled set works and the missing services
// are skipped or yield null.
RenderSettingsHooks gHooks;

// Alpha is scaled along with the colour channels.
ColorRGBA Scaled(const ColorRGBA& color, float scale)
{
    return ColorRGBA(color.r * scale, color.g * scale, color.b * scale, color.a * scale);
}

// Alpha is not a colour value, so it passes through unconverted.
ColorRGBA LinearRGB(const ColorRGBA& color)
{
    return ColorRGBA(SRGBToLinearValue(color.r), SRGBToLinearValue(color.g), SRGBToLinearValue(color.b), color.a);
}

// Channels may come out negative; UpdateFinalAmbientProbe relies on that to darken a direction.
ColorRGBA Difference(const ColorRGBA& a, const ColorRGBA& b)
{
    return ColorRGBA(a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a);
}

// A name that is not a built-in vector parameter is ignored without any message, so a misspelt
// name shows up only as a value that never changes.
void SetBuiltinVector(GfxDevice& device, const char* name, const Vector4f& value)
{
    int row = -1;
    if (IsBuiltinVectorParam(name, &row))
        device.GetBuiltinParamValues().SetVector(row, value);
}

void SetGlobalTexture(const char* name, Texture* texture)
{
    PassGlobals* globals = GetPassGlobals();
    if (globals == nullptr)
        return;
    // Null is written rather than skipped, so a texture set by earlier settings does not stay
    // bound under this name.
    if (texture == nullptr)
    {
        globals->properties.SetTexture(FastPropertyName(name), nullptr);
        return;
    }
    globals->properties.SetTextureIDAndSize(FastPropertyName(name), texture->GetTextureID(), texture->GetGLWidth(),
                                            texture->GetGLHeight(), texture->GetTexelSizeX(), texture->GetTexelSizeY());
}

// The scene arguments are not needed, as the active settings are looked up through the manager
// context. It is a named function because CleanupClass must unregister the same address.
void ApplyActiveOnSceneChange(RuntimeScene*, RuntimeScene*)
{
    RenderSettings::ApplyActive();
}
}  // namespace

void SetRenderSettingsHooks(const RenderSettingsHooks& hooks)
{
    gHooks = hooks;
}

const RenderSettingsHooks& GetRenderSettingsHooks()
{
    return gHooks;
}

// Null when no manager is registered; the class check guards the downcast.
RenderSettings* FindRenderSettings()
{
    Object* manager = GetManagerFromContext(kRenderSettings);
    return manager != nullptr && manager->IsDerivedFrom(RenderSettings::kClassID) ? static_cast<RenderSettings*>(manager)
                                                                                  : nullptr;
}

// Requires a registered manager, since the pointer is dereferenced unchecked. Code that may run
// without one should call FindRenderSettings.
RenderSettings& GetRenderSettings()
{
    return *FindRenderSettings();
}

RenderSettings::RenderSettings(MemoryLabel label, ObjectCreationMode mode) : LevelGameManager(label, mode)
{
    // Objects made for loading may be made off the main thread: no built-in look-up here.
    SetDefaultValues();
}

void RenderSettings::Reset()
{
    Super::Reset();
    SetDefaultValues();
    // Must follow SetDefaultValues, which clears the cookie. The constructor skips this look-up
    // and leaves the cookie empty until Apply fills it.
    m_SpotCookie = Texture2DReference(gHooks.builtinSoftCookie != nullptr ? gHooks.builtinSoftCookie() : nullptr);
}

// Shared by the constructor and Reset, so it may only assign plain values and empty references.
// The skybox material, ambient probe, generated reflection and sun are not touched here.
void RenderSettings::SetDefaultValues()
{
    m_Fog = false;
    m_FogColor = ColorRGBA(0.5f, 0.5f, 0.5f, 1.0f);
    m_FogMode = kFogExp2;
    m_FogDensity = 0.01f;
    m_LinearFogStart = 0.0f;
    m_LinearFogEnd = 300.0f;
    m_AmbientSkyColor = ColorRGBA(0.212f, 0.227f, 0.259f, 1.0f);
    m_AmbientEquatorColor = ColorRGBA(0.114f, 0.125f, 0.133f, 1.0f);
    m_AmbientGroundColor = ColorRGBA(0.047f, 0.043f, 0.035f, 1.0f);
    m_AmbientIntensity = 1.0f;
    m_AmbientMode = kAmbientSkybox;
    m_HaloStrength = 0.5f;
    m_FlareStrength = 1.0f;
    m_FlareFadeSpeed = 3.0f;
    m_HaloTexture = Texture2DReference();
    m_SpotCookie = Texture2DReference();
    m_DefaultReflectionMode = 0;
    m_DefaultReflectionResolution = 128;
    m_ReflectionBounces = 1;
    m_ReflectionIntensity = 1.0f;
    m_CustomReflection = CubemapReference();
}

// The order of the calls is the order of the fields in the stream, so moving one changes the
// stored layout. Upgrades come after the last field because they combine several values.
template <class TransferFunction>
void RenderSettings::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(kRenderSettingsVersion);
    transfer.Transfer(m_Fog, "m_Fog");
    transfer.Align();
    transfer.Transfer(m_FogColor, "m_FogColor");
    transfer.Transfer(m_FogMode, "m_FogMode");
    transfer.Transfer(m_FogDensity, "m_FogDensity");
    transfer.Transfer(m_LinearFogStart, "m_LinearFogStart");
    transfer.Transfer(m_LinearFogEnd, "m_LinearFogEnd");
    // Scenes of version 1 stored one ambient colour.
    const bool legacyAmbient = transfer.IsReading() && transfer.IsVersionSmallerOrEqual(1);
    // Starts from the current sky colour, so the upgrade still has a sensible value if the old
    // field is absent.
    ColorRGBA ambientLight = m_AmbientSkyColor;
    if (legacyAmbient)
        transfer.Transfer(ambientLight, "m_AmbientLight");
    transfer.Transfer(m_AmbientSkyColor, "m_AmbientSkyColor");
    transfer.Transfer(m_AmbientEquatorColor, "m_AmbientEquatorColor");
    transfer.Transfer(m_AmbientGroundColor, "m_AmbientGroundColor");
    transfer.Transfer(m_AmbientIntensity, "m_AmbientIntensity");
    transfer.Transfer(m_AmbientMode, "m_AmbientMode");
    transfer.Transfer(m_SkyboxMaterial, "m_SkyboxMaterial");
    transfer.Transfer(m_HaloStrength, "m_HaloStrength");
    transfer.Transfer(m_FlareStrength, "m_FlareStrength");
    transfer.Transfer(m_FlareFadeSpeed, "m_FlareFadeSpeed");
    transfer.Transfer(m_HaloTexture, "m_HaloTexture");
    transfer.Transfer(m_SpotCookie, "m_SpotCookie");
    transfer.Transfer(m_DefaultReflectionMode, "m_DefaultReflectionMode");
    transfer.Transfer(m_DefaultReflectionResolution, "m_DefaultReflectionResolution");
    transfer.Transfer(m_ReflectionBounces, "m_ReflectionBounces");
    transfer.Transfer(m_ReflectionIntensity, "m_ReflectionIntensity");
    transfer.Transfer(m_CustomReflection, "m_CustomReflection");
    transfer.Transfer(m_AmbientProbe, "m_AmbientProbe");
    transfer.Transfer(m_GeneratedSkyboxReflection, "m_GeneratedSkyboxReflection");
    transfer.Transfer(m_Sun, "m_Sun");

    // Done only now, because the transfers of the three colours and the mode above could otherwise
    // overwrite the result.
    if (legacyAmbient)
    {
        m_AmbientSkyColor = ambientLight;
        m_AmbientEquatorColor = ambientLight;
        m_AmbientGroundColor = ambientLight;
        m_AmbientMode = kAmbientFlat;
    }
    if (transfer.IsReading())
    {
        // Up to version 4 the flat colour is taken from the equator field, while flat mode now
        // reads the sky field. Version 1 data also passes here, but its two colours are already
        // equal.
        if (transfer.IsVersionSmallerOrEqual(4) && m_AmbientMode == kAmbientFlat)
            m_AmbientSkyColor = m_AmbientEquatorColor;
        // The mode must be final by now, since trilight scenes keep their ambient intensity. As an
        // example, a stored 0.5 becomes about 0.735, while 1.0 stays 1.0.
        if (transfer.IsVersionSmallerOrEqual(5))
        {
            // Older scenes stored these multipliers in linear terms.
            if (m_AmbientMode != kAmbientTrilight && GetEffectiveColorSpace() == 1)
                m_AmbientIntensity = LinearToSRGBValue(m_AmbientIntensity);
            m_ReflectionIntensity = LinearToSRGBValue(m_ReflectionIntensity);
        }
    }
}

ORVEX_IMPLEMENT_OBJECT_CLASS(RenderSettings)

void RenderSettings::CheckConsistency()
{
    Super::CheckConsistency();
    m_FogDensity = std::clamp(m_FogDensity, 0.0f, 1.0f);
    m_HaloStrength = std::clamp(m_HaloStrength, 0.0f, 1.0f);
    m_DefaultReflectionResolution = std::max(m_DefaultReflectionResolution, int32_t(2));
    // Keeps the end beyond the start: start 50 and end 20 give an end of 50.01. At a very large
    // start the 0.01 is lost to float rounding, so ApplyFog still tests the range itself.
    m_LinearFogEnd = std::max(m_LinearFogEnd, m_LinearFogStart + 0.01f);
    m_ReflectionBounces = std::clamp(m_ReflectionBounces, int32_t(1), int32_t(5));
}

void RenderSettings::AfterLoad(int mode)
{
    Super::AfterLoad(mode);
    // Settings that are loaded but are not the registered manager must not overwrite the global
    // state of the active ones.
    if (mode == 0 && FindRenderSettings() == this)
        Apply();
}

// May be called repeatedly: each step replaces the previous state instead of adding to it.
void RenderSettings::Apply()
{
    SetGlobalTexture("_LightTextureB0",
                     gHooks.builtinAttenuationTexture != nullptr ? gHooks.builtinAttenuationTexture() : nullptr);
    // The fallback is stored in the member, so GetSpotCookie returns it from now on. The halo
    // fallback below stays local and leaves m_HaloTexture empty.
    if (m_SpotCookie.Dereference() == nullptr)
        m_SpotCookie = Texture2DReference(gHooks.builtinSoftCookie != nullptr ? gHooks.builtinSoftCookie() : nullptr);
    UpdateFinalAmbientProbe();
    ApplyFog();
    Texture* halo = m_HaloTexture.Dereference();
    if (halo == nullptr && gHooks.builtinHaloTexture != nullptr)
        halo = gHooks.builtinHaloTexture();
    SetGlobalTexture("_HaloFalloff", halo);
    if (LightManager* lights = GetLightManagerPtr())
    {
        // Next needs the current light, so it must still exist after both updates.
        for (Light* light = lights->First(); light != nullptr; light = lights->Next(*light))
        {
            light->UpdateHalo();
            light->UpdateFlare();
        }
    }
    if (gHooks.setDefaultReflection != nullptr)
    {
        // Mode 0 picks the generated skybox reflection and any other value the custom one. An
        // unset reference is passed on as null.
        Texture* reflection = m_DefaultReflectionMode == 0 ? m_GeneratedSkyboxReflection.Dereference()
                                                           : m_CustomReflection.Dereference();
        gHooks.setDefaultReflection(reflection, m_ReflectionIntensity);
    }
}

// Chooses between the stored probe and one built from the three colours. Skybox mode without a
// valid material cannot use the stored probe and falls back to a uniform sky colour.
void RenderSettings::UpdateFinalAmbientProbe()
{
    Object* skybox = m_SkyboxMaterial.Dereference();
    const bool hasSkybox = skybox != nullptr && skybox->IsDerivedFrom(kMaterialClassID);
    if ((m_AmbientMode == kAmbientSkybox && hasSkybox) || m_AmbientMode == kAmbientStoredProbe)
    {
        m_FinalAmbientProbe = m_AmbientProbe;
        return;
    }
    // Intensity is applied before the conversion, so it acts in sRGB terms: colour 0.5 at
    // intensity 0.5 gives 0.25, about 0.051 linear, whereas scaling afterwards would give about
    // 0.107. The probe is linear in either colour space.
    const ColorRGBA sky = LinearRGB(Scaled(m_AmbientSkyColor, m_AmbientIntensity));
    ColorRGBA equator = LinearRGB(Scaled(m_AmbientEquatorColor, m_AmbientIntensity));
    ColorRGBA ground = LinearRGB(Scaled(m_AmbientGroundColor, m_AmbientIntensity));
    if (m_AmbientMode == kAmbientFlat || m_AmbientMode == kAmbientSkybox)
    {
        // With all three equal, both differences below are zero and only the uniform term remains.
        equator = sky;
        ground = sky;
    }
    // The Add calls accumulate, so the result of the last update has to be cleared first. The
    // equator colour is the base, and lights from above and below add what sky and ground differ
    // from it. With the default colours in trilight mode the ground term is negative (red 0.047 -
    // 0.114 = -0.067) and darkens the underside.
    m_FinalAmbientProbe.SetZero();
    m_FinalAmbientProbe.AddAmbient(equator);
    m_FinalAmbientProbe.AddDirectionalLight(Vector3f(0.0f, 1.0f, 0.0f), Difference(sky, equator));
    m_FinalAmbientProbe.AddDirectionalLight(Vector3f(0.0f, -1.0f, 0.0f), Difference(ground, equator));
}

// The device vectors and the keywords are guarded separately, so either part is updated even if
// the other is not available.
void RenderSettings::ApplyFog()
{
    const int32_t mode = m_Fog ? m_FogMode : kFogDisabled;
    if (GfxDevice* device = PeekGfxDevice())
    {
        if (mode != kFogDisabled)
        {
            SetBuiltinVector(*device, "orvex_FogStart",
                             Vector4f(m_LinearFogStart, m_LinearFogStart, m_LinearFogStart, m_LinearFogStart));
            SetBuiltinVector(*device, "orvex_FogEnd",
                             Vector4f(m_LinearFogEnd, m_LinearFogEnd, m_LinearFogEnd, m_LinearFogEnd));
            SetBuiltinVector(*device, "orvex_FogDensity", Vector4f(m_FogDensity, m_FogDensity, m_FogDensity, m_FogDensity));
            float z = 0.0f;
            float w = 0.0f;
            const float range = m_LinearFogEnd - m_LinearFogStart;
            // A near-empty range would turn the linear factor into a division by almost zero.
            if (mode == kFogLinear && std::fabs(range) > 1e-4f)
            {
                // These make distance * z + w fall from 1 at the start to 0 at the end. For start
                // 0 and end 300, z is -1/300 and w is 1, so distance 150 gives 0.5. Other modes
                // leave both at zero.
                z = -1.0f / range;
                w = m_LinearFogEnd / range;
            }
            SetBuiltinVector(*device, "orvex_FogParams",
                             Vector4f(m_FogDensity * 1.2011224f, m_FogDensity * 1.442695f, z, w));
        }
        else
        {
            // Neutral values replace those of the last fogged scene, which would otherwise remain
            // in the device.
            SetBuiltinVector(*device, "orvex_FogStart", Vector4f(10000.0f, 10000.0f, 10000.0f, 10000.0f));
            SetBuiltinVector(*device, "orvex_FogEnd", Vector4f(20000.0f, 20000.0f, 20000.0f, 20000.0f));
            SetBuiltinVector(*device, "orvex_FogDensity", Vector4f(0.0f, 0.0f, 0.0f, 0.0f));
            SetBuiltinVector(*device, "orvex_FogParams", Vector4f(0.0f, 0.0f, 0.0f, 0.0f));
        }
        const ColorRGBA color = GetEffectiveColorSpace() == 1 ? LinearRGB(m_FogColor) : m_FogColor;
        SetBuiltinVector(*device, "orvex_FogColor", Vector4f(color.r, color.g, color.b, color.a));
    }
    if (PassGlobals* globals = GetPassGlobals())
    {
        // All three are cleared first so that at most one fog keyword is on; disabled fog leaves
        // none.
        globals->keywords.Disable(kKeywordFogLinear);
        globals->keywords.Disable(kKeywordFogExp);
        globals->keywords.Disable(kKeywordFogExp2);
        if (mode == kFogLinear)
            globals->keywords.Enable(kKeywordFogLinear);
        else if (mode == kFogExp)
            globals->keywords.Enable(kKeywordFogExp);
        else if (mode == kFogExp2)
            globals->keywords.Enable(kKeywordFogExp2);
    }
}

// Writes the three colours as they are set, without regard to the ambient mode, so flat mode does
// not merge them here as it does in the probe. Does nothing without a device.
void RenderSettings::SetupAmbient() const
{
    GfxDevice* device = PeekGfxDevice();
    if (device == nullptr)
        return;
    const bool linear = GetEffectiveColorSpace() == 1;
    // Unlike the probe, these vectors follow the effective colour space and stay unconverted
    // unless it is linear.
    auto convert = [linear](const ColorRGBA& color) {
        return linear ? LinearRGB(color) : color;
    };
    const ColorRGBA sky = convert(Scaled(m_AmbientSkyColor, m_AmbientIntensity));
    const ColorRGBA equator = convert(Scaled(m_AmbientEquatorColor, m_AmbientIntensity));
    const ColorRGBA ground = convert(Scaled(m_AmbientGroundColor, m_AmbientIntensity));
    // This parameter takes half the sky colour, alpha included: a converted red of 0.212 is
    // written as 0.106.
    SetBuiltinVector(*device, "glstate_lightmodel_ambient",
                     Vector4f(0.5f * sky.r, 0.5f * sky.g, 0.5f * sky.b, 0.5f * sky.a));
    SetBuiltinVector(*device, "orvex_AmbientSky", Vector4f(sky.r, sky.g, sky.b, sky.a));
    SetBuiltinVector(*device, "orvex_AmbientEquator", Vector4f(equator.r, equator.g, equator.b, equator.a));
    SetBuiltinVector(*device, "orvex_AmbientGround", Vector4f(ground.r, ground.g, ground.b, ground.a));
}

void RenderSettings::SetFogEnabled(bool enabled)
{
    m_Fog = enabled;
    // Pushes the fog state at once, without the cost of a full Apply.
    ApplyFog();
}

// Includes the intensity but no colour space conversion.
ColorRGBA RenderSettings::GetAmbientSkyColor() const
{
    return Scaled(m_AmbientSkyColor, m_AmbientIntensity);
}

// Returns 0 for no fog and approaches 1 with distance. Density 0.01 at distance 100 gives an
// exponent of -1 and a factor of about 0.63.
float RenderSettings::GetFogFactor(float distance) const
{
    if (!m_Fog)
        return 0.0f;
    return 1.0f - std::exp(-(m_FogDensity * m_FogDensity * distance * distance));
}

Texture* RenderSettings::GetSpotCookie() const
{
    return m_SpotCookie.Dereference();
}

// An assigned sun wins over the brightest directional light. The result is null if neither exists,
// so callers must check it.
Light* RenderSettings::GetSun() const
{
    if (Light* sun = m_Sun.Dereference())
        return sun;
    return gHooks.findBrightestDirectionalLight != nullptr ? gHooks.findBrightestDirectionalLight() : nullptr;
}

void RenderSettings::ApplyActive()
{
    if (RenderSettings* settings = FindRenderSettings())
        settings->Apply();
}

void RenderSettings::InitializeClass()
{
    // The stored-name substitutions of "m_Ambient" and "m_AmbientSkyboxAmount" are in the
    // engine's renamed-field table already.
    LightManager::Create();
    // Paired with the Unregister in CleanupClass. From here on a change of scene applies whichever
    // settings are then active.
    GetGlobalCallbacks().activeSceneChanged.Register(&ApplyActiveOnSceneChange);
}

// The hooks must be installed before this runs, or the built-in textures are not initialized here.
void RenderSettings::PostInitializeClass()
{
    if (gHooks.initializeBuiltinTextures != nullptr)
        gHooks.initializeBuiltinTextures();
}

void RenderSettings::CleanupClass()
{
    // Undoes InitializeClass in reverse order, so no scene change can reach Apply through this
    // callback once the light manager is gone.
    GetGlobalCallbacks().activeSceneChanged.Unregister(&ApplyActiveOnSceneChange);
    LightManager::Destroy();
}
