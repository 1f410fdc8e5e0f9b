/*
 * Tests the quality levels from creation to use: the built-in table, repair of bad values, the
 * user's preferred level, stored data of several versions and the values pushed to textures, LOD
 * and frame pacing. The fixture creates settings objects, deletes them afterwards and resets the
 * global state they touch. The Stored structs write older layouts, which are then read into a real
 * QualitySettings to check the conversion. Tests that need a particular level set the current
 * index directly, since Reset selects the last one.
 */
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Platform/Host/UserDefaults.h"
#include "Runtime/GraphicsDevice/CurrentGfxDevice.h"
#include "Runtime/RendererScene/QualitySettings.h"
#include "Runtime/ObjectModel/ManagerContext.h"
#include "Runtime/ObjectModel/Tests/TransferTestSupport.h"
#include "Runtime/SceneGraph/Player/PlayerFrameServices.h"
#include "Runtime/TexturesImages/Texture.h"
#include "Tests/Support/TemporaryFolder.h"
#include "Tests/Support/TestPlatform.h"

namespace
{
// Preferences live in a private Library folder; every test starts as a fresh process would.
class QualitySettingsTest : public testing::Test
{
protected:
    // Cleared before and after each test, so a preference stored by one cannot choose the level in
    // another.
    void SetUp() override { HostResetStandardUserDefaults(); }
    void TearDown() override
    {
        // The context is emptied before the objects are deleted; otherwise it would go on pointing
        // to a deleted manager.
        SetManagerInContext(kQualitySettings, nullptr);
        for (Object* object : m_Created)
            DeleteObject(object);
        // Replaces the callbacks a test may have installed with an empty target, so later tests do
        // not call into them.
        SetQualityLODTarget(QualityLODTarget{});
        HostResetStandardUserDefaults();
    }

    QualitySettings* NewSettings()
    {
        auto* settings =
            static_cast<QualitySettings*>(Object::Produce(QualitySettings::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        // The fixture deletes everything listed here in TearDown, so tests must not delete a
        // settings object themselves.
        m_Created.push_back(settings);
        return settings;
    }
    // What the global-manager load does with a manager.
    static void Load(QualitySettings& settings)
    {
        // Repair runs before the after-load step, in one fixed order that the loading tests share.
        settings.CheckConsistency();
        settings.AfterLoad(kAfterLoadFromFile);
    }
    static void SetPreference(const HostPropertyValue& value)
    {
        HostUserDefaults::Standard().SetObject("OrvexGraphicsQuality", value);
    }

    std::vector<Object*> m_Created;
    TemporaryFolder m_Folder;
    // Declared after m_Folder because it needs its path; members are destroyed in reverse, so the
    // redirect ends before the folder is removed.
    ScopedUserFolder m_Library{HostUserDirectory::kLibrary, m_Folder.Path()};
};

// Stored data of class version 4 and 3: the former default-level fields and, before that, the
// six levels as named fields.
struct StoredQualityV4
{
    int32_t m_CurrentQuality = 0;
    std::vector<QualitySetting> m_QualitySettings;
    int32_t m_DefaultMobileQuality = 4;
    // False leaves the field out of the written data altogether, which is how the tests produce a
    // file that lacks it.
    bool storeMobile = true;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.SetVersion(4);
        transfer.Transfer(m_CurrentQuality, "m_CurrentQuality");
        transfer.Transfer(m_QualitySettings, "m_QualitySettings");
        if (storeMobile)
            transfer.Transfer(m_DefaultMobileQuality, "m_DefaultMobileQuality");
    }
};

struct StoredQualityV2
{
    int32_t m_CurrentQuality = 0;
    // Just one of the named levels is written, so the reader has to fill in the other five itself.
    QualitySetting good;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.SetVersion(2);
        transfer.Transfer(m_CurrentQuality, "m_CurrentQuality");
        transfer.Transfer(good, "Good");
    }
};

// A level as version 1 stored it: a vertical-sync flag instead of the count.
struct StoredLevelV1
{
    std::string name = "Old";
    bool syncToVBL = true;

    // Reports the type name of a real level, so that the stored data describes a QualitySetting of
    // version 1 and not some other type.
    static const char* GetTypeString() { return "QualitySetting"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.SetVersion(1);
        transfer.Transfer(name, "name");
        transfer.Transfer(syncToVBL, "syncToVBL");
    }
};

struct StoredQualityWithV1Level
{
    int32_t m_CurrentQuality = 0;
    std::vector<StoredLevelV1> m_QualitySettings;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        // The outer data says version 5 while its levels say 1. Versions are kept per type, so
        // this isolates the conversion of a level from that of the list.
        transfer.SetVersion(5);
        transfer.Transfer(m_CurrentQuality, "m_CurrentQuality");
        transfer.Transfer(m_QualitySettings, "m_QualitySettings");
    }
};

