/*
 * Checks the hashes computed for the ambient light and for single lights, and how lights are
 * picked by a lightmapping mask. The expected hashes are rebuilt by chaining the same values in
 * the same order through ExpectedHash, so a change in the order, width or grouping of the hashed
 * values makes a test fail. The environment tests edit one RenderSettings object that the fixture
 * places in the manager context, where ComputeGIEnvironmentHash, which takes no argument, picks it
 * up. The light hash test refreshes a light's derived data after each edit and before hashing.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "Runtime/CoreServices/Utilities/SpookyHash.h"
#include "Runtime/Lighting/GI/GIInputHashes.h"
#include "Runtime/Lighting/RenderSettings.h"
#include "Runtime/Lighting/Tests/LightingTestSupport.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/ManagerContext.h"
#include "Runtime/SceneGraph/Transform.h"

namespace
{
constexpr int32_t kTag = 0x0C02C18A;

// The expected fingerprint, fed to SpookyHash here value by value, each from the pair before.
struct ExpectedHash
{
    // Both words start at zero and seed the first Add; from then on they carry the result of the
    // last one.
    uint64_t state[2] = {0, 0};
    // Taking the value by reference keeps an array's size, so a float[4] goes in as 16 bytes in
    // one step. Four Adds of one float each would give a different hash.
    template <class T>
    ExpectedHash& Add(const T& value)
    {
        // The two words are read as seeds and overwritten with the result. The argument's type
        // matters: 0.7f feeds four bytes, 0.7 would feed eight.
        SpookyHash::Hash128(&value, sizeof(value), &state[0], &state[1]);
        return *this;
    }
    Hash128 Result() const
    {
        Hash128 hash;
        std::memcpy(hash.bytes, state, 16);
        return hash;
    }
};

bool SameHash(const Hash128& a, const Hash128& b)
{
    return std::memcmp(a.bytes, b.bytes, 16) == 0;
}

class GIInputHashesTest : public LightingTest
{
protected:
    GIInputHashesTest()
    {
        m_Settings = New<RenderSettings>();
        // Reset runs first so that it cannot overwrite the ambient values set below.
        m_Settings->Reset();
        SetManagerInContext(kRenderSettings, m_Settings);
        m_Settings->m_AmbientIntensity = 1.0f;
        m_Settings->m_AmbientSkyColor = ColorRGBA(0.5f, 0.25f, 0.125f, 1.0f);
        m_Settings->m_AmbientEquatorColor = ColorRGBA(0.1f, 0.2f, 0.3f, 1.0f);
        m_Settings->m_AmbientGroundColor = ColorRGBA(0.3f, 0.2f, 0.1f, 1.0f);
    }
    // The slot is emptied before the LightingTest destructor runs, so the context keeps no pointer
    // to this test's settings.
    ~GIInputHashesTest() override { SetManagerInContext(kRenderSettings, nullptr); }
    Hash128 EnvironmentInMode(int32_t mode)
    {
        m_Settings->m_AmbientMode = mode;
        return ComputeGIEnvironmentHash();
    }
    RenderSettings* m_Settings = nullptr;
};
}  // namespace

// No ambient light: the zero hash. A flat black sky: the intensity and the closing tag alone.
TEST_F(GIInputHashesTest, TheEnvironmentFingerprintFollowsTheAmbientMode)
{
    m_Settings->m_AmbientIntensity = 0.0f;
    EXPECT_TRUE(SameHash(EnvironmentInMode(kAmbientTrilight), Hash128()));

    m_Settings->m_AmbientIntensity = 0.7f;
    m_Settings->m_AmbientSkyColor = ColorRGBA(0.0f, 0.0f, 0.0f, 1.0f);
    EXPECT_TRUE(SameHash(EnvironmentInMode(kAmbientFlat), ExpectedHash().Add(0.7f).Add(kTag).Result()));

    // The sky colour goes in linear, with the colour-space flag.
    m_Settings->m_AmbientSkyColor = ColorRGBA(0.5f, 0.25f, 0.125f, 1.0f);
    const ColorRGBA linear = GetGIAmbientSkyColorLinear();
    // A gamma value of 0.5 is about 0.21404 in linear space, and the intensity 0.7 scales it to
    // about 0.1498. Alpha is scaled but not converted: 1 x 0.7.
    EXPECT_NEAR(linear.r, 0.7f * 0.21404f, 1e-4f);
    EXPECT_FLOAT_EQ(linear.a, 0.7f);
    // A hash needs the exact bits, so the colour comes from the function itself and not from the
    // approximate numbers checked above.
    const float sky[4] = {linear.r, linear.g, linear.b, linear.a};
    const Hash128 expected = ExpectedHash().Add(sky).Add(int32_t(0)).Add(0.7f).Add(kTag).Result();
    EXPECT_TRUE(SameHash(EnvironmentInMode(kAmbientFlat), expected));
}

// Only the three-colour mode reads the equator colour.
TEST_F(GIInputHashesTest, TheEquatorColourCountsInTheThreeColourModeOnly)
{
    const Hash128 trilight = EnvironmentInMode(kAmbientTrilight);
    const Hash128 flat = EnvironmentInMode(kAmbientFlat);
    const Hash128 stored = EnvironmentInMode(kAmbientStoredProbe);
    m_Settings->m_AmbientEquatorColor = ColorRGBA(0.9f, 0.9f, 0.9f, 1.0f);
    EXPECT_FALSE(SameHash(EnvironmentInMode(kAmbientTrilight), trilight));
    EXPECT_TRUE(SameHash(EnvironmentInMode(kAmbientFlat), flat));
    EXPECT_TRUE(SameHash(EnvironmentInMode(kAmbientStoredProbe), stored));
}

// Positions quantise to thousandths, truncated toward zero after adding a half.
TEST_F(GIInputHashesTest, QuantisationRoundsToThousandths)
{
    // 1.4 + 0.5 = 1.9 and 1.1 + 0.5 = 1.6 both truncate to 1. For the negative input, -1.4 + 0.5 =
    // -0.9 truncates to 0, where rounding to nearest would give -1.
    EXPECT_EQ(QuantiseForGIHash(0.0014f), 1);
    EXPECT_EQ(QuantiseForGIHash(0.0011f), 1);
    EXPECT_EQ(QuantiseForGIHash(-0.0014f), 0);
    EXPECT_TRUE(SameHash(HashQuantisedVector3(Vector3f(0.0014f, 0.0f, 0.0f)),
                         HashQuantisedVector3(Vector3f(0.0011f, 0.0f, 0.0f))));
}

// A directional light's fingerprint ignores its position; a point light's does not.
TEST_F(GIInputHashesTest, MovingADirectionalLightChangesNothingButMovingAPointLightDoes)
{
    Light* sun = NewLight("Sun");
    sun->GetWritableLightData().m_Type = kLightDirectional;
    sun->RefreshDerivedData();
    Light* lamp = NewLight("Lamp");
    lamp->GetWritableLightData().m_Type = kLightPoint;
    lamp->RefreshDerivedData();
    const Hash128 sunBefore = ComputeGILightHash(*sun);
    const Hash128 lampBefore = ComputeGILightHash(*lamp);
    for (Light* light : {sun, lamp})
    {
        static_cast<Transform*>(light->GetGameObject()->GetTransform())->SetPosition(Vector3f(3.0f, 4.0f, 5.0f));
        // The expected hash below reads worldToLocal from the light's data, so the move has to
        // reach that data before the light is hashed.
        light->RefreshDerivedData();
    }
    EXPECT_TRUE(SameHash(ComputeGILightHash(*sun), sunBefore));
    EXPECT_FALSE(SameHash(ComputeGILightHash(*lamp), lampBefore));

    // The point light's fingerprint, piece by piece.
    const SharedLightData& data = lamp->GetLightData();
    int32_t quantised[16];
    // The same rule as for positions: an element of 1 gives 1000, and one of -3 gives -2999.5,
    // truncated to -2999.
    for (int i = 0; i < 16; ++i)
        quantised[i] = int32_t(data.worldToLocal[i] * 1000.0f + 0.5f);
    const float color[4] = {data.m_Color.r, data.m_Color.g, data.m_Color.b, data.m_Color.a};
    // Blocks of zeros still alter the running hash, and their split into four, four and eight
    // bytes counts, so they cannot be dropped or merged.
    const uint8_t four[4] = {};
    const uint8_t eight[8] = {};
    // The matrix is hashed on its own from a zero state, and the 16 bytes of that result enter the
    // outer chain as one value.
    const Hash128 expected = ExpectedHash()
                                 .Add(data.m_Type)
                                 .Add(ExpectedHash().Add(quantised).Result().bytes)
                                 .Add(data.m_Range)
                                 .Add(data.m_SpotAngle)
                                 .Add(color)
                                 .Add(data.m_Intensity)
                                 .Add(lamp->GetBounceIntensity())
                                 .Add(data.m_Shadows.m_Type)
                                 .Add(four)
                                 .Add(four)
                                 .Add(eight)
                                 .Result();
    EXPECT_TRUE(SameHash(ComputeGILightHash(*lamp), expected));
}

// With mask 4 a light of "m_Lightmapping" 4 is taken; one of 1 and an area light (2) are not,
// unless every light is asked for.
TEST_F(GIInputHashesTest, LightsAreCollectedByTheirLightmappingBits)
{
    Light* realtime = NewLight("Realtime");
    realtime->GetWritableLightData().m_Lightmapping = 4;
    Light* baked = NewLight("Baked");
    baked->GetWritableLightData().m_Lightmapping = 1;
    Light* area = NewLight("Area");
    area->GetWritableLightData().m_Type = kLightArea;
    // The area light stores 4 as well, so its absence from the first collection comes from its
    // type and not from this field.
    area->GetWritableLightData().m_Lightmapping = 4;
    dynamic_array<Light*> lights(kMemTempAlloc);
    EXPECT_EQ(CollectGILights(lights, 4), 1);
    ASSERT_EQ(lights.size(), 1u);
    EXPECT_EQ(lights[0], realtime);
    lights.clear();
    EXPECT_EQ(CollectGILightsWithOption(lights, 4, true), 3);
    // The lookups check the kind of object as well as the ID: a game object's ID finds no light,
    // and a light's ID finds no mesh renderer.
    EXPECT_EQ(FindLightInMemory(realtime->GetInstanceID()), realtime);
    EXPECT_EQ(FindLightInMemory(realtime->GetGameObject()->GetInstanceID()), nullptr);
    EXPECT_EQ(FindMeshRendererInMemory(realtime->GetInstanceID()), nullptr);
}
