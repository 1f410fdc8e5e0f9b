/*
 * Exercises RenderSettings through its effects: a test sets public fields, calls a method such as
 * ApplyFog, SetupAmbient or Apply, and then reads back the device's built-in vectors, the global
 * keywords and the global texture properties. The fixture makes fresh settings for each test and
 * puts back the process-wide hooks and manager slot afterwards. Other tests read bytes of older
 * scene versions into the settings and check the converted values. The last one reaches the
 * settings through the manager context and the active-scene callback instead of calling them
 * directly.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "Runtime/CoreServices/Modules/GlobalCallbacks.h"
#include "Runtime/Lighting/HaloManager.h"
#include "Runtime/Lighting/RenderSettings.h"
#include "Runtime/Lighting/Tests/LightingTestSupport.h"
#include "Runtime/ObjectModel/ManagerContext.h"
#include "Runtime/ObjectModel/Tests/TransferTestSupport.h"
#include "Runtime/ShaderProperties/BuiltinShaderParamNames.h"
#include "Runtime/ShaderProperties/FastPropertyName.h"
#include "Runtime/ShaderProperties/PassGlobals.h"
#include "Runtime/ShaderProperties/ShaderKeywords.h"
#include "Runtime/TexturesImages/BuiltinTextures.h"
#include "Runtime/TexturesImages/Texture2D.h"

namespace
{
class RenderSettingsTest : public LightingTest
{
protected:
    // The hooks are process-wide, so they are copied before a test body can replace them.
    RenderSettingsTest() : savedHooks(GetRenderSettingsHooks())
    {
        settings = New<RenderSettings>();
        // Tests build on the values Reset leaves; the fog factor test, for one, needs fog to start
        // switched off.
        settings->Reset();
    }
    ~RenderSettingsTest() override
    {
        // Only the active-scene test fills this slot, but clearing it here covers every test, so a
        // later one does not find this fixture's settings there.
        SetManagerInContext(kRenderSettings, nullptr);
        // The class registration's hooks, for the tests that come after.
        SetRenderSettingsHooks(savedHooks);
    }

    // Resolves the name to a row and reads that row from the device, so it sees what the settings
    // last wrote there and not the settings' own fields.
    Vector4f Builtin(const char* name) const
    {
        int row = -1;
        EXPECT_TRUE(IsBuiltinVectorParam(name, &row)) << name;
        return device.GetBuiltinParamValues().GetVector(row);
    }
    bool KeywordOn(int keyword) const { return GetPassGlobals()->keywords.IsEnabled(keyword); }
    // Gives -1 when the global sheet has no texture under that name, so a property that was never
    // set is told apart from one that holds a texture.
    int32_t GlobalTextureID(const char* name) const
    {
        const ShaderPropertySheet& sheet = GetPassGlobals()->properties;
        const int offset = sheet.FindTexture(FastPropertyName(name));
        return offset < 0 ? -1 : sheet.GetTextureAt(offset).textureID;
    }

    RenderSettings* settings = nullptr;
    // Held by value: installing other hooks leaves this copy as it was.
    RenderSettingsHooks savedHooks;
};

// The tolerance is absolute. For the fog distances it amounts to exact equality, since
// neighbouring floats near 10000 lie about 0.001 apart.
void ExpectVector(const Vector4f& expected, const Vector4f& actual, const char* what)
{
    EXPECT_NEAR(expected.x, actual.x, 1e-6) << what;
    EXPECT_NEAR(expected.y, actual.y, 1e-6) << what;
    EXPECT_NEAR(expected.z, actual.z, 1e-6) << what;
    EXPECT_NEAR(expected.w, actual.w, 1e-6) << what;
}

// Density, start and end stay as Reset left them, so the expected numbers must come from the
// fog-off path. The loop changes only the mode and expects the same result each time.
TEST_F(RenderSettingsTest, FogOffTakesTheFarValuesWhateverTheMode)
{
    for (int32_t mode : {kFogLinear, kFogExp, kFogExp2})
    {
        settings->m_Fog = false;
        settings->m_FogMode = mode;
        settings->ApplyFog();
        ExpectVector(Vector4f(10000.0f, 10000.0f, 10000.0f, 10000.0f), Builtin("orvex_FogStart"), "start");
        ExpectVector(Vector4f(20000.0f, 20000.0f, 20000.0f, 20000.0f), Builtin("orvex_FogEnd"), "end");
        ExpectVector(Vector4f(0.0f, 0.0f, 0.0f, 0.0f), Builtin("orvex_FogDensity"), "density");
        ExpectVector(Vector4f(0.0f, 0.0f, 0.0f, 0.0f), Builtin("orvex_FogParams"), "params");
        EXPECT_FALSE(KeywordOn(kKeywordFogLinear) || KeywordOn(kKeywordFogExp) || KeywordOn(kKeywordFogExp2));
    }
}

// For linear fog z is -1 / (end - start) and w is end / (end - start). With 10 and 110 that is
// -0.01 and 1.1, so distance * z + w is 1 at the start (-0.1 + 1.1) and 0 at the end (-1.1 + 1.1).
TEST_F(RenderSettingsTest, FogParametersFollowTheMode)
{
    struct Case
    {
        int32_t mode;
        float start;
        float end;
        float density;
        float z;
        float w;
        int keyword;
    };
    // The second row would give a z of about -20000 if the division were carried out; z and w are
    // expected to be 0 instead, while the linear keyword stays on. The exponential rows have the
    // same 10 to 110 range as the first and must still leave z and w at 0.
    const Case kCases[] = {
        {kFogLinear, 10.0f, 110.0f, 0.02f, -0.01f, 1.1f, kKeywordFogLinear},
        {kFogLinear, 5.0f, 5.00005f, 0.02f, 0.0f, 0.0f, kKeywordFogLinear},   // a range of 1e-4 or less
        {kFogExp, 10.0f, 110.0f, 0.5f, 0.0f, 0.0f, kKeywordFogExp},
        {kFogExp2, 10.0f, 110.0f, 0.01f, 0.0f, 0.0f, kKeywordFogExp2},
    };
    for (const Case& c : kCases)
    {
        settings->m_Fog = true;
        settings->m_FogMode = c.mode;
        settings->m_LinearFogStart = c.start;
        settings->m_LinearFogEnd = c.end;
        settings->m_FogDensity = c.density;
        settings->ApplyFog();
        // x and y depend on the density alone and are filled in linear mode too: 0.02 gives about
        // 0.0240 and 0.0289.
        const Vector4f params = Builtin("orvex_FogParams");
        // density / sqrt(ln 2) and density / ln 2
        EXPECT_NEAR(c.density / std::sqrt(std::log(2.0)), params.x, 1e-6) << c.mode;
        EXPECT_NEAR(c.density / std::log(2.0), params.y, 1e-6) << c.mode;
        EXPECT_NEAR(c.z, params.z, 1e-6) << c.mode;
        EXPECT_NEAR(c.w, params.w, 1e-6) << c.mode;
        ExpectVector(Vector4f(c.start, c.start, c.start, c.start), Builtin("orvex_FogStart"), "start");
        // The cases share one settings object and one set of globals, so this also checks that a
        // mode's keyword goes off when the next mode is applied.
        for (int keyword : {kKeywordFogLinear, kKeywordFogExp, kKeywordFogExp2})
            EXPECT_EQ(keyword == c.keyword, KeywordOn(keyword)) << c.mode;
    }
}

// Fog is still off here, yet the colour is written. In linear space the sRGB curve takes 0.5 to
// about 0.214 in red, green and blue, while alpha stays 0.5.
TEST_F(RenderSettingsTest, FogColourIsLinearOnlyInLinearSpace)
{
    settings->m_FogColor = ColorRGBA(0.5f, 0.5f, 0.5f, 0.5f);
    settings->ApplyFog();
    ExpectVector(Vector4f(0.5f, 0.5f, 0.5f, 0.5f), Builtin("orvex_FogColor"), "gamma");
    UseLinearColorSpace(true);
    // The conversion happens while applying, so the colour has to be written again after the
    // switch of colour space.
    settings->ApplyFog();
    const float linear = float(std::pow((0.5 + 0.055) / 1.055, 2.4));
    ExpectVector(Vector4f(linear, linear, linear, 0.5f), Builtin("orvex_FogColor"), "linear");
}

TEST_F(RenderSettingsTest, ConsistencyRepairsOutOfRangeValues)
{
    struct Case
    {
        const char* what;
        std::function<void(RenderSettings&)> set;
        std::function<float(const RenderSettings&)> get;
        float expected;
    };
    // Limits covered: density at most 1, halo strength at least 0, resolution at least 2, bounces
    // from 1 to 5. A fog end below the start is moved to just past it: 50 + 0.01 = 50.01. Integer
    // fields are returned as float so that one table serves them all.
    const Case kCases[] = {
        {"fog density 3", [](RenderSettings& s) { s.m_FogDensity = 3.0f; }, [](const RenderSettings& s) { return s.m_FogDensity; }, 1.0f},
        {"halo strength -1", [](RenderSettings& s) { s.m_HaloStrength = -1.0f; }, [](const RenderSettings& s) { return s.m_HaloStrength; }, 0.0f},
        {"reflection resolution 1", [](RenderSettings& s) { s.m_DefaultReflectionResolution = 1; }, [](const RenderSettings& s) { return float(s.m_DefaultReflectionResolution); }, 2.0f},
        {"bounces 0", [](RenderSettings& s) { s.m_ReflectionBounces = 0; }, [](const RenderSettings& s) { return float(s.m_ReflectionBounces); }, 1.0f},
        {"bounces 9", [](RenderSettings& s) { s.m_ReflectionBounces = 9; }, [](const RenderSettings& s) { return float(s.m_ReflectionBounces); }, 5.0f},
        {"fog end below start", [](RenderSettings& s) { s.m_LinearFogStart = 50.0f; s.m_LinearFogEnd = 20.0f; }, [](const RenderSettings& s) { return s.m_LinearFogEnd; }, 50.01f},
    };
    for (const Case& c : kCases)
    {
        // Starts each case from the defaults, so that a value repaired in one case cannot
        // influence the next.
        settings->Reset();
        c.set(*settings);
        settings->CheckConsistency();
        EXPECT_FLOAT_EQ(c.expected, c.get(*settings)) << c.what;
    }
}

// The stored coefficients are 1, 2, 3 and so on, all different, so a swapped or skipped one shows
// up. The three colours differ as well: if flat mode took in the equator or ground colour, the
// comparison with the sky-only probe would fail.
TEST_F(RenderSettingsTest, TheAmbientProbeFollowsTheAmbientMode)
{
    SphericalHarmonicsL2 stored;
    for (int i = 0; i < SphericalHarmonicsL2::kCoefficientCount; ++i)
        stored.sh[i] = float(i + 1);
    settings->m_AmbientProbe = stored;
    settings->m_AmbientSkyColor = ColorRGBA(1.0f, 0.0f, 0.0f, 1.0f);
    settings->m_AmbientEquatorColor = ColorRGBA(0.0f, 0.7f, 0.0f, 1.0f);
    settings->m_AmbientGroundColor = ColorRGBA(0.0f, 0.0f, 0.3f, 1.0f);
    SphericalHarmonicsL2 skyAlone;
    skyAlone.AddAmbient(ColorRGBA(1.0f, 0.0f, 0.0f, 1.0f));

    // The mode is assigned as a plain field, so the final probe is recomputed here before it is
    // compared.
    auto expectProbe = [this](const SphericalHarmonicsL2& expected, const char* what) {
        settings->UpdateFinalAmbientProbe();
        for (int i = 0; i < SphericalHarmonicsL2::kCoefficientCount; ++i)
            EXPECT_NEAR(expected.sh[i], settings->GetFinalAmbientProbe().sh[i], 1e-6) << what << " " << i;
    };
    settings->m_AmbientMode = kAmbientFlat;
    expectProbe(skyAlone, "flat");
    settings->m_AmbientMode = kAmbientSkybox;   // no skybox material: as flat
    expectProbe(skyAlone, "skybox without material");
    settings->m_AmbientMode = kAmbientStoredProbe;
    expectProbe(stored, "stored probe");

    // Three colours differ from the flat probe by the two directional terms.
    settings->m_AmbientMode = kAmbientTrilight;
    settings->UpdateFinalAmbientProbe();
    EXPECT_NE(skyAlone.sh[1], settings->GetFinalAmbientProbe().sh[1]);
}

// Each channel's coefficients lie together, so a channel's constant term is at channel *
// kCoefficientsPerChannel. A colour of 0.5 at intensity 2 makes that term 1.
TEST_F(RenderSettingsTest, AmbientIntensityScalesBeforeTheLinearConversion)
{
    settings->m_AmbientMode = kAmbientFlat;
    settings->m_AmbientIntensity = 2.0f;
    settings->m_AmbientSkyColor = ColorRGBA(0.5f, 0.5f, 0.5f, 1.0f);
    settings->UpdateFinalAmbientProbe();
    const SphericalHarmonicsL2& probe = settings->GetFinalAmbientProbe();
    for (int channel = 0; channel < 3; ++channel)
        EXPECT_FLOAT_EQ(1.0f, probe.sh[channel * SphericalHarmonicsL2::kCoefficientsPerChannel]) << channel;
}

// Intensity scales all four components: 0.8 becomes 0.4 and alpha 1 becomes 0.5. The lightmodel
// ambient is half of the scaled sky, alpha included, hence 0.2 and 0.25.
TEST_F(RenderSettingsTest, SetupAmbientWritesTheDeviceAmbientValues)
{
    settings->m_AmbientIntensity = 0.5f;
    settings->m_AmbientSkyColor = ColorRGBA(0.8f, 0.4f, 0.2f, 1.0f);
    settings->m_AmbientGroundColor = ColorRGBA(0.2f, 0.2f, 0.2f, 1.0f);
    settings->SetupAmbient();
    ExpectVector(Vector4f(0.2f, 0.1f, 0.05f, 0.25f), Builtin("glstate_lightmodel_ambient"), "gamma half");
    ExpectVector(Vector4f(0.4f, 0.2f, 0.1f, 0.5f), Builtin("orvex_AmbientSky"), "gamma sky");
    ExpectVector(Vector4f(0.1f, 0.1f, 0.1f, 0.5f), Builtin("orvex_AmbientGround"), "gamma ground");
    UseLinearColorSpace(true);
    settings->SetupAmbient();
    // Shows the order of steps: intensity first (0.8 * 0.5 = 0.4), then the curve (about 0.133),
    // then the halving (about 0.066). Halving before the curve would convert 0.2 and give about
    // 0.033.
    const float red = float(std::pow((0.4 + 0.055) / 1.055, 2.4));
    EXPECT_NEAR(red, Builtin("orvex_AmbientSky").x, 1e-6);
    EXPECT_NEAR(0.5f, Builtin("orvex_AmbientSky").w, 1e-6);
    EXPECT_NEAR(0.5f * red, Builtin("glstate_lightmodel_ambient").x, 1e-6);
}

TEST_F(RenderSettingsTest, FogFactorAndSkyColourQueries)
{
    settings->m_FogDensity = 0.1f;
    EXPECT_EQ(0.0f, settings->GetFogFactor(10.0f));
    settings->m_Fog = true;
    // Density times distance is 0.1 * 10 = 1, which gives 1 - 1/e, about 0.632.
    EXPECT_NEAR(1.0 - std::exp(-1.0), settings->GetFogFactor(10.0f), 1e-6);
    settings->m_AmbientIntensity = 2.0f;
    settings->m_AmbientSkyColor = ColorRGBA(0.1f, 0.2f, 0.3f, 0.5f);
    // The query returns the colour with the intensity applied, alpha included: 0.1 becomes 0.2 and
    // 0.5 becomes 1.
    const ColorRGBA sky = settings->GetAmbientSkyColor();
    EXPECT_FLOAT_EQ(0.2f, sky.r);
    EXPECT_FLOAT_EQ(1.0f, sky.a);
}

// Scene data of older versions: one ambient colour under its first name in version 1.
struct StoredVersion1RenderSettings
{
    ColorRGBA ambient = ColorRGBA(0.2f, 0.2f, 0.2f, 1.0f);
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.SetVersion(1);
        transfer.Transfer(ambient, "m_Ambient");
    }
};

// The version is a field, so the same layout can be written as version 4, 5 or 6. No sky colour is
// stored, which lets the test see whether reading changes the one already in the settings.
struct StoredVersion5RenderSettings
{
    int version = 5;
    int32_t ambientMode = kAmbientFlat;
    ColorRGBA equator = ColorRGBA(0.3f, 0.3f, 0.3f, 1.0f);
    float intensity = 0.5f;
    float reflectionIntensity = 0.5f;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.SetVersion(version);
        transfer.Transfer(equator, "m_AmbientEquatorColor");
        // The value under this name is expected in m_AmbientIntensity after reading, at version 6
        // as well.
        transfer.Transfer(intensity, "m_AmbientSkyboxAmount");
        transfer.Transfer(ambientMode, "m_AmbientMode");
        transfer.Transfer(reflectionIntensity, "m_ReflectionIntensity");
    }
};

TEST_F(RenderSettingsTest, OlderScenesAreConvertedOnRead)
{
    StoredVersion1RenderSettings version1;
    CheckedReadTransferBytes(version1, *settings, 0, "RenderSettings");
    for (const ColorRGBA& color : {settings->m_AmbientSkyColor, settings->m_AmbientEquatorColor, settings->m_AmbientGroundColor})
        EXPECT_FLOAT_EQ(0.2f, color.r);
    EXPECT_EQ(kAmbientFlat, settings->m_AmbientMode);

    // The inverse sRGB curve at 0.5, about 0.735.
    const double gammaOfHalf = 1.055 * std::pow(0.5, 1.0 / 2.4) - 0.055;
    struct Case
    {
        int version;
        int32_t mode;
        bool linear;
        double intensity;
        float sky;
    };
    // The ambient intensity is converted only when three things hold together: version 5 or lower,
    // flat mode and linear colour space. Each of the last three rows breaks one of them and keeps
    // 0.5.
    const Case kCases[] = {
        {4, kAmbientFlat, true, gammaOfHalf, 0.3f},        // flat up to version 4: the sky takes the equator
        {5, kAmbientFlat, true, gammaOfHalf, 0.9f},
        {5, kAmbientTrilight, true, 0.5, 0.9f},            // three colours keep their intensity
        {4, kAmbientFlat, false, 0.5, 0.3f},
        {6, kAmbientFlat, true, 0.5, 0.9f},
    };
    for (const Case& c : kCases)
    {
        // Has to come before the read, because the conversion made while reading depends on the
        // colour space.
        UseLinearColorSpace(c.linear);
        settings->Reset();
        // A marker the stored data does not contain: 0.9 afterwards means the sky was left alone,
        // 0.3 means it was taken from the equator.
        settings->m_AmbientSkyColor = ColorRGBA(0.9f, 0.9f, 0.9f, 1.0f);
        StoredVersion5RenderSettings stored;
        stored.version = c.version;
        stored.ambientMode = c.mode;
        CheckedReadTransferBytes(stored, *settings, 0, "RenderSettings");
        EXPECT_NEAR(c.intensity, settings->m_AmbientIntensity, 1e-6) << c.version << " " << c.mode;
        // The reflection intensity depends on the version alone; the version 4 row in gamma space
        // is converted too.
        EXPECT_NEAR(c.version <= 5 ? gammaOfHalf : 0.5, settings->m_ReflectionIntensity, 1e-6) << c.version;
        EXPECT_FLOAT_EQ(c.sky, settings->m_AmbientSkyColor.r) << c.version << " " << c.mode;
    }
}

// The hook lambdas below capture nothing, so they reach the test's objects and report their
// arguments through these globals.
TestTexture2D* gSoftCookie = nullptr;
Texture* gHaloTexture = nullptr;
Texture* gReflection = nullptr;
float gReflectionIntensity = 0.0f;
Light* gBrightest = nullptr;

TEST_F(RenderSettingsTest, ApplyPushesTexturesAndReflectionAndFindsTheSun)
{
    gSoftCookie = NewTexture2D(16, 16);
    gHaloTexture = NewTexture2D(8, 8);
    TestCubemap* generated = New<TestCubemap>();
    TestCubemap* custom = New<TestCubemap>();
    RenderSettingsHooks hooks;
    hooks.builtinSoftCookie = [] { return static_cast<Texture*>(gSoftCookie); };
    hooks.builtinHaloTexture = [] { return gHaloTexture; };
    hooks.setDefaultReflection = [](Texture* cubemap, float intensity) {
        gReflection = cubemap;
        gReflectionIntensity = intensity;
    };
    hooks.findBrightestDirectionalLight = [] { return gBrightest; };
    SetRenderSettingsHooks(hooks);

    // An empty cookie reference makes the settings fall back on the texture from the hook.
    settings->m_SpotCookie = Texture2DReference();
    settings->m_GeneratedSkyboxReflection = generated;
    settings->m_CustomReflection = custom;
    settings->m_ReflectionIntensity = 0.75f;
    settings->Apply();
    EXPECT_EQ(gSoftCookie, settings->GetSpotCookie());
    EXPECT_EQ(gHaloTexture->GetTextureID(), GlobalTextureID("_HaloFalloff"));
    EXPECT_EQ(generated, gReflection);
    EXPECT_EQ(0.75f, gReflectionIntensity);
    // Mode 1 selects the custom cubemap; the check above relies on Reset having chosen the
    // generated one.
    settings->m_DefaultReflectionMode = 1;
    settings->Apply();
    EXPECT_EQ(custom, gReflection);

    EXPECT_EQ(nullptr, settings->GetSun());
    // GetSun asks the hook at the time of the call, so the new light is found without another
    // Apply. An explicitly set sun then takes precedence over it.
    gBrightest = NewLight("brightest");
    EXPECT_EQ(gBrightest, settings->GetSun());
    Light* sun = NewLight("sun");
    settings->m_Sun = sun;
    EXPECT_EQ(sun, settings->GetSun());
    // The global outlives the test, so it must not keep pointing at this test's light.
    gBrightest = nullptr;
}

TEST_F(RenderSettingsTest, PostInitialisationMakesTheBuiltinTexturesTheSettingsFallBackOn)
{
    // A destructor does the cleanup because a failing ASSERT returns from the test at once; the
    // built-in textures are forgotten on that path too.
    struct ForgetBuiltins
    {
        ~ForgetBuiltins() { ForgetBuiltinTexturesForTests(); }
    } forget;
    // The lighting classes' registration put the built-in textures behind the hooks; the class
    // initialisation of the test environment had no device to make them with.
    ASSERT_EQ(nullptr, GetBuiltinHaloTexture());
    RenderSettings::PostInitializeClass();
    Texture2D* attenuation = GetBuiltinAttenuationTexture();
    Texture2D* halo = GetBuiltinHaloTexture();
    ASSERT_NE(nullptr, attenuation);
    ASSERT_NE(nullptr, halo);
    EXPECT_STREQ("OrvexAttenuation", attenuation->GetName());
    EXPECT_STREQ("OrvexHalo", halo->GetName());

    settings->m_HaloTexture = Texture2DReference();
    settings->Apply();
    EXPECT_EQ(attenuation->GetTextureID(), GlobalTextureID("_LightTextureB0"));
    EXPECT_EQ(halo->GetTextureID(), GlobalTextureID("_HaloFalloff"));
    // A halo texture of the scene's own wins over the built-in one.
    TestTexture2D* own = NewTexture2D(8, 8);
    settings->m_HaloTexture = own;
    settings->Apply();
    EXPECT_EQ(own->GetTextureID(), GlobalTextureID("_HaloFalloff"));
}

// Nothing here calls Apply. The settings are put into the manager context, and the callback alone
// must carry the fog values to the device and the strength to the halo.
TEST_F(RenderSettingsTest, TheActiveScenesSettingsApplyWhenTheActiveSceneChanges)
{
    CreateHaloManager();
    Light* light = NewLight();
    light->GetWritableLightData().m_DrawHalo = true;
    // The halo is registered here, before the strength changes, so its size can only be right if
    // the callback updates existing halos.
    light->UpdateHalo();
    ASSERT_NE(0, light->GetHaloHandle());

    SetManagerInContext(kRenderSettings, settings);
    settings->m_Fog = true;
    settings->m_FogMode = kFogLinear;
    settings->m_LinearFogStart = 10.0f;
    settings->m_LinearFogEnd = 110.0f;
    settings->m_HaloStrength = 1.0f;
    GetGlobalCallbacks().activeSceneChanged.Invoke(nullptr, nullptr);
    // -1 / (110 - 10), the linear fog slope.
    EXPECT_NEAR(-0.01f, Builtin("orvex_FogParams").z, 1e-6);
    // The new strength reached the halo: full strength at range 10.
    for (const Halo& halo : GetHaloManager()->GetHalos())
        if (halo.handle == light->GetHaloHandle())
            EXPECT_FLOAT_EQ(10.0f, halo.size);
    DestroyHaloManager();
}
}  // namespace