std::vector<std::string> NamesOf(const QualitySettings& settings)
{
    std::vector<std::string> names;
    for (const QualitySetting& level : settings.GetLevels())
        names.push_back(level.name);
    return names;
}
}  // namespace

TEST_F(QualitySettingsTest, ResetMakesTheSixBuiltInLevelsWithFantasticCurrent)
{
    QualitySettings* settings = NewSettings();
    settings->Reset();
    EXPECT_EQ(NamesOf(*settings), (std::vector<std::string>{"Fastest", "Fast", "Simple", "Good", "Beautiful", "Fantastic"}));
    // Reset selects the last of the six levels, which other tests rely on when they look at index
    // 5.
    EXPECT_EQ(settings->GetCurrentIndex(), 5);
    const std::vector<QualitySetting>& levels = settings->GetLevels();
    // Columns of the built-in table, spot-checked where neighbouring levels differ.
    EXPECT_EQ(levels[2].shadows, 1);
    EXPECT_EQ(levels[3].shadowCascades, 2);
    EXPECT_EQ(levels[5].shadowCascades, 4);
    EXPECT_EQ(levels[0].textureQuality, 1);
    EXPECT_EQ(levels[4].antiAliasing, 2);
    EXPECT_EQ(levels[3].vSyncCount, 1);
    EXPECT_FALSE(levels[3].softParticles);
    EXPECT_TRUE(levels[4].softParticles);
    EXPECT_EQ(levels[5].particleRaycastBudget, 4096);
    EXPECT_EQ(levels[1].lodBias, 0.4f);
    for (const QualitySetting& level : levels)
    {
        EXPECT_EQ(level.shadowProjection, 1);
        EXPECT_EQ(level.shadowNearPlaneOffset, 2.0f);
        EXPECT_EQ(level.shadowCascade2Split, 0.33333334f);
        // The splits are 1/15, 3/15 and 7/15 of the distance, so the four cascades cover 1, 2, 4
        // and 8 fifteenths, each twice as long as the one before.
        EXPECT_EQ(level.shadowCascade4Split, Vector3f(0.06666667f, 0.2f, 0.46666667f));
        EXPECT_EQ(level.asyncUploadTimeSlice, 2);
        EXPECT_EQ(level.asyncUploadBufferSize, 4);
    }
}

TEST_F(QualitySettingsTest, AnEmptyListLoadsAsOneGoodLevelAtIndexZero)
{
    QualitySettings* settings = NewSettings();
    // Index 4 is out of range for the single level that loading creates, so the final index of 0
    // shows that it is corrected along with the list.
    settings->SetCurrentIndexForTesting(4);
    Load(*settings);
    ASSERT_EQ(settings->GetLevels().size(), 1u);
    EXPECT_EQ(settings->GetCurrent().name, "Good");
    EXPECT_EQ(settings->GetCurrent().pixelLightCount, 2);
    EXPECT_EQ(settings->GetCurrent().shadowDistance, 40.0f);
    EXPECT_EQ(settings->GetCurrentIndex(), 0);
}

TEST_F(QualitySettingsTest, ThePreferenceChoosesTheLevelClampedToTheList)
{
    struct Case
    {
        const char* what;
        bool stored;
        HostPropertyValue value;
        int expected;
    };
    // With six levels the valid range is 0 to 5, so 9 becomes 5 and -3 becomes 0. The string "4"
    // is not converted to a number, which would have given 4 instead of 2.
    const Case kCases[] = {
        {"above the list", true, HostPropertyValue::Integer(9), 5},
        {"below the list", true, HostPropertyValue::Integer(-3), 0},
        {"inside the list", true, HostPropertyValue::Integer(1), 1},
        {"absent: the stored level stays", false, HostPropertyValue::Integer(0), 2},
        {"a string: the stored level stays", true, HostPropertyValue::String("4"), 2},
    };
    for (const Case& c : kCases)
    {
        // Without this, the case with no stored preference would pick up the value of the case
        // before it.
        HostResetStandardUserDefaults();
        if (c.stored)
            SetPreference(c.value);
        QualitySettings* settings = NewSettings();
        settings->Reset();
        // Reset leaves 5, so starting from 2 separates keeping the stored level from falling back
        // to the default or clamping to an end.
        settings->SetCurrentIndexForTesting(2);
        Load(*settings);
        EXPECT_EQ(settings->GetCurrentIndex(), c.expected) << c.what;
    }
}

