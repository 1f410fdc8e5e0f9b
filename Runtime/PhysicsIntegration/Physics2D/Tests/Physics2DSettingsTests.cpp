/*
 * Checks how the 2D physics settings are kept in range, stored, and passed on to the simulation.
 * The tests change fields of the fixture's settings directly, then call the step that makes the
 * change count: CheckConsistency for ranges, AfterLoad for gravity, ApplyTuning for the tuning
 * record and the library's fixtures. Others read the settings back from bytes, or let bodies move
 * and look at where they end up.
 */
#include <cmath>
#include <vector>

#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Serialize/RenamedFields.h"
#include "Runtime/ObjectModel/Tests/TransferTestSupport.h"
#include "Runtime/PhysicsIntegration/Physics2D/Physics2DTuning.h"
#include "Runtime/PhysicsIntegration/Physics2D/Tests/Physics2DTestSupport.h"
#include "Tests/Support/LogCapture.h"

namespace
{
using Physics2DSettingsTest = Physics2DTest;

// Iteration counts have a floor of 1. The float values have a floor of 1e-4 and a cap that depends
// on the field.
TEST_F(Physics2DSettingsTest, ConsistencyKeepsIterationsAndTuningValuesInTheirRanges)
{
    struct IntegerCase
    {
        int32_t stored;
        int32_t kept;
    };
    for (const IntegerCase& c : {IntegerCase{0, 1}, IntegerCase{-4, 1}, IntegerCase{1, 1}, IntegerCase{5, 5}})
    {
        settings.m_VelocityIterations = c.stored;
        settings.m_PositionIterations = c.stored;
        settings.CheckConsistency();
        EXPECT_EQ(settings.m_VelocityIterations, c.kept) << c.stored;
        EXPECT_EQ(settings.m_PositionIterations, c.kept) << c.stored;
    }
    struct FloatCase
    {
        float stored;
        float skin;
        float other;
    };
    // The skin is capped at 1 and the other two fields at 1e6, so 2e6 becomes 1 and 1e6. A value
    // that is not a number ends at the floor, while infinity ends at the cap.
    const FloatCase cases[] = {
        {3.0f, 1.0f, 3.0f},     {0.0f, 1e-4f, 1e-4f},  {0.5f, 0.5f, 0.5f},
        {2e6f, 1.0f, 1e6f},     {-1.0f, 1e-4f, 1e-4f}, {NAN, 1e-4f, 1e-4f},
        {INFINITY, 1.0f, 1e6f},
    };
    for (const FloatCase& c : cases)
    {
        settings.m_MinPenetrationForPenalty = c.stored;
        settings.m_TimeToSleep = c.stored;
        settings.m_MaxRotationSpeed = c.stored;
        settings.CheckConsistency();
        EXPECT_EQ(settings.m_MinPenetrationForPenalty, c.skin) << c.stored;
        EXPECT_EQ(settings.m_TimeToSleep, c.other) << c.stored;
        EXPECT_EQ(settings.m_MaxRotationSpeed, c.other) << c.stored;
    }
}

// The layout of stored data of version 1.
struct StoredSettingsVersion1
{
    // The two query flags are false here because the current settings start with them true, so a
    // read that failed to match the old names would leave them visibly unchanged.
    bool hitTriggers = false;
    bool startInColliders = false;
    bool deleteStops = true;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.SetVersion(1);
        transfer.Transfer(hitTriggers, "m_RaycastsHitTriggers");
        transfer.Transfer(startInColliders, "m_RaycastsStartInColliders");
        transfer.Transfer(deleteStops, "m_DeleteStopsCallbacks", kMetaFlagAlignBytes);
    }
};

TEST_F(Physics2DSettingsTest, VersionOneQueryNamesAndTheOldCallbackNameAreRead)
{
    // The table of renamed fields has to be in place before the read, as it is what links the old
    // names to the current ones.
    InitializeRenamedFields();
    StoredSettingsVersion1 stored;
    // Confirms the starting values, so that the false found after the read must come from the
    // stored data.
    ASSERT_TRUE(settings.m_QueriesHitTriggers);
    ASSERT_TRUE(settings.m_QueriesStartInColliders);
    CheckedReadTransferBytes(stored, settings, 0, "Physics2DSettings");
    EXPECT_FALSE(settings.m_QueriesHitTriggers);
    EXPECT_FALSE(settings.m_QueriesStartInColliders);
    EXPECT_TRUE(settings.m_ChangeStopsCallbacks);
    CleanupRenamedFields();
}

