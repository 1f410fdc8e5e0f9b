/*
 * Checks how light settings become what a lighting pass reads: the device record filled by
 * Precalc, keyword bits and textures in a PassGlobals, built-in vectors and matrices on the
 * device, the attenuation curve and the scissor rectangle. The fixture tests make a record with
 * MakeLight, edit its plain fields and, where derived values matter, run Precalc again before the
 * function under test. Outputs are often filled beforehand with marker values, so a test sees both
 * what was written and what was left alone. Graphics capabilities and built-in textures outlive a
 * single test, so the tests that change them put them back.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "Runtime/Lighting/LightAttenuation.h"
#include "Runtime/Lighting/LightAttenuation.h"
#include "Runtime/Lighting/LightScissor.h"
#include "Runtime/Lighting/LightSetup.h"
#include "Runtime/Lighting/Tests/LightSetupTestSupport.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/SceneGraph/Transform.h"
#include "Runtime/ShaderProperties/GraphicsCaps.h"
#include "Runtime/ShaderProperties/PassGlobals.h"
#include "Runtime/ShaderProperties/ShaderKeywords.h"
#include "Runtime/TexturesImages/BuiltinTextures.h"
#include "Runtime/TexturesImages/Texture2D.h"
#include "Tests/Support/LogCapture.h"

namespace
{
// Builds a keyword word from bit positions: Bits({7, 10}) is 0x80 | 0x400 = 0x480, and an empty
// list gives 0. Positions must lie in 0 to 63, because shifting by the width of the type or more
// is undefined.
uint64_t Bits(std::initializer_list<int> bits)
{
    uint64_t word = 0;
    for (int bit : bits)
        word |= uint64_t(1) << bit;
    return word;
}

// The bits the light set-up may touch: 0-12 and 24.
constexpr uint64_t kLightBits = 0x1FFFull | (1ull << 24);

TEST_F(LightSetupTest, DeviceRecordFollowsTheLightType)
{
    // Turned 90 degrees about y, every light's forward axis is +x.
    const Vector3f position(1.0f, 2.0f, 3.0f);
    SharedLightData& spot = MakeLight(kLightSpot, position, 90.0f, 5.0f);
    SharedLightData& directional = MakeLight(kLightDirectional, position, 90.0f, 5.0f);
    SharedLightData& point = MakeLight(kLightPoint, position, 90.0f, 5.0f);

    ExpectVector(Vector4f(1, 2, 3, 1), spot.deviceLight.position, "spot position");
    ExpectVector(Vector4f(1, 0, 0, 0), spot.deviceLight.direction, "spot direction");
    // The 30 comes from Reset, since MakeLight passes in no spot angle. The point and directional
    // records hold the same setting, yet their device angle must read -1.
    EXPECT_FLOAT_EQ(30.0f, spot.deviceLight.spotAngle);
    EXPECT_FLOAT_EQ(1.0f, spot.deviceLight.quadraticAttenuation);  // 25 / 5^2

    // The device position of a directional light is its forward axis itself.
    ExpectVector(Vector4f(1, 0, 0, 0), directional.deviceLight.position, "directional position");
    ExpectVector(Vector4f(1, 0, 0, 0), directional.deviceLight.direction, "directional direction");
    EXPECT_EQ(-1.0f, directional.deviceLight.spotAngle);
    EXPECT_EQ(0.0f, directional.deviceLight.quadraticAttenuation);

    ExpectVector(Vector4f(1, 2, 3, 1), point.deviceLight.position, "point position");
    ExpectVector(Vector4f(1, 0, 0, 0), point.deviceLight.direction, "point direction");
    EXPECT_EQ(-1.0f, point.deviceLight.spotAngle);
    EXPECT_FLOAT_EQ(1.0f, point.deviceLight.quadraticAttenuation);
    for (const SharedLightData* light : {&spot, &directional, &point})
    {
        EXPECT_EQ(light->m_Type, light->deviceLight.lightType);
        EXPECT_EQ(5.0f, light->deviceLight.range);
    }
}

TEST_F(LightSetupTest, AreaAndUnknownTypesKeepTheirGeometry)
{
    SharedLightData& light = MakeLight(kLightPoint, Vector3f(1, 2, 3));
    // A separate record full of marker values, none of which follows from the light's position (1,
    // 2, 3), so a write to the geometry fields would show. Both loop passes share it without
    // refilling, since neither may alter those four fields.
    DeviceLightData record;
    record.position = Vector4f(7, 7, 7, 7);
    record.direction = Vector4f(8, 8, 8, 8);
    record.spotAngle = 9.0f;
    record.quadraticAttenuation = 10.0f;
    light.m_Color = ColorRGBA(0.5f, 0.25f, 1.0f, 1.0f);
    light.m_Intensity = 2.0f;
    light.m_Range = 4.0f;

    for (int32_t type : {int32_t(kLightArea), int32_t(7)})
    {
        LogCapture log;
        light.m_Type = type;
        ComputeDeviceLightData(light, record);
        ExpectVector(Vector4f(7, 7, 7, 7), record.position, "position");
        ExpectVector(Vector4f(8, 8, 8, 8), record.direction, "direction");
        EXPECT_EQ(9.0f, record.spotAngle);
        EXPECT_EQ(10.0f, record.quadraticAttenuation);
        // Colour, range and type are set whatever the type.
        EXPECT_FLOAT_EQ(1.0f, record.color.r);
        EXPECT_FLOAT_EQ(0.5f, record.color.g);
        EXPECT_FLOAT_EQ(2.0f, record.color.b);
        EXPECT_EQ(4.0f, record.range);
        EXPECT_EQ(type, record.lightType);
        EXPECT_EQ(type == 7 ? 1u : 0u, log.CountOf("Unsupported light type")) << type;
        if (type == 7)
        {
            EXPECT_TRUE(log.Contains("Unsupported light type", kLogTypeError));
        }
    }
}

TEST_F(LightSetupTest, DeviceColourIsLinearisedInLinearSpace)
{
    struct Case
    {
        bool linear;
        ColorRGBA color;
        float intensity;
        double red, green, blue, alpha;
    };
    // The first row works out to about 1.494, 0.214 and 0.00155, with alpha 0.5 x 2 = 1. In the
    // second, 0.5 x 2 = 1 maps to exactly 1 and alpha reaches 2 without being clamped. The third
    // repeats the first in gamma space, where the products pass through unchanged.
    const Case kCases[] = {
        // 2 x 0.6 = 1.2 lies above 1: plain power 2.2. 2 x 0.25 = 0.5 goes through the sRGB curve,
        // 2 x 0.01 = 0.02 through its linear toe; alpha is never converted.
        {true, ColorRGBA(0.6f, 0.25f, 0.01f, 0.5f), 2.0f, std::pow(1.2, 2.2), std::pow(0.555 / 1.055, 2.4), 0.02 / 12.92,
         1.0},
        {true, ColorRGBA(0.5f, 0.5f, 0.5f, 1.0f), 2.0f, 1.0, 1.0, 1.0, 2.0},
        {false, ColorRGBA(0.6f, 0.25f, 0.01f, 0.5f), 2.0f, 1.2, 0.5, 0.02, 1.0},
    };
    for (const Case& c : kCases)
    {
        UseLinearColorSpace(c.linear);
        SharedLightData& light = MakeLight(kLightPoint, Vector3f(0, 0, 0));
        light.m_Color = c.color;
        light.m_Intensity = c.intensity;
        // MakeLight already ran Precalc on the colour from Reset, so it must run again after the
        // edit. The result depends on the colour space in force at that moment, which is why
        // UseLinearColorSpace comes first.
        light.Precalc();
        EXPECT_NEAR(c.red, light.deviceLight.color.r, 1e-5) << c.linear;
        EXPECT_NEAR(c.green, light.deviceLight.color.g, 1e-5) << c.linear;
        EXPECT_NEAR(c.blue, light.deviceLight.color.b, 1e-6) << c.linear;
        EXPECT_NEAR(c.alpha, light.deviceLight.color.a, 1e-6) << c.linear;
    }
}

// A light moved while disabled hears of no transform change; enabling it must not leave its
// device record at the old place.
TEST_F(LightSetupTest, EnablingAMovedLightRefreshesItsDevicePosition)
{
    Light* light = NewLight();
    light->GetWritableLightData().m_Type = kLightPoint;
    light->RefreshDerivedData();
    auto* transform = static_cast<Transform*>(light->GetGameObject()->GetTransform());
    light->SetEnabled(false);
    transform->SetPosition(Vector3f(4, 5, 6));
    light->SetEnabled(true);
    ExpectVector(Vector4f(4, 5, 6, 1), light->GetLightData().deviceLight.position, "device position");
}

// Pins each keyword's number to its text. The set-up functions write these numbers as bits of
// keyword word 0, and the Bits lists in the tests below count on them: 7 is SHADOWS_SCREEN, 9 is
// SHADOWS_SOFT. A keyword inserted into this order would shift the meaning of the bits after it.
TEST(LightKeywords, BitsAreTheBuiltinKeywordsInRegistrationOrder)
{
    const char* const kNames[] = {"SPOT",          "DIRECTIONAL",        "DIRECTIONAL_COOKIE",   "POINT",
                                  "POINT_COOKIE",  "SHADOWS_OFF",        "SHADOWS_DEPTH",        "SHADOWS_SCREEN",
                                  "SHADOWS_CUBE",  "SHADOWS_SOFT",       "SHADOWS_SPLIT_SPHERES", "SHADOWS_NATIVE",
                                  "SHADOWS_SINGLE_CASCADE"};
    for (int bit = 0; bit < 13; ++bit)
        EXPECT_STREQ(kNames[bit], GetShaderKeywordText(bit)) << bit;
    EXPECT_STREQ("VERTEXLIGHT_ON", GetShaderKeywordText(kKeywordVertexLightOn));
    EXPECT_EQ(24, kKeywordVertexLightOn);
}

TEST_F(LightSetupTest, LightTypeKeywordsReplaceTheFirstFiveBits)
{
    TestCubemap* cube = New<TestCubemap>();
    TestTexture2D* square = NewTexture2D(32, 32);
    struct Case
    {
        int32_t type;
        bool cookie;
        uint64_t expected;  // of bits 0-4
    };
    // Only directional and point lights have a cookie variant of their keyword. A spot light keeps
    // bit 0 either way, and an area light clears all five bits and sets none.
    const Case kCases[] = {
        {kLightSpot, false, Bits({0})},        {kLightSpot, true, Bits({0})},
        {kLightDirectional, false, Bits({1})}, {kLightDirectional, true, Bits({2})},
        {kLightPoint, false, Bits({3})},       {kLightPoint, true, Bits({4})},
        {kLightArea, false, 0},
    };
    for (const Case& c : kCases)
    {
        SharedLightData& light = MakeLight(c.type, Vector3f(0, 0, 0));
        if (c.cookie)
            light.m_Cookie = c.type == kLightPoint ? PPtr<Texture>(cube) : PPtr<Texture>(square);
        light.Precalc();
        PassGlobals context;
        // All 64 bits start set, so stale type bits must be cleared, not merely joined by the new
        // one. The 5 in the second word is a marker that must survive.
        context.keywords.words[0] = ~0ull;
        context.keywords.words[1] = 5;
        SetLightTypeKeywords(light, context);
        EXPECT_EQ(c.expected, context.keywords.words[0] & 0x1F) << c.type << " " << c.cookie;
        EXPECT_EQ(~0ull & ~0x1Full, context.keywords.words[0] & ~0x1Full);
        EXPECT_EQ(5u, context.keywords.words[1]);
    }
}

TEST_F(LightSetupTest, ShadowKeywordsFollowTheShadowKind)
{
    GraphicsCaps& caps = GetGraphicsCaps();
    // The capability flag is global state, so it is saved before the loop overwrites it and
    // restored after the last case.
    const bool savedNative = caps.hasNativeShadowMap;
    struct Case
    {
        int lightType;
        int shadowType;
        bool screenSpace;
        bool softAllowed;
        bool native;
        uint64_t expected;
    };
    // With no quality settings loaded the default level projects shadows with split spheres.
    const Case kCases[] = {
        {kLightDirectional, 1, true, true, false, Bits({7, 10})},
        {kLightDirectional, 2, true, true, true, Bits({7, 9, 10, 11})},
        {kLightDirectional, 2, true, false, false, Bits({7, 10})},
        {kLightDirectional, 0, true, true, false, Bits({7})},
        {kLightSpot, 1, false, true, false, Bits({6})},
        {kLightSpot, 2, false, true, true, Bits({6, 9, 11})},
        {kLightPoint, 2, false, true, true, Bits({8, 9})},
    };
    // The kind of shadow map picks bit 6 (spot), 7 (screen space) or 8 (point). Shadow type 2 adds
    // the soft bit 9 only where soft shadows are allowed, and the native capability adds bit 11
    // for the directional and spot cases but not for the point light. So a soft, native,
    // screen-space directional light gives 7, 9, 10 and 11, while shadow type 0 leaves just bit 7.
    for (const Case& c : kCases)
    {
        caps.hasNativeShadowMap = c.native;
        PassGlobals context;
        // Every shadow bit set before, the single-cascade one (12) among them, and bit 13.
        context.keywords.words[0] = 0x3FE0ull;
        SetShadowKeywords(context, c.lightType, c.shadowType, c.screenSpace, c.softAllowed);
        // Bits 12 and 13 are expected to survive: the function replaces bits 5 to 11, leaves the
        // single-cascade bit as it found it, and 13 lies outside the shadow keywords.
        EXPECT_EQ(c.expected | Bits({12, 13}), context.keywords.words[0])
            << c.lightType << " " << c.shadowType << " " << c.screenSpace << " " << c.softAllowed << " " << c.native;
    }
    caps.hasNativeShadowMap = savedNative;

    PassGlobals context;
    context.keywords.words[0] = ~0ull;
    SetShadowKeywordsOff(context);
    // Switching shadows off reaches further. The mask 0x1FE0 covers bits 5 to 12, so here the
    // single-cascade bit is cleared too and only SHADOWS_OFF remains.
    EXPECT_EQ(Bits({5}), context.keywords.words[0] & 0x1FE0ull);
    EXPECT_EQ(~0ull & ~0x1FE0ull, context.keywords.words[0] & ~0x1FE0ull);
}

TEST_F(LightSetupTest, ColourAndCookieOfEachLightType)
{
    // Ties the built-in textures to the test's scope. A failing ASSERT below returns from the test
    // at once, and the destructor still drops the textures on that path.
    struct BuiltinTextures
    {
        BuiltinTextures() { InitializeBuiltinTextures(); }
        ~BuiltinTextures() { ForgetBuiltinTexturesForTests(); }
    } builtins;
    Texture* attenuation = GetBuiltinAttenuationTexture();
    ASSERT_NE(nullptr, attenuation);
    TestCubemap* cube = New<TestCubemap>();
    TestTexture2D* square = NewTexture2D(32, 32);
    const FastPropertyName lightTexture("_LightTexture0");
    constexpr int32_t kPrevious = 123456;
    struct Case
    {
        int32_t type;
        Texture* cookie;
        int32_t expectedID;  // kPrevious: left as it was
        int32_t expectedDimension;
    };
    // Without a cookie a point light falls back to the attenuation texture, while a directional
    // light leaves the slot alone. An area light ignores even a cookie that is set. The dimension
    // is 4 for the cubemap and 2 for the 2D textures.
    const Case kCases[] = {
        {kLightPoint, nullptr, attenuation->GetTextureID(), 2},
        {kLightPoint, cube, cube->GetTextureID(), 4},
        {kLightDirectional, nullptr, kPrevious, 2},
        {kLightDirectional, square, square->GetTextureID(), 2},
        {kLightSpot, square, square->GetTextureID(), 2},
        {kLightArea, square, kPrevious, 2},
    };
    for (const Case& c : kCases)
    {
        SharedLightData& light = MakeLight(c.type, Vector3f(0, 0, 0));
        light.m_Color = ColorRGBA(0.5f, 0.25f, 1.0f, 0.5f);
        light.m_Intensity = 2.0f;
        light.m_Cookie = PPtr<Texture>(c.cookie);
        light.Precalc();
        PassGlobals context;
        context.properties.SetTextureID(lightTexture, kPrevious, 2);
        SetLightColorAndCookie(light, context, 0.5f);
        // The colour goes to the device built-ins, the texture to the context's properties. With
        // the factor 0.5, red is 0.5 x 2 x 0.5 = 0.5, and alpha is scaled in the same way.
        ExpectVector(Vector4f(0.5f, 0.25f, 1.0f, 0.5f), Vector("_LightColor0"), "colour x factor");
        const int offset = context.properties.FindTexture(lightTexture);
        ASSERT_GE(offset, 0);
        const ShaderTextureProperty entry = context.properties.GetTextureAt(offset);
        EXPECT_EQ(c.expectedID, entry.textureID) << c.type;
        EXPECT_EQ(c.expectedDimension, entry.boundDimension) << c.type;
    }
}

TEST_F(LightSetupTest, LightMatrixMapsTheLightVolumeToTextureSpace)
{
    // A spot light of 60 degrees at (1, 0, 0) looking along +z with range 10: a point on its
    // axis 5 ahead lies at half range; a point on the cone's edge projects to 0.5.
    SharedLightData& spot = MakeLight(kLightSpot, Vector3f(1, 0, 0), 0.0f, 10.0f);
    spot.m_SpotAngle = 60.0f;
    spot.Precalc();
    Matrix4x4f matrix;
    matrix.SetIdentity();
    CalculateLightMatrix(spot, matrix);
    const float edge = std::tan(30.0 * 3.14159265358979 / 180.0) * 5.0;
    const float cotangent = 1.0 / std::tan(30.0 * 3.14159265358979 / 180.0);
    // Multiplies the matrix by the point as a column vector with w = 1, so the translation sits in
    // column 3. The matrix is captured by reference: each later call uses whatever
    // CalculateLightMatrix wrote last.
    auto apply = [&matrix](const Vector3f& p) {
        return Vector4f(matrix.Get(0, 0) * p.x + matrix.Get(0, 1) * p.y + matrix.Get(0, 2) * p.z + matrix.Get(0, 3),
                        matrix.Get(1, 0) * p.x + matrix.Get(1, 1) * p.y + matrix.Get(1, 2) * p.z + matrix.Get(1, 3),
                        matrix.Get(2, 0) * p.x + matrix.Get(2, 1) * p.y + matrix.Get(2, 2) * p.z + matrix.Get(2, 3),
                        matrix.Get(3, 0) * p.x + matrix.Get(3, 1) * p.y + matrix.Get(3, 2) * p.z + matrix.Get(3, 3));
    };
    // On the axis, z is 5 / 10 = 0.5 and w is 2 x 0.5 / 1.732, about 0.577. The rim point lies 5 x
    // tan 30, about 2.887, to the side, which scales to 0.289, so x / w comes to 0.5.
    ExpectVector(Vector4f(0, 0, 0.5f, 0.5f * 2.0f / cotangent), apply(Vector3f(1, 0, 5)), "spot axis");
    const Vector4f rim = apply(Vector3f(1 + edge, 0, 5));
    EXPECT_NEAR(0.5f, rim.x / rim.w, 1e-5f);

    // A point light: every point at its range lands on the unit sphere.
    SharedLightData& point = MakeLight(kLightPoint, Vector3f(1, 2, 3), 45.0f, 4.0f);
    CalculateLightMatrix(point, matrix);
    // The offset (0, 4, 0) is as long as the range and scales to length 1. The 45 degree turn
    // cannot change a length, and w stays 1 because nothing is projected.
    const Vector4f onSphere = apply(Vector3f(1, 2, 3) + Vector3f(0, 4, 0));
    EXPECT_NEAR(1.0f, std::sqrt(onSphere.x * onSphere.x + onSphere.y * onSphere.y + onSphere.z * onSphere.z), 1e-5f);
    EXPECT_NEAR(1.0f, onSphere.w, 1e-6f);

    // A directional cookie of size 4 at the origin tiles the xy plane around (0.5, 0.5).
    TestTexture2D* square = NewTexture2D(16, 16);
    SharedLightData& directional = MakeLight(kLightDirectional, Vector3f(0, 0, 0));
    directional.m_CookieSize = 4.0f;
    directional.m_Cookie = PPtr<Texture>(square);
    directional.Precalc();
    CalculateLightMatrix(directional, matrix);
    // x becomes 2 / 4 + 0.5 = 1 and y becomes -2 / 4 + 0.5 = 0. Depth plays no part in a
    // directional cookie, so z = 7 comes out as 0.
    ExpectVector(Vector4f(1.0f, 0.0f, 0.0f, 1.0f), apply(Vector3f(2, -2, 7)), "cookie corner");

    // Without a cookie a directional light leaves the matrix alone, and so does an area light.
    SharedLightData& plain = MakeLight(kLightDirectional, Vector3f(0, 0, 0));
    SharedLightData& area = MakeLight(kLightArea, Vector3f(0, 0, 0));
    Matrix4x4f kept;
    kept.SetScale(Vector3f(3, 4, 5));
    for (const SharedLightData* light : {&plain, &area})
    {
        Matrix4x4f out = kept;
        CalculateLightMatrix(*light, out);
        for (int i = 0; i < 16; ++i)
            EXPECT_EQ(kept[i], out[i]);
    }
}

TEST_F(LightSetupTest, PassConstantsPointTowardsTheLight)
{
    Matrix4x4f previous;
    previous.SetScale(Vector3f(7, 7, 7));
    // A marker for the matrix slot: the 7 still found at (0, 0) after the directional set-up shows
    // that nothing was stored there.
    SetMatrix("_LightMatrix0", previous);

    // Turned 90 degrees about y the forward axis is +x; the shader's light vector points back.
    SharedLightData& directional = MakeLight(kLightDirectional, Vector3f(5, 6, 7), 90.0f);
    PassGlobals context;
    SetupLightPassConstants(directional, context, 1.0f);
    ExpectVector(Vector4f(-1, 0, 0, 0), Vector("_WorldSpaceLightPos0"), "directional");
    EXPECT_EQ(7.0f, Matrix("_LightMatrix0").Get(0, 0));
    EXPECT_TRUE(context.keywords.IsEnabled(kKeywordDirectional));
    ExpectVector(Vector4f(1, 1, 1, 1), Vector("_LightColor0"), "colour");

    SharedLightData& point = MakeLight(kLightPoint, Vector3f(5, 6, 7), 90.0f, 2.0f);
    // The context still carries the directional light's keyword, so this call must clear that bit
    // as well as set its own.
    SetupLightPassConstants(point, context, 0.25f);
    ExpectVector(Vector4f(5, 6, 7, 1), Vector("_WorldSpaceLightPos0"), "point");
    // Turned 90 degrees about y, the light's x axis lies along world z, so row 0 holds its scale
    // in column 2: 1 / 2 = 0.5. fabs sets the direction of that axis aside.
    EXPECT_FLOAT_EQ(0.5f, std::fabs(Matrix("_LightMatrix0").Get(0, 2)));  // 1 / range along the forward axis
    EXPECT_TRUE(context.keywords.IsEnabled(kKeywordPoint));
    EXPECT_FALSE(context.keywords.IsEnabled(kKeywordDirectional));
    ExpectVector(Vector4f(0.25f, 0.25f, 0.25f, 0.25f), Vector("_LightColor0"), "colour");
}

TEST(LightAttenuation, CurveEndsAtTheRange)
{
    struct Case
    {
        float x;
        double expected;
    };
    // The curve is 1 / (1 + 25x), and above 0.64 it is also multiplied by a fade that falls
    // linearly to 0 at x = 1. At 0.82 the fade is 1 - 0.18 / 0.36 = 0.5, giving half of 1 / 21.5.
    // The case just above 0.64 checks that the two parts join without a step, and values past 1
    // must stay 0 rather than turn negative.
    const Case kCases[] = {
        {0.0f, 1.0},
        {0.5f, 1.0 / 13.5},
        {0.63f, 1.0 / (1.0 + 25.0 * 0.63)},
        {0.64000005f, 1.0 / (1.0 + 25.0 * 0.64000005)},
        {0.82f, 1.0 / (1.0 + 25.0 * 0.82) * (1.0 - (0.82 - 0.64) / 0.36)},
        {1.0f, 0.0},
        {1.5f, 0.0},
        {100.0f, 0.0},
    };
    for (const Case& c : kCases)
        EXPECT_NEAR(c.expected, LightAttenuationCurve(c.x), 1e-6) << c.x;
}

TEST(LightAttenuation, ImportanceTermsOfTheLightLists)
{
    const float kBias[] = {0.0f, 1000.0f, -1000.0f, 0.0f};
    for (int mode = 0; mode < 4; ++mode)
        EXPECT_EQ(kBias[mode], GetRenderModeImportanceBias(mode)) << mode;
    // The first argument is already a squared distance and only the range is squared inside, so 16
    // and 8 mean x = 16 / 64 = 0.25.
    EXPECT_NEAR(1.0 / 7.25, CalculateLightAttenuation(16.0f, 8.0f), 1e-7);  // 1 / (1 + 25 x 16 / 64)
    EXPECT_EQ(1.0f, CalculateLightAttenuation(0.0f, 8.0f));
}

TEST_F(LightSetupTest, OnlyPointAndSpotLightsCanLackExtent)
{
    struct Case
    {
        int32_t type;
        float range;
        float spotAngle;
        bool expected;
    };
    // The tested limits are a range of 1e-8 for a point light and 0.001 for both range and angle
    // of a spot light; a value on the limit still passes. Directional and area lights pass even
    // with both at 0.
    const Case kCases[] = {
        {kLightPoint, 1e-8f, 30.0f, true},      {kLightPoint, 5e-9f, 30.0f, false},
        {kLightSpot, 0.001f, 0.001f, true},     {kLightSpot, 0.0009f, 30.0f, false},
        {kLightSpot, 10.0f, 0.0009f, false},    {kLightDirectional, 0.0f, 0.0f, true},
        {kLightArea, 0.0f, 0.0f, true},
    };
    for (const Case& c : kCases)
    {
        SharedLightData& light = MakeLight(c.type, Vector3f(0, 0, 0), 0.0f, c.range);
        // Set without another Precalc, so the check has to look at m_SpotAngle itself. A derived
        // angle would still be the one from Reset, and the 0.0009 case would pass.
        light.m_SpotAngle = c.spotAngle;
        EXPECT_EQ(c.expected, LightHasExtent(light)) << c.type << " " << c.range << " " << c.spotAngle;
    }
}

TEST_F(LightSetupTest, ScissorRectangleIsTheLightsShareOfThePixelRectangle)
{
    const Rectf pixels(10.0f, 20.0f, 200.0f, 100.0f);
    SetLightScissorRect(Rectf(0.25f, 0.5f, 0.5f, 0.25f), pixels, false, device);
    EXPECT_TRUE(device.IsScissorEnabled());
    GfxRect rect = device.GetScissorRect();
    // The fractions apply to the size of the pixel rectangle and its origin is added: 10 + 0.25 x
    // 200 = 60 and 20 + 0.5 x 100 = 70.
    EXPECT_EQ(60, rect.x);
    EXPECT_EQ(70, rect.y);
    EXPECT_EQ(100, rect.width);
    EXPECT_EQ(25, rect.height);

    // Edges are rounded, not sizes: 0.1 x 200 = 20.2 .. 20.2 + 60.6 = 80.8 gives 20 .. 81.
    SetLightScissorRect(Rectf(0.101f, 0.0f, 0.303f, 1.0f), pixels, true, device);
    rect = device.GetScissorRect();
    // With the flag true the origin (10, 20) is left out, so x is 20 rather than 30 and y is 0.
    // The width is 81 - 20 = 61.
    EXPECT_EQ(20, rect.x);
    EXPECT_EQ(0, rect.y);
    EXPECT_EQ(61, rect.width);
    EXPECT_EQ(100, rect.height);

    SetScissorEnabled(false, rect, device);
    EXPECT_FALSE(device.IsScissorEnabled());
    SetScissorEnabled(true, GfxRect{1, 2, 3, 4}, device);
    EXPECT_TRUE(device.IsScissorEnabled());
    EXPECT_EQ(3, device.GetScissorRect().width);
}
}  // namespace