TEST_F(QualitySettingsTest, ConsistencyRepairsEachLevel)
{
    struct Case
    {
        int antiAliasing, expectedAntiAliasing;
        int cascades, expectedCascades;
        int blendWeights, expectedBlendWeights;
    };
    // Values go down to the nearest permitted one: 0, 2, 4 or 8 for anti-aliasing, and 1, 2 or 4
    // for cascades and blend weights. So 3 samples become 2 and 100 become 8, while 0 cascades are
    // raised to 1, the smallest choice.
    const Case kCases[] = {
        {1, 0, 3, 2, 3, 2},
        {3, 2, 0, 1, 0, 1},
        {5, 4, 9, 4, 7, 4},
        {100, 8, 2, 2, 2, 2},
        {-4, 0, 4, 4, 1, 1},
    };
    QualitySettings* settings = NewSettings();
    // The list starts empty, so levels[i] belongs to kCases[i]. The reference stays bound to the
    // object's own vector, and the checks below read the repaired values through it.
    std::vector<QualitySetting>& levels = settings->GetLevelsForEditing();
    for (const Case& c : kCases)
    {
        QualitySetting level;
        level.antiAliasing = c.antiAliasing;
        level.shadowCascades = c.cascades;
        level.blendWeights = c.blendWeights;
        levels.push_back(level);
    }
    levels[0].lodBias = 0.0f;
    levels[1].lodBias = -2.0f;
    // Ordinary ordered comparisons with NaN are false, so a plain test for less than zero would
    // let it through. It is expected to become 0 like a negative bias.
    levels[2].lodBias = std::nanf("");
    levels[0].shadowDistance = -1.0f;
    levels[0].shadowNearPlaneOffset = -0.5f;
    levels[0].pixelLightCount = -7;
    levels[0].shadows = 3;
    levels[0].shadowResolution = -1;
    levels[0].textureQuality = 11;
    levels[0].anisotropicTextures = 5;
    levels[0].vSyncCount = 3;
    levels[0].maximumLODLevel = 8;
    levels[0].particleRaycastBudget = -9;  // left as it is
    // Five levels exist, so an index of 40 has to come down to 4.
    settings->SetCurrentIndexForTesting(40);
    settings->CheckConsistency();

    for (size_t i = 0; i < std::size(kCases); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(levels[i].antiAliasing, kCases[i].expectedAntiAliasing);
        EXPECT_EQ(levels[i].shadowCascades, kCases[i].expectedCascades);
        EXPECT_EQ(levels[i].blendWeights, kCases[i].expectedBlendWeights);
    }
    EXPECT_EQ(levels[0].lodBias, 0.0f);
    EXPECT_EQ(levels[1].lodBias, 0.0f);
    EXPECT_EQ(levels[2].lodBias, 0.0f);
    // This level's bias was not touched above, so the default of 0.3 must survive the repair.
    EXPECT_EQ(levels[3].lodBias, 0.3f);
    EXPECT_EQ(levels[0].shadowDistance, 0.0f);
    EXPECT_EQ(levels[0].shadowNearPlaneOffset, 0.0f);
    EXPECT_EQ(levels[0].pixelLightCount, 0);
    EXPECT_EQ(levels[0].shadows, 2);
    EXPECT_EQ(levels[0].shadowResolution, 0);
    EXPECT_EQ(levels[0].textureQuality, 10);
    EXPECT_EQ(levels[0].anisotropicTextures, 2);
    EXPECT_EQ(levels[0].vSyncCount, 2);
    EXPECT_EQ(levels[0].maximumLODLevel, 7);
    EXPECT_EQ(levels[0].particleRaycastBudget, -9);
    EXPECT_EQ(settings->GetCurrentIndex(), 4);
}

TEST_F(QualitySettingsTest, SetShadowDistanceStoresZeroForNegativeDistances)
{
    QualitySettings* settings = NewSettings();
    settings->Reset();
    // The setter works on the current level, which is index 5 after Reset; the last check reads
    // that level directly.
    settings->SetShadowDistance(-5.0f);
    EXPECT_EQ(settings->GetShadowDistance(), 0.0f);
    settings->SetShadowDistance(12.5f);
    EXPECT_EQ(settings->GetLevels()[5].shadowDistance, 12.5f);
}