TEST_F(Physics2DSettingsTest, AStoredFormRoundTripsAndAShortLayerMatrixIsPadded)
{
    settings.m_Gravity = Vector2f(1.5f, -3.0f);
    settings.m_VelocityIterations = 12;
    settings.m_QueriesStartInColliders = false;
    // Only rows 0 and 1 are stored. Reading fills the matrix up to 32 rows with all bits set, so
    // layers without a stored row collide with everything.
    settings.m_LayerCollisionMatrix = {0x1u, 0x2u};
    std::vector<uint8_t> bytes = WriteTransferBytes(settings);
    Physics2DSettings& copy = *static_cast<Physics2DSettings*>(
        Object::Produce(Physics2DSettings::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    ReadTransferBytes<StreamReadTransfer>(copy, bytes);
    EXPECT_EQ(copy.m_Gravity.x, 1.5f);
    EXPECT_EQ(copy.m_VelocityIterations, 12);
    EXPECT_FALSE(copy.m_QueriesStartInColliders);
    ASSERT_EQ(copy.m_LayerCollisionMatrix.size(), 32u);
    EXPECT_EQ(copy.m_LayerCollisionMatrix[1], 0x2u);
    EXPECT_EQ(copy.m_LayerCollisionMatrix[31], 0xFFFFFFFFu);
    // Row 1 is 0x2, with bit 0 clear, so layer 1 ignores layer 0. Row 20 is a padded one, so bit
    // 31 is set and nothing is ignored.
    EXPECT_TRUE(copy.GetIgnoreLayerCollision(1, 0));
    EXPECT_FALSE(copy.GetIgnoreLayerCollision(20, 31));
    // The copy was produced by this test and is not owned by the fixture.
    DeleteObject(&copy);
}

// Three bodies differ in one respect each: one feels gravity, one has a gravity scale of 0 and one
// is kinematic. Zero gravity wakes none of them, and -20 wakes only the first.
TEST_F(Physics2DSettingsTest, GravityWakesSleepingDynamicBodiesThatFeelIt)
{
    Rigidbody2D& feels = AddRigidbody(MakeGameObject("Feels"));
    Rigidbody2D& weightless = AddRigidbody(MakeGameObject("Weightless"));
    weightless.SetGravityScale(0.0f);
    Rigidbody2D& kinematic = AddRigidbody(MakeGameObject("Kinematic"));
    kinematic.SetIsKinematic(true);
    struct GravityCase
    {
        Vector2f gravity;
        bool wakesDynamic;
    };
    for (const GravityCase& c : {GravityCase{Vector2f(0.0f, 0.0f), false}, GravityCase{Vector2f(0.0f, -20.0f), true}})
    {
        // Puts the bodies to sleep in each round before the new gravity is applied, so that the
        // waking seen below belongs to this round.
        for (Rigidbody2D* rigidbody : {&feels, &weightless, &kinematic})
            rigidbody->SetSleeping(true);
        settings.m_Gravity = c.gravity;
        settings.AfterLoad(0);
        EXPECT_EQ(world.GetGravity().y, c.gravity.y);
        EXPECT_EQ(feels.IsSleeping(), !c.wakesDynamic) << c.gravity.y;
        EXPECT_TRUE(weightless.IsSleeping()) << c.gravity.y;
        EXPECT_TRUE(kinematic.IsSleeping()) << c.gravity.y;
    }
}

// Angles are set in degrees and recorded in radians: 180 becomes pi and 90 becomes half of pi. The
// squared rotation limit is kept beside the plain one and has to follow it. The skin and the
// velocity threshold are copied without conversion.
TEST_F(Physics2DSettingsTest, TuningValuesReachTheTuningRecordInRadians)
{
    settings.m_MaxRotationSpeed = 180.0f;
    settings.m_MaxAngularCorrection = 90.0f;
    settings.m_MinPenetrationForPenalty = 0.05f;
    settings.m_VelocityThreshold = 2.0f;
    settings.ApplyTuning();
    const Physics2DTuning& tuning = GetPhysics2DTuning();
    EXPECT_FLOAT_EQ(tuning.maxRotation, 3.1415927f);
    EXPECT_FLOAT_EQ(tuning.maxRotationSquared, 3.1415927f * 3.1415927f);
    EXPECT_FLOAT_EQ(tuning.maxAngularCorrection, 1.5707964f);
    EXPECT_EQ(tuning.polygonRadius, 0.05f);
    EXPECT_EQ(tuning.velocityThreshold, 2.0f);
}

TEST_F(Physics2DSettingsTest, SkinRadiusAndVelocityThresholdReachTheLibrary)
{
    GameObject& box = MakeGameObject("Box");
    BoxCollider2D& collider = AddBox(box);
    settings.m_MinPenetrationForPenalty = 0.05f;
    settings.m_VelocityThreshold = 3.0f;
    settings.ApplyTuning();
    // The fixture existed before ApplyTuning, so the threshold must reach fixtures already made.
    // The skin is looked at only after the resize below.
    EXPECT_EQ(collider.GetFixtures()[0]->GetRestitutionThreshold(), 3.0f);
    collider.SetSize(Vector2f(2.0f, 2.0f));
    EXPECT_EQ(collider.GetFixtures()[0]->GetShape()->m_radius, 0.05f);
}

TEST_F(Physics2DSettingsTest, TheLibraryClampsTranslationToTwoUnitsPerStep)
{
    // The library's compiled-in limit, whatever the settings say (100 by default).
    GameObject& body = MakeGameObject("Fast");
    Rigidbody2D& rigidbody = AddRigidbody(body);
    // Gravity and drag are switched off so that the velocity alone moves the body. At 500 units a
    // second, any step longer than 0.004 seconds would carry it past the limit of 2.
    rigidbody.SetGravityScale(0.0f);
    rigidbody.m_LinearDrag = 0.0f;
    rigidbody.SetVelocity(Vector2f(500.0f, 0.0f));
    Step();
    EXPECT_NEAR(rigidbody.GetBody()->GetPosition().x, 2.0f, 1e-4f);
}

// Clearing bit 3 in row 8 makes layer 8 ignore layer 3, but row 3 is left as it was: setting a row
// does not mirror it. A layer of 32 or -1, in either position, gives false and logs an error.
TEST_F(Physics2DSettingsTest, TheLayerMatrixAnswersByRowAndRefusesLayersOutOfRange)
{
    settings.SetLayerCollisionRow(8, ~(1u << 3));
    EXPECT_TRUE(settings.GetIgnoreLayerCollision(8, 3));
    EXPECT_FALSE(settings.GetIgnoreLayerCollision(3, 8));
    EXPECT_FALSE(settings.GetIgnoreLayerCollision(8, 4));
    for (std::pair<int, int> layers : {std::pair{32, 0}, std::pair{0, 32}, std::pair{-1, 0}})
    {
        // A new capture for each pair, so a message from an earlier pair can't satisfy this one.
        LogCapture log;
        EXPECT_FALSE(settings.GetIgnoreLayerCollision(layers.first, layers.second));
        EXPECT_TRUE(log.Contains("Failed GetIgnoreLayerCollision : layer numbers must be between 0 and 31", kLogTypeError));
    }
}

TEST_F(Physics2DSettingsTest, TheFilterUsesTheMatrixWithTheFirstFixturesLayerAsRow)
{
    GameObject& ground = MakeGameObject("Ground", Vector3f(0.0f, -1.0f, 0.0f));
    ground.SetLayer(3);
    AddBox(ground, Vector2f(10.0f, 1.0f));
    GameObject& crate = MakeGameObject("Crate", Vector3f(0.0f, 0.2f, 0.0f));
    crate.SetLayer(8);
    AddRigidbody(crate);
    AddBox(crate);
    // Both rows are cleared because the filter looks up the first fixture's layer, and the test
    // does not depend on which of the two comes first.
    settings.SetLayerCollisionRow(8, ~(1u << 3));
    settings.SetLayerCollisionRow(3, ~(1u << 8));
    Step(50);
    // The ground's top is at -1 + 0.5 = -0.5. A crate held up by it would keep its centre above
    // that, so a centre below -1 means it fell through.
    EXPECT_LT(TransformOf(crate).GetPosition().y, -1.0f);
}
}  // namespace
