/*
 * Checks the light component from its stored fields to the places its state reaches: repaired
 * settings, converted older data, the shared record, the light manager's list, halos, flares and
 * animated properties. Several tests write raw fields through GetWritableLightData, then call
 * CheckConsistency, RefreshDerivedData or a setter, and read the outcome through GetLightData,
 * because a raw write by itself updates nothing derived. Expected colours and hashes are computed
 * apart from the engine, with the sRGB formula and zlib's crc32. Halo and flare tests install
 * global state first and take it down at their end.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>

#include "Runtime/Lighting/FlareManager.h"
#include "Runtime/Lighting/HaloManager.h"
#include "Runtime/Lighting/Light.h"
#include "Runtime/Lighting/LightPropertyBinding.h"
#include "Runtime/Lighting/Tests/LightingTestSupport.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Tests/TransferTestSupport.h"
#include "Runtime/SceneGraph/Transform.h"
#include "Tests/Support/LogCapture.h"

namespace
{
using LightTest = LightingTest;

// Independent of the engine's curve: the published sRGB encoding in double precision.
double LinearToGammaReference(double x)
{
    // This is only the power segment of the encoding. sRGB is linear below about 0.0031, so
    // smaller inputs would give wrong results here; the tests pass 0.5, which encodes to about
    // 0.7354.
    return 1.055 * std::pow(x, 1.0 / 2.4) - 0.055;
}

// Hashes the characters without the terminating zero, starting from a CRC of 0. The binding must
// arrive at the same number for an attribute name, so a test can address a property without asking
// the binding first.
uint32_t ZlibCrc(const char* text)
{
    return uint32_t(crc32(0, reinterpret_cast<const Bytef*>(text), uInt(std::strlen(text))));
}

TEST_F(LightTest, ConsistencyRepairsOutOfRangeValues)
{
    struct Case
    {
        const char* what;
        std::function<void(SharedLightData&)> set;
        std::function<float(const SharedLightData&)> get;
        float expected;
    };
    // The near plane depends on the range: its lower limit is a hundredth of the range but at most
    // 0.1. Range 5 lifts 0.01 to 0.05, and range 100 lifts 0.05 to 0.1 rather than to 1. The range
    // must be repaired first, since -5 would otherwise give a limit of -0.05 instead of 0.
    // Lightmapping is not clamped but replaced: 0, 3 and 9 all become 4, while 2 is kept.
    const Case kCases[] = {
        {"spot angle 200", [](SharedLightData& d) { d.m_SpotAngle = 200.0f; }, [](const SharedLightData& d) { return d.m_SpotAngle; }, 179.0f},
        {"spot angle 0.5", [](SharedLightData& d) { d.m_SpotAngle = 0.5f; }, [](const SharedLightData& d) { return d.m_SpotAngle; }, 1.0f},
        {"range -5", [](SharedLightData& d) { d.m_Range = -5.0f; }, [](const SharedLightData& d) { return d.m_Range; }, 0.0f},
        {"range -5 near plane", [](SharedLightData& d) { d.m_Range = -5.0f; d.m_Shadows.m_NearPlane = -1.0f; }, [](const SharedLightData& d) { return d.m_Shadows.m_NearPlane; }, 0.0f},
        {"range 100 near 0.05", [](SharedLightData& d) { d.m_Range = 100.0f; d.m_Shadows.m_NearPlane = 0.05f; }, [](const SharedLightData& d) { return d.m_Shadows.m_NearPlane; }, 0.1f},
        {"range 5 near 0.01", [](SharedLightData& d) { d.m_Range = 5.0f; d.m_Shadows.m_NearPlane = 0.01f; }, [](const SharedLightData& d) { return d.m_Shadows.m_NearPlane; }, 0.05f},
        {"near 30", [](SharedLightData& d) { d.m_Shadows.m_NearPlane = 30.0f; }, [](const SharedLightData& d) { return d.m_Shadows.m_NearPlane; }, 10.0f},
        {"lightmapping 3", [](SharedLightData& d) { d.m_Lightmapping = 3; }, [](const SharedLightData& d) { return float(d.m_Lightmapping); }, 4.0f},
        {"lightmapping 0", [](SharedLightData& d) { d.m_Lightmapping = 0; }, [](const SharedLightData& d) { return float(d.m_Lightmapping); }, 4.0f},
        {"lightmapping 2", [](SharedLightData& d) { d.m_Lightmapping = 2; }, [](const SharedLightData& d) { return float(d.m_Lightmapping); }, 2.0f},
        {"lightmapping 9", [](SharedLightData& d) { d.m_Lightmapping = 9; }, [](const SharedLightData& d) { return float(d.m_Lightmapping); }, 4.0f},
        {"type -1", [](SharedLightData& d) { d.m_Type = -1; }, [](const SharedLightData& d) { return float(d.m_Type); }, 0.0f},
        {"type 7", [](SharedLightData& d) { d.m_Type = 7; }, [](const SharedLightData& d) { return float(d.m_Type); }, 3.0f},
        {"cookie size -2", [](SharedLightData& d) { d.m_CookieSize = -2.0f; }, [](const SharedLightData& d) { return d.m_CookieSize; }, 0.0f},
        {"bias -1", [](SharedLightData& d) { d.m_Shadows.m_Bias = -1.0f; }, [](const SharedLightData& d) { return d.m_Shadows.m_Bias; }, 0.0f},
        {"bias 20", [](SharedLightData& d) { d.m_Shadows.m_Bias = 20.0f; }, [](const SharedLightData& d) { return d.m_Shadows.m_Bias; }, 10.0f},
        {"normal bias 5", [](SharedLightData& d) { d.m_Shadows.m_NormalBias = 5.0f; }, [](const SharedLightData& d) { return d.m_Shadows.m_NormalBias; }, 3.0f},
        {"intensity 20 is not clamped here", [](SharedLightData& d) { d.m_Intensity = 20.0f; }, [](const SharedLightData& d) { return d.m_Intensity; }, 20.0f},
    };
    for (const Case& c : kCases)
    {
        // Each case gets a new light reset to defaults, so a value repaired in one case cannot
        // influence the next, and the near plane of 30 is judged against the default range.
        Light* light = New<Light>();
        light->Reset();
        c.set(light->GetWritableLightData());
        light->CheckConsistency();
        EXPECT_FLOAT_EQ(c.expected, c.get(light->GetLightData())) << c.what;
    }
}

// The limit of 8 belongs to the setter. CheckConsistency leaves an intensity of 20 alone, so a
// value above 8 can still exist in a record that was written or read directly.
TEST_F(LightTest, SetIntensityClampsToZeroAndEight)
{
    Light* light = NewLight();
    light->SetIntensity(9.0f);
    EXPECT_EQ(8.0f, light->GetLightData().m_Intensity);
    light->SetIntensity(-1.0f);
    EXPECT_EQ(0.0f, light->GetLightData().m_Intensity);
}

TEST_F(LightTest, ReadingDoesNotClampIntensity)
{
    Light* stored = New<Light>();
    stored->Reset();
    // Written into the record directly, because SetIntensity would cut 12 down to 8 before it was
    // ever stored.
    stored->GetWritableLightData().m_Intensity = 12.0f;
    std::vector<uint8_t> bytes = WriteTransferBytes(*stored);
    Light* read = New<Light>();
    ReadTransferBytes<StreamReadTransfer>(*read, bytes);
    EXPECT_EQ(12.0f, read->GetLightData().m_Intensity);
}

TEST_F(LightTest, CookiesOfTheWrongKindOrShapeAreDropped)
{
    struct Case
    {
        int32_t type;
        bool cubemap;
        int32_t width;
        int32_t height;
        bool kept;
        bool logged;
    };
    // A spot light needs a square 2D texture, a point light a cubemap, and a directional light
    // also takes a 2D texture that is not square. Only the spot light's shape error is logged; a
    // texture of the wrong kind is dropped without this message.
    const Case kCases[] = {
        {kLightSpot, false, 128, 64, false, true},
        {kLightSpot, false, 64, 64, true, false},
        {kLightPoint, false, 64, 64, false, false},
        {kLightPoint, true, 32, 32, true, false},
        {kLightSpot, true, 32, 32, false, false},
        {kLightDirectional, false, 128, 64, true, false},
    };
    for (const Case& c : kCases)
    {
        LogCapture log;
        Light* light = New<Light>();
        light->Reset();
        Texture* cookie = c.cubemap ? static_cast<Texture*>(New<TestCubemap>()) : NewTexture2D(c.width, c.height);
        SharedLightData& data = light->GetWritableLightData();
        data.m_Type = c.type;
        data.m_Cookie = cookie;
        light->CheckConsistency();
        EXPECT_EQ(c.kept, light->GetLightData().m_Cookie.GetInstanceID() == cookie->GetInstanceID()) << c.type;
        EXPECT_EQ(c.logged ? 1u : 0u,
                  log.CountOf("Spotlight cookies must be square (width and height must be equal)"))
            << c.type;
        if (c.logged)
            EXPECT_TRUE(log.Contains("Spotlight cookies must be square (width and height must be equal)", kLogTypeError));
    }
}

TEST_F(LightTest, AHeldRecordKeepsItsValuesWhileTheLightChanges)
{
    Light* light = NewLight();
    light->SetColor(ColorRGBA(1.0f, 0.0f, 0.0f, 1.0f));
    const SharedLightData* unshared = &light->GetLightData();
    light->SetIntensity(2.0f);
    EXPECT_EQ(unshared, &light->GetLightData()) << "nobody else holds it: no copy";

    const SharedLightData* held = &light->GetLightData();
    // The extra reference makes the record shared, so the next setter must leave it alone and give
    // the light a copy. SetColor makes that copy and SetIntensity then works on it, which is why
    // the held record still shows red and intensity 2 while the light shows blue and 3.
    held->AddRef();   // as a culling result does
    light->SetColor(ColorRGBA(0.0f, 0.0f, 1.0f, 1.0f));
    light->SetIntensity(3.0f);
    EXPECT_NE(held, &light->GetLightData());
    EXPECT_EQ(1.0f, held->m_Color.r);
    EXPECT_EQ(0.0f, held->m_Color.b);
    EXPECT_EQ(2.0f, held->m_Intensity);
    EXPECT_EQ(1, held->GetRefCount()) << "the light let go of the old record";
    EXPECT_EQ(1.0f, light->GetLightData().m_Color.b);
    EXPECT_EQ(3.0f, light->GetLightData().m_Intensity);
    // Gives back the reference taken above. It was the last one, so held must not be used after
    // this line.
    held->Release();
}

TEST_F(LightTest, DerivedValuesFollowTheSettings)
{
    Light* light = NewLight();
    SharedLightData& data = light->GetWritableLightData();
    data.m_SpotAngle = 60.0f;
    data.m_Color = ColorRGBA(0.5f, 0.25f, 0.02f, 0.5f);
    data.m_Intensity = 2.0f;
    data.m_Range = 5.0f;
    // The writes through data change settings only; cotangent, converted colour and device record
    // follow with this call. Green is 2 x 0.25 = 0.5 and decodes to about 0.214, while blue, 2 x
    // 0.02 = 0.04, falls on the linear toe of the sRGB curve.
    light->RefreshDerivedData();
    const SharedLightData& derived = light->GetLightData();
    EXPECT_NEAR(std::sqrt(3.0), derived.cotanHalfSpotAngle, 1e-5);   // cot 30 degrees
    EXPECT_NEAR(2.0 / std::sqrt(3.0), derived.invCosHalfSpotAngle, 1e-5);
    EXPECT_FLOAT_EQ(1.0f, derived.convertedColor.r);                           // 2 x 0.5 = 1 maps to 1
    EXPECT_NEAR(std::pow((0.5 + 0.055) / 1.055, 2.4), derived.convertedColor.g, 1e-6);
    EXPECT_NEAR(0.04 / 12.92, derived.convertedColor.b, 1e-7);
    EXPECT_FLOAT_EQ(1.0f, derived.convertedColor.a);                           // alpha is not converted
    EXPECT_FLOAT_EQ(1.0f, derived.deviceLight.quadraticAttenuation);           // 25 / 5^2
}

// The layout of light data written by older builds: no cookie size before version 3, and the
// bounce intensity under its former name.
struct StoredOldLight
{
    int version = 5;
    int32_t type = kLightSpot;
    ColorRGBA color = ColorRGBA(1.0f, 1.0f, 1.0f, 1.0f);
    float intensity = 0.5f;
    float range = 10.0f;
    float spotAngle = 40.0f;
    float indirectIntensity = 0.75f;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        // The version goes in ahead of the fields because the reader chooses its conversions by
        // it. The names must match those the light looks up; a field that is not written here has
        // nothing to be read from.
        transfer.SetVersion(version);
        transfer.Transfer(type, "m_Type");
        transfer.Transfer(color, "m_Color");
        transfer.Transfer(intensity, "m_Intensity");
        transfer.Transfer(range, "m_Range");
        transfer.Transfer(spotAngle, "m_SpotAngle");
        transfer.Transfer(indirectIntensity, "m_IndirectIntensity");
    }
};

TEST_F(LightTest, OlderDataIsConvertedOnRead)
{
    struct Case
    {
        int version;
        float intensity;
        bool linear;
        double expectedIntensity;
    };
    // Data of version 5 has its intensity doubled on reading, and in linear colour space the
    // product is also gamma encoded: 0.25 becomes 0.5 and then about 0.7354. Version 6 is taken as
    // it stands, so 0.25 stays 0.25 even in linear space.
    const Case kCases[] = {
        {5, 0.5f, false, 1.0},
        {5, 0.5f, true, 1.0},   // the curve maps 1 to 1
        {5, 0.25f, true, LinearToGammaReference(0.5)},
        {5, 0.25f, false, 0.5},
        {6, 0.25f, true, 0.25},
    };
    for (const Case& c : kCases)
    {
        UseLinearColorSpace(c.linear);
        StoredOldLight stored;
        stored.version = c.version;
        stored.intensity = c.intensity;
        Light* light = New<Light>();
        light->Reset();
        CheckedReadTransferBytes(stored, *light, 0, "Light");
        EXPECT_NEAR(c.expectedIntensity, light->GetLightData().m_Intensity, 1e-6) << c.version << " " << c.linear;
        EXPECT_EQ(0.75f, light->GetBounceIntensity());
    }
    // Checks the reference function against a fixed number, so that a slip in it cannot hide
    // behind the comparison above.
    EXPECT_NEAR(0.7354, LinearToGammaReference(0.5), 1e-4);

    StoredOldLight version2;
    version2.version = 2;
    Light* light = New<Light>();
    light->Reset();
    CheckedReadTransferBytes(version2, *light, 0, "Light");
    EXPECT_EQ(80.0f, light->GetLightData().m_CookieSize);
}

TEST_F(LightTest, TheManagerKeepsRegistrationOrderAndMovesAReaddedLightToTheTail)
{
    LightManager& manager = GetLightManager();
    // Counts are compared with this starting value, and the order only for the last three entries,
    // so lights already listed do not disturb the test.
    const size_t before = manager.Count();
    Light* first = NewLight("first");
    Light* second = NewLight("second");
    Light* third = NewLight("third");
    EXPECT_EQ(before + 3, manager.Count());

    // The light is already listed, so adding it again must not create a second entry. It is
    // unlinked and put at the end: first, second, third becomes second, third, first.
    manager.AddLight(*first);
    std::vector<Light*> order;
    for (Light* light = manager.First(); light != nullptr; light = manager.Next(*light))
        order.push_back(light);
    // Stops the test before end() - 3 could step in front of the first element, which would be
    // undefined.
    ASSERT_GE(order.size(), 3u);
    EXPECT_EQ((std::vector<Light*>{second, third, first}), std::vector<Light*>(order.end() - 3, order.end()));

    second->SetEnabled(false);
    EXPECT_EQ(before + 2, manager.Count());
    EXPECT_FALSE(second->GetListNode().IsInList());
    manager.RemoveLight(*second);   // not listed: nothing happens
    EXPECT_EQ(before + 2, manager.Count());
}

TEST_F(LightTest, AMoveOfARegisteredLightReachesItsRecord)
{
    Light* light = NewLight();
    auto* transform = static_cast<Transform*>(light->GetGameObject()->GetTransform());
    transform->SetPosition(Vector3f(1.0f, 2.0f, 3.0f));
    // No refresh is called here: the transform change alone has to update the record. The light is
    // neither rotated nor scaled, so the inverse translation is simply the negated position.
    EXPECT_EQ(Vector3f(1.0f, 2.0f, 3.0f), light->GetLightData().localToWorld.GetPosition());
    EXPECT_EQ(Vector3f(-1.0f, -2.0f, -3.0f), light->GetLightData().worldToLocal.GetPosition());
}

// The halo manager's record of the light's halo, or null.
const Halo* HaloOf(const Light& light)
{
    // A linear search by handle. The halo manager must exist, as its pointer is used unchecked,
    // and the result should be read before the halo is removed.
    for (const Halo& candidate : GetHaloManager()->GetHalos())
        if (candidate.handle == light.GetHaloHandle())
            return &candidate;
    return nullptr;
}

TEST_F(LightTest, HalosFollowTheDrawHaloFlagAndTheLight)
{
    CreateHaloManager();
    Light* light = NewLight();
    LightPropertyBinding binding;
    const uint32_t drawHalo = ZlibCrc("m_DrawHalo");

    // The flag is animated as a float, and 0.5 already counts as on; 0 switches it off again
    // below. A halo handle of 0 means that the light has no halo.
    binding.SetFloatValue(drawHalo, *light, 0.5f);
    ASSERT_NE(0, light->GetHaloHandle());
    const Halo* halo = HaloOf(*light);
    ASSERT_NE(nullptr, halo);
    // White at intensity 1 under the default strength 0.5, through the gamma curve.
    const uint8_t expected = uint8_t(LinearToGammaReference(0.5) * 255.0 + 0.5);
    // 0.7354 x 255 + 0.5 is about 188.02, which truncates to 188. Alpha goes through the same
    // strength and curve as the other channels.
    EXPECT_EQ(ColorRGBA32(expected, expected, expected, expected), halo->color);
    EXPECT_FLOAT_EQ(5.0f, halo->size);   // strength x range 10
    EXPECT_EQ(1, halo->layers);

    binding.SetFloatValue(drawHalo, *light, 0.0f);
    EXPECT_EQ(0, light->GetHaloHandle());
    DestroyHaloManager();
}

// Stored data may hold a NaN colour: its halo is black rather than an undefined byte.
TEST_F(LightTest, AHaloOfANaNColourIsBlack)
{
    CreateHaloManager();
    Light* light = NewLight();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Green stays valid among three NaN channels, which shows that each channel is handled alone:
    // green still gives 188 while the others become 0.
    light->GetWritableLightData().m_Color = ColorRGBA(nan, 1.0f, nan, nan);
    LightPropertyBinding binding;
    binding.SetFloatValue(ZlibCrc("m_DrawHalo"), *light, 1.0f);
    const Halo* halo = HaloOf(*light);
    ASSERT_NE(nullptr, halo);
    const uint8_t green = uint8_t(LinearToGammaReference(0.5) * 255.0 + 0.5);
    EXPECT_EQ(ColorRGBA32(0, green, 0, 0), halo->color);
    DestroyHaloManager();
}

// Stands in for the query that decides whether an object is a flare, accepting each ID except 0.
// It stays installed globally until the test passes nullptr to SetFlareAssetQuery.
bool IsTestFlare(int instanceID)
{
    return instanceID != 0;
}

TEST_F(LightTest, FlareSlotsAreTakenWhileTheLightIsLitAndGivenBack)
{
    SetFlareAssetQuery(&IsTestFlare);
    Light* light = NewLight();
    Object* flare = NewTexture2D(4, 4);   // any object that the query calls a flare
    SharedLightData& data = light->GetWritableLightData();
    data.m_Type = kLightDirectional;
    data.m_Flare = FlareReference(flare->GetInstanceID());
    // Type and flare were written into the bare record, which takes no slot. This setter makes the
    // light update its flare, so it has to come after those writes.
    light->SetIntensity(2.0f);
    const int32_t handle = light->GetFlareHandle();
    ASSERT_NE(-1, handle);
    // The handle is an index into the flare array, so 0 is a valid slot and -1 means none. This
    // differs from halos, where 0 means none.
    const FlareEntry& entry = GetFlareManager().GetFlares()[size_t(handle)];
    EXPECT_TRUE(entry.used);
    EXPECT_TRUE(entry.directional);
    EXPECT_EQ(flare->GetInstanceID(), entry.flare);
    EXPECT_EQ(2.0f, entry.color.r);   // colour times intensity, unconverted
    EXPECT_EQ(Vector3f(0.0f, 0.0f, 1.0f), entry.position);   // the forward axis
    EXPECT_EQ(6, entry.ignoreLayers);

    light->SetEnabled(false);
    EXPECT_EQ(-1, light->GetFlareHandle());
    // The slot stays in the array and is only marked unused, so the old index can still be looked
    // up after the light has given it back.
    EXPECT_FALSE(GetFlareManager().GetFlares()[size_t(handle)].used);
    SetFlareAssetQuery(nullptr);
}

TEST_F(LightTest, TheBindingFindsItsTwelveAttributesByCrc32)
{
    const char* const kAttributes[] = {"m_Color.r", "m_Color.g", "m_Color.b", "m_Color.a", "m_CookieSize",
                                       "m_DrawHalo", "m_Intensity", "m_Range", "m_Shadows.m_Strength",
                                       "m_Shadows.m_Bias", "m_Shadows.m_NormalBias", "m_SpotAngle"};
    LightPropertyBinding binding;
    for (const char* attribute : kAttributes)
    {
        uint32_t hash = 0;
        EXPECT_TRUE(binding.GenerateBinding(attribute, hash)) << attribute;
        EXPECT_EQ(ZlibCrc(attribute), hash) << attribute;
        uint32_t bound = 0;
        const int expected = std::strcmp(attribute, "m_DrawHalo") == 0 ? kAnimationBindingBool : kAnimationBindingFloat;
        // A normal curve binds as a float, except for m_DrawHalo, which binds as a bool. With the
        // first argument true the same hash must bind to nothing.
        EXPECT_EQ(expected, binding.BindValue(false, hash, bound)) << attribute;
        EXPECT_EQ(hash, bound);
        EXPECT_EQ(kAnimationBindingNone, binding.BindValue(true, hash, bound));
    }
    uint32_t unknown = 0;
    EXPECT_FALSE(binding.GenerateBinding("m_Flare", unknown));
    uint32_t bound = 0;
    EXPECT_EQ(kAnimationBindingNone, binding.BindValue(false, unknown, bound));

    Light* light = NewLight();
    // Animated values meet the same limits as values set in other ways: the range stops at 0, the
    // spot angle at 179 and the intensity at 8. A curve that overshoots therefore cannot leave the
    // light out of range.
    binding.SetFloatValue(ZlibCrc("m_Range"), *light, -3.0f);
    EXPECT_EQ(0.0f, binding.GetFloatValue(ZlibCrc("m_Range"), *light));
    binding.SetFloatValue(ZlibCrc("m_SpotAngle"), *light, 300.0f);
    EXPECT_EQ(179.0f, binding.GetFloatValue(ZlibCrc("m_SpotAngle"), *light));
    binding.SetFloatValue(ZlibCrc("m_Color.g"), *light, 0.25f);
    EXPECT_EQ(0.25f, light->GetLightData().m_Color.g);
    binding.SetFloatValue(ZlibCrc("m_Intensity"), *light, 11.0f);
    EXPECT_EQ(8.0f, binding.GetFloatValue(ZlibCrc("m_Intensity"), *light));
    EXPECT_EQ(0.0f, binding.GetFloatValue(unknown, *light));
}

TEST_F(LightTest, TheBindingAnimatesALightThroughTheAnimationBindingInterface)
{
    LightPropertyBinding binding;
    const IAnimationBinding& animation = binding;
    GenericBinding generated;
    ASSERT_TRUE(animation.MakeBindingFromName("m_Intensity", false, generated));
    EXPECT_EQ(ZlibCrc("m_Intensity"), generated.attribute);
    EXPECT_FALSE(animation.MakeBindingFromName("m_Flare", false, generated));

    Light* light = NewLight();
    GenericBinding halo;
    animation.MakeBindingFromName("m_DrawHalo", false, halo);
    uintptr_t word = 0;
    EXPECT_EQ(kBindBoolValue, animation.BindToComponent(*light, halo, word));
    // Marks the curve as one of object references. No light attribute handled here holds one, so
    // binding the same attribute now has to fail.
    halo.isPPtrCurve = 1;
    EXPECT_EQ(kBindFailed, animation.BindToComponent(*light, halo, word));

    // Made again because generated was last passed to the m_Flare call, which failed.
    animation.MakeBindingFromName("m_Intensity", false, generated);
    BoundProperty bound;
    EXPECT_EQ(kBindFloatValue, animation.BindToComponent(*light, generated, bound.valueWord));
    // Reading and writing need both halves of the bound property: the word that BindToComponent
    // filled in to select the value, and the object it belongs to.
    bound.targetObject = light;
    animation.WriteFloat(bound, 3.0f);
    EXPECT_EQ(3.0f, animation.ReadFloat(bound));
    EXPECT_EQ(3.0f, light->GetLightData().m_Intensity);
    // Without a target a read must give 0 and a write must do nothing, so a curve whose light is
    // gone does no harm.
    bound.targetObject = nullptr;
    EXPECT_EQ(0.0f, animation.ReadFloat(bound));
    animation.WriteFloat(bound, 1.0f);
    EXPECT_EQ(0, animation.ReadObjectReference(bound));
}
}  // namespace