TEST_F(QualitySettingsTest, RoundTripsThroughTheStreamedVisitorsWithTheStoredLayout)
{
    QualitySettings* stored = NewSettings();
    stored->Reset();
    // The index, the stripped level and the flag below are all moved away from what Reset gives,
    // so a field skipped in reading cannot match by luck.
    stored->SetCurrentIndexForTesting(3);
    stored->SetStrippedMaximumLODLevel(2);
    stored->GetLevelsForEditing()[3].softParticles = true;
    const std::vector<uint8_t> bytes = WriteTransferBytes(*stored);
    QualitySettings* loaded = NewSettings();
    // The returned count equals the buffer size when the reader consumes all of it. A field missed
    // or read twice would shift this number.
    EXPECT_EQ(ReadTransferBytes<StreamReadTransfer>(*loaded, bytes), bytes.size());
    // Writing the loaded object again must give identical bytes, which covers fields that are not
    // compared one by one below.
    EXPECT_EQ(WriteTransferBytes(*loaded), bytes);
    EXPECT_EQ(NamesOf(*loaded), NamesOf(*stored));
    EXPECT_EQ(loaded->GetStrippedMaximumLODLevel(), 2);
    EXPECT_TRUE(loaded->GetLevels()[3].softParticles);

    // Current index, level count, then "Fastest": a 7-byte name padded to 8.
    ASSERT_GE(bytes.size(), 20u);
    // Integers are four bytes with the low byte first, so small values can be read from one byte.
    // The index is at 0, the level count at 4, the name length at 8 and the characters at 12 to
    // 18.
    EXPECT_EQ(bytes[0], 3);
    EXPECT_EQ(bytes[4], 6);
    EXPECT_EQ(bytes[8], 7);
    EXPECT_EQ(std::string(bytes.begin() + 12, bytes.begin() + 19), "Fastest");
    EXPECT_EQ(bytes[19], 0);
    // Per level 88 fixed bytes (5 ints, 3 floats, a vector, 4 ints, 4 flags, 6 values) plus its
    // padded name (12, 8, 12, 8, 16, 16); then the count, index and stripped level.
    EXPECT_EQ(bytes.size(), 4u + 4u + 6u * 88u + 72u + 4u);
}

TEST_F(QualitySettingsTest, VersionFourDataTakesTheMobileDefaultAndNamesSixLevels)
{
    struct Case
    {
        size_t levelCount;
        bool storeMobile;
        int expectedCurrent;
        const char* expectedFirstName;
    };
    // With the field stored, its value 4 replaces the current index of 0; without it the result is
    // 2, not the stored 0. The built-in names are given to a list of exactly six levels, so five
    // levels keep "Custom".
    const Case kCases[] = {
        {6, true, 4, "Fastest"},
        {6, false, 2, "Fastest"},
        {5, true, 4, "Custom"},
    };
    for (const Case& c : kCases)
    {
        StoredQualityV4 stored;
        stored.storeMobile = c.storeMobile;
        // All levels start with the same name, so any difference after reading comes from the
        // conversion.
        stored.m_QualitySettings.assign(c.levelCount, QualitySetting());
        for (QualitySetting& level : stored.m_QualitySettings)
            level.name = "Custom";
        QualitySettings* settings = NewSettings();
        CheckedReadTransferBytes(stored, *settings);
        EXPECT_EQ(settings->GetCurrentIndex(), c.expectedCurrent) << c.levelCount << c.storeMobile;
        ASSERT_EQ(settings->GetLevels().size(), c.levelCount);
        EXPECT_EQ(settings->GetLevels()[0].name, c.expectedFirstName);
        if (c.levelCount == 6)
        {
            EXPECT_EQ(settings->GetLevels()[5].name, "Fantastic");
        }
    }
}

TEST_F(QualitySettingsTest, VersionTwoDataGivesSixLevelsWithoutShadowProjection)
{
    StoredQualityV2 stored;
    stored.good.name = "Good";
    stored.good.pixelLightCount = 7;
    QualitySettings* settings = NewSettings();
    CheckedReadTransferBytes(stored, *settings);
    ASSERT_EQ(settings->GetLevels().size(), 6u);
    // "Good" is the fourth built-in level, so the named field has to land at index 3.
    EXPECT_EQ(settings->GetLevels()[3].pixelLightCount, 7);
    EXPECT_EQ(settings->GetLevels()[4].pixelLightCount, 3);  // absent: the built-in value
    // Reset gives every level a shadow projection of 1, but data this old is read as 0 for all
    // six, including the levels that were not stored.
    for (const QualitySetting& level : settings->GetLevels())
        EXPECT_EQ(level.shadowProjection, 0);
}

