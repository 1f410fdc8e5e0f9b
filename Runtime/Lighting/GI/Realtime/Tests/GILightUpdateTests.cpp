/*
 * Covers UpdateGILight, which turns a Light into a kit record of the matching kind, or returns
 * false and sends nothing. Each test changes the shared data of the fixture's light, calls
 * UpdateGILight with a hash, and finds the record again through the GUID made from that same hash.
 * Because commands run at once here, records and counts can be read straight after the call
 * without a flush.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Platform/Enlighten/GeoAllocator.h"
#include "Runtime/Lighting/GI/Realtime/GIKey.h"
#include "Runtime/Lighting/GI/Realtime/GILightUpdate.h"
#include "Runtime/Lighting/GI/Realtime/HLRTManager.h"
#include "Runtime/Lighting/Light.h"
#include "Runtime/Lighting/SharedLightData.h"
#include "Runtime/SceneGraph/DestroyObject.h"
#include "Tests/Support/LogCapture.h"

namespace
{
// A light of each test's making and a kit manager without its thread, so commands run at once.
class GILightUpdateTest : public testing::Test
{
protected:
    GILightUpdateTest() : m_Manager(Enlighten::UpdateManagerProperties())
    {
        m_Light = static_cast<Light*>(Object::Produce(Light::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        m_Light->Reset();
    }
    ~GILightUpdateTest() override { DeleteObject(m_Light); }

    SharedLightData& Data() { return m_Light->GetWritableLightData(); }

    LogCapture m_Log;
    HLRTManager m_Manager;
    Light* m_Light = nullptr;
    Enlighten::LightFalloffTable m_Falloff;
    Hash128 m_Hash = ToHash128(Geo::GeoGuid{7, 9});
};
}  // namespace

TEST_F(GILightUpdateTest, ASpotGoesToTheKitWithItsConeAndBounceColour)
{
    Data().m_Type = kLightSpot;
    Data().m_SpotAngle = 60.0f;
    Data().m_Range = 12.0f;
    Data().m_Intensity = 0.5f;
    Data().m_Color = ColorRGBA(1.0f, 0.5f, 0.0f, 1.0f);
    // Row 0, column 3 of the matrix is the x translation, which must come out as position[0].
    Data().localToWorld.Get(0, 3) = 3.0f;
    m_Light->SetBounceIntensity(2.0f);
    ASSERT_TRUE(UpdateGILight(m_Hash, m_Light, &m_Manager, m_Falloff));
    const Enlighten::LightRecord* record = m_Manager.FindLight(ToGeoGuid(m_Hash));
    ASSERT_NE(record, nullptr);
    ASSERT_EQ(record->kind, Enlighten::kSpotlightKind);
    const Enlighten::Spotlight& spot = record->spot;
    // The kit takes the full cone angle in radians, so 60 degrees becomes pi / 3, not the half
    // angle.
    EXPECT_NEAR(spot.outerAngle, M_PI / 3.0, 1e-6);
    // The inner cone scales the tangent of the half angle, not the angle: 0.71875 x tan 30 is
    // about 0.415, whose arctangent doubled is about 0.787 radians, or 45 degrees.
    EXPECT_FLOAT_EQ(spot.innerAngle, float(2.0 * std::atan(0.71875 * std::tan(M_PI / 6.0))));
    EXPECT_EQ(spot.range, 12.0f);
    EXPECT_EQ(spot.position[0], 3.0f);
    EXPECT_EQ(spot.position[3], 1.0f);
    // The record points at the caller's falloff table and holds no copy, so the table has to stay
    // alive as long as the record is used.
    EXPECT_EQ(spot.falloff, &m_Falloff);
    // I x B = 1: full red, sRGB-decoded half green, alpha I x a x B.
    EXPECT_FLOAT_EQ(spot.colour.r, 1.0f);
    EXPECT_NEAR(spot.colour.g, 0.214041f, 1e-5f);
    EXPECT_EQ(spot.colour.b, 0.0f);
    EXPECT_EQ(spot.colour.a, 1.0f);
}

TEST_F(GILightUpdateTest, PointAndDirectionalLightsTakeTheirOwnKinds)
{
    Data().m_Type = kLightPoint;
    Data().m_Intensity = 1.0f;
    // Red lies above 1 to leave the range of the sRGB curve; 2 to the power 2.2 is about 4.595.
    Data().m_Color = ColorRGBA(2.0f, 1.0f, 1.0f, 1.0f);
    ASSERT_TRUE(UpdateGILight(m_Hash, m_Light, &m_Manager, m_Falloff));
    const Enlighten::LightRecord* record = m_Manager.FindLight(ToGeoGuid(m_Hash));
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->kind, Enlighten::kPointLightKind);
    // Over-bright channels follow the 2.2 power.
    EXPECT_NEAR(record->point.colour.r, std::pow(2.0f, 2.2f), 1e-4f);

    Data().m_Type = kLightDirectional;
    // A second GUID keeps the point light's record beside the new one, so the count reaches 2, and
    // removal by the first GUID leaves 1.
    const Hash128 other = ToHash128(Geo::GeoGuid{8, 9});
    ASSERT_TRUE(UpdateGILight(other, m_Light, &m_Manager, m_Falloff));
    EXPECT_EQ(m_Manager.FindLight(ToGeoGuid(other))->kind, Enlighten::kDirectionalLightKind);
    EXPECT_EQ(m_Manager.GetLightCount(), 2u);
    m_Manager.EnqueueRemoveLight(ToGeoGuid(m_Hash));
    EXPECT_EQ(m_Manager.GetLightCount(), 1u);
}

TEST_F(GILightUpdateTest, NoBounceAnAreaLightOrNoManagerSendsNothing)
{
    Data().m_Type = kLightPoint;
    m_Light->SetBounceIntensity(0.0f);
    EXPECT_FALSE(UpdateGILight(m_Hash, m_Light, &m_Manager, m_Falloff));
    // Each case puts back what the one before it changed, so every refusal has a single cause:
    // zero bounce, the area type, a null manager or a null light.
    m_Light->SetBounceIntensity(1.0f);
    Data().m_Type = kLightArea;
    EXPECT_FALSE(UpdateGILight(m_Hash, m_Light, &m_Manager, m_Falloff));
    Data().m_Type = kLightPoint;
    EXPECT_FALSE(UpdateGILight(m_Hash, m_Light, nullptr, m_Falloff));
    EXPECT_FALSE(UpdateGILight(m_Hash, nullptr, &m_Manager, m_Falloff));
    EXPECT_EQ(m_Manager.GetLightCount(), 0u);
    // Refusals are silent as well: the caller learns of them only through the false result.
    EXPECT_EQ(m_Log.Count(), 0u);
}
