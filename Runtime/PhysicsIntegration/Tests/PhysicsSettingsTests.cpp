/*
 * Feeds stored settings to the physics manager and checks what it keeps, then checks the bytes it
 * writes. Two small structs play the stored data: they write chosen fields under chosen names, so
 * former names, missing fields and bad values can be tried. CheckedReadTransferBytes carries them
 * into the fixture's manager, whose getters, log output and live scene are then examined.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "Platform/PhysX/PxScene.h"
#include "Runtime/ObjectModel/Tests/TransferTestSupport.h"
#include "Runtime/PhysicsIntegration/PhysicsSystem.h"
#include "Runtime/PhysicsIntegration/Tests/PhysicsTestSupport.h"
#include "Tests/Support/LogCapture.h"

namespace
{
using PhysicsSettingsTest = PhysicsTest;

// Settings as older or corrupt data store them; each field only when given a name.
struct StoredSettings
{
    int version = 2;
    // Null leaves the field out of the stored data, which is different from storing a default: the
    // reader meets no such field.
    const char* bounceName = nullptr;
    float bounce = 0.0f;
    const char* triggersName = nullptr;
    bool triggers = true;
    bool storeIterations = false;
    int32_t iterations = 0;
    bool storeOffset = false;
    float offset = 0.0f;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.SetVersion(version);
        if (bounceName != nullptr)
            transfer.Transfer(bounce, bounceName);
        if (storeOffset)
            transfer.Transfer(offset, "m_DefaultContactOffset");
        if (storeIterations)
            transfer.Transfer(iterations, "m_SolverIterationCount");
        if (triggersName != nullptr)
            transfer.Transfer(triggers, triggersName, kMetaFlagAlignBytes);
    }
};
struct StoredShortMatrix
{
    std::vector<uint32_t> words{0u, 0u};
    template <class T>
    void Transfer(T& transfer) { transfer.Transfer(words, "m_LayerCollisionMatrix"); }
};
}  // namespace

TEST_F(PhysicsSettingsTest, TheFormerBounceThresholdNameSetsTheBounceThreshold)
{
    StoredSettings stored;
    // The key under test is spelled without the first h of Threshold; keep it exactly so.
    stored.bounceName = "m_BounceTreshold";
    stored.bounce = 3.0f;
    CheckedReadTransferBytes(stored, *manager, 0, "PhysicsManager");
    EXPECT_EQ(manager->GetBounceThreshold(), 3.0f);
    manager->AfterLoad(0);
    EXPECT_EQ(GetPhysicsScene()->getBounceThresholdVelocity(), 3.0f);
}

TEST_F(PhysicsSettingsTest, VersionOneStoresQueriesHitTriggersUnderItsFormerName)
{
    StoredSettings stored;
    stored.version = 1;
    stored.triggersName = "m_RaycastsHitTriggers";
    stored.triggers = false;
    CheckedReadTransferBytes(stored, *manager, 0, "PhysicsManager");
    EXPECT_FALSE(manager->GetQueriesHitTriggers());
}

TEST_F(PhysicsSettingsTest, SolverIterationsAreClampedToOneToHundred)
{
    struct Case { int32_t stored; int32_t expected; };
    // Both ends and the middle: 0 and -7 rise to 1, 255 falls to 100, 37 passes unchanged.
    for (const Case& c : {Case{0, 1}, Case{-7, 1}, Case{255, 100}, Case{37, 37}})
    {
        StoredSettings stored;
        stored.storeIterations = true;
        stored.iterations = c.stored;
        CheckedReadTransferBytes(stored, *manager, 0, "PhysicsManager");
        EXPECT_EQ(manager->GetSolverIterationCount(), c.expected) << c.stored;
    }
}

TEST_F(PhysicsSettingsTest, ANonPositiveOrNaNContactOffsetIsRefusedAndTheOldOneKept)
{
    // NaN compares false with every number, so a plain offset <= 0 check would let it through. The
    // same manager serves the three reads, and 0.01 must survive them all.
    for (float offset : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN()})
    {
        StoredSettings stored;
        stored.storeOffset = true;
        stored.offset = offset;
        LogCapture log;
        CheckedReadTransferBytes(stored, *manager, 0, "PhysicsManager");
        EXPECT_TRUE(log.Contains("The default contact offset must be greater than zero", kLogTypeError)) << offset;
        EXPECT_EQ(manager->GetDefaultContactOffset(), 0.01f) << offset;
    }
    // With no offset stored there is nothing to refuse, so the log must stay empty.
    StoredSettings absent;
    LogCapture quiet;
    CheckedReadTransferBytes(absent, *manager, 0, "PhysicsManager");
    EXPECT_EQ(quiet.Count(), 0u);
}

// The bytes add up to 12 for gravity, 12 for the reference, 12 for the floats, 4 for the
// iterations, 4 for the bools, 4 for the count and 128 for the matrix: 176 in all.
TEST_F(PhysicsSettingsTest, TheStreamedFormIsTheFieldsInOrderThenTheMatrix)
{
    std::vector<uint8_t> expected;
    auto put = [&](const void* bytes, size_t count) {
        expected.insert(expected.end(), static_cast<const uint8_t*>(bytes), static_cast<const uint8_t*>(bytes) + count);
    };
    const float gravity[3] = {0.0f, -9.81f, 0.0f};
    put(gravity, sizeof(gravity));
    // A null object reference, put as 4 bytes and then 8, without the padding a struct could have
    // between them.
    const int32_t fileID = 0;
    const int64_t pathID = 0;
    put(&fileID, sizeof(fileID));
    put(&pathID, sizeof(pathID));
    const float floats[3] = {2.0f, 0.005f, 0.01f};
    put(floats, sizeof(floats));
    const int32_t iterations = 6;
    put(&iterations, sizeof(iterations));
    const uint8_t bools[4] = {1, 0, 0, 0};
    put(bools, sizeof(bools));
    const int32_t count = 32;
    put(&count, sizeof(count));
    for (int i = 0; i < 32; ++i)
    {
        const uint32_t word = 0xFFFFFFFFu;
        put(&word, sizeof(word));
    }
    EXPECT_EQ(WriteTransferBytes(*manager, kTransferOptionFileReferences), expected);
}

TEST_F(PhysicsSettingsTest, AShortStoredMatrixIsPaddedWithCollidingWords)
{
    StoredShortMatrix stored;
    CheckedReadTransferBytes(stored, *manager, 0, "PhysicsManager");
    ASSERT_EQ(manager->GetLayerCollisionMatrix().size(), 32u);
    // Word 0 was stored as zero, so the pair is ignored; word 31 came from the padding and
    // collides.
    EXPECT_TRUE(manager->GetIgnoreCollision(0, 0));
    EXPECT_FALSE(manager->GetIgnoreCollision(31, 31));
}

TEST_F(PhysicsSettingsTest, LayerNumbersOutsideTheRangeAreAnErrorAndCollide)
{
    struct Case { int layer1; int layer2; bool error; };
    // An out-of-range layer is answered with false, meaning collide, besides the error. The pair 0
    // and 31 uses both legal ends and must not log that error.
    for (const Case& c : {Case{32, 0, true}, Case{-1, 3, true}, Case{0, 31, false}})
    {
        LogCapture log;
        EXPECT_FALSE(manager->GetIgnoreCollision(c.layer1, c.layer2));
        EXPECT_EQ(log.Contains("layer numbers must be between 0 and 31", kLogTypeError), c.error) << c.layer1;
    }
}