TEST_F(QualitySettingsTest, AVersionOneLevelTurnsItsSyncFlagIntoTheCount)
{
    struct Case
    {
        bool syncToVBL;
        int expected;
    };
    for (const Case& c : {Case{true, 1}, Case{false, 0}})
    {
        StoredQualityWithV1Level stored;
        stored.m_QualitySettings.resize(1);
        stored.m_QualitySettings[0].syncToVBL = c.syncToVBL;
        QualitySettings* settings = NewSettings();
        settings->GetLevelsForEditing().assign(1, QualitySetting());
        // A starting count of 2 matches neither expected result, so 1 or 0 can come just from the
        // stored flag and not from a value left in place.
        settings->GetLevelsForEditing()[0].vSyncCount = 2;
        CheckedReadTransferBytes(stored, *settings);
        ASSERT_EQ(settings->GetLevels().size(), 1u);
        EXPECT_EQ(settings->GetLevels()[0].name, "Old");
        EXPECT_EQ(settings->GetLevels()[0].vSyncCount, c.expected);
    }
}

TEST_F(QualitySettingsTest, ApplySettingsPushesTextureAndLODValues)
{
    // Static variables can be used by the lambdas below without a capture. The starting value of
    // -1 is none of the expected results, so a callback that does not run is noticed.
    static float sBias = -1.0f;
    static int sMaximumLevel = -1;
    QualityLODTarget target;
    target.setLODBias = [](float bias) { sBias = bias; };
    target.setMaximumLODLevel = [](int level) { sMaximumLevel = level; };
    SetQualityLODTarget(target);

    QualitySettings* settings = NewSettings();
    settings->Reset();
    settings->SetCurrentIndexForTesting(4);
    settings->GetLevelsForEditing()[4].textureQuality = 2;
    // The larger of the stripped level and the level's own maximum is pushed: first 2, then max(5,
    // 2) = 5 once the level asks for more.
    settings->SetStrippedMaximumLODLevel(2);
    settings->ApplySettings();
    EXPECT_EQ(Texture::GetAnisotropicFilteringMode(), 2);
    EXPECT_EQ(Texture::GetGlobalMipSkip(), 2);
    EXPECT_EQ(sBias, 1.5f);
    // The player always plays, so the stripped level is the floor.
    EXPECT_EQ(sMaximumLevel, 2);
    settings->GetLevelsForEditing()[4].maximumLODLevel = 5;
    settings->ApplySettings();
    EXPECT_EQ(sMaximumLevel, 5);
    // Texture holds these values globally and TearDown does not reset them, so the test sets them
    // back itself.
    Texture::SetGlobalMipSkip(0, false);
    Texture::SetAnisotropicFilteringMode(1, false);
}

TEST_F(QualitySettingsTest, FramePacingReadsTheCurrentLevelAndZeroWithoutSettings)
{
    PlayerFrameServices& services = GetPlayerFrameServices();
    ASSERT_NE(services.qualityVSyncCount, nullptr);
    ASSERT_NE(services.stepAsyncUploads, nullptr);
    // No manager is in the context yet, and the callback has to answer 0 instead of failing.
    EXPECT_EQ(services.qualityVSyncCount(), 0);
    QualitySettings* settings = NewSettings();
    settings->Reset();
    settings->SetCurrentIndexForTesting(3);
    // From here on the callbacks reach this object through the context. TearDown takes it out
    // again before deleting it.
    SetManagerInContext(kQualitySettings, settings);
    EXPECT_EQ(services.qualityVSyncCount(), 1);
    // The index changes without registering the manager again, so the 0 below shows that the
    // callback looks up the current level on each call.
    settings->SetCurrentIndexForTesting(0);
    EXPECT_EQ(services.qualityVSyncCount(), 0);
    ASSERT_NE(services.qualityAntiAliasing, nullptr);
    settings->GetLevelsForEditing()[0].antiAliasing = 8;
    EXPECT_EQ(services.qualityAntiAliasing(), 8) << "the shell clamps it to what its surfaces take";
    // Without a device the upload step has nothing to drive.
    ASSERT_FALSE(HasGfxDevice());
    // There is no result to check; the test passes if the call returns normally without a device.
    services.stepAsyncUploads();
}
