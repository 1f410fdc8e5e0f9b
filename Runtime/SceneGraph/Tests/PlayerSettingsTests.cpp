/*
 * Checks the values, stored form, consistency rules and queries of the PlayerSettings object. The
 * fixture produces objects through the class registry, keeps them in a list and deletes them after
 * the test. The storage tests write an object to bytes and read it back, inspect its type tree, or
 * feed it data under former field names. Answers that depend on the platform come from
 * process-wide functions for sRGB support, the graphics device and the cursor, which a test
 * installs and has to clear again, just like the manager slot.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Runtime/ObjectModel/ManagerContext.h"
#include "Runtime/ObjectModel/Tests/TransferTestSupport.h"
#include "Runtime/SceneGraph/Player/PlayerClasses.h"
#include "Runtime/SceneGraph/Player/PlayerSettings.h"
#include "Tests/Support/LogCapture.h"

namespace
{
// Bound before the scene graph test environment builds the class registry.
struct PlayerSettingsTestBinding
{
    PlayerSettingsTestBinding() { RegisterPlayerClasses(); }
};
// Its constructor runs during static initialisation, before main. NewSettings depends on that,
// since the class must be known before an object can be produced from its ID.
PlayerSettingsTestBinding gPlayerSettingsTestBinding;

// Stored data written by a build that still used the former field names.
struct FormerPlayerSettingsFields
{
    // The three values are expected in submitAnalytics, bundleIdentifier and
    // defaultScreenWidthWeb, in this order.
    bool enableHWStatistics = true;
    std::string iPhoneBundleIdentifier = "com.example.former";
    int defaultWebScreenWidth = 640;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        // The names given here are written to the data and are what the reader matches, so they
        // have to stay the former ones. The align flag pads the one-byte bool so that the string
        // after it starts on a four-byte boundary.
        transfer.Transfer(enableHWStatistics, "enableHWStatistics", kMetaFlagAlignBytes);
        transfer.Transfer(iPhoneBundleIdentifier, "iPhoneBundleIdentifier");
        transfer.Transfer(defaultWebScreenWidth, "defaultWebScreenWidth");
    }
};

class PlayerSettingsTest : public testing::Test
{
protected:
    // Returns an object on which Reset has not been called, so a test that wants the defaults
    // calls it. The fixture keeps ownership. The cast is unchecked and holds because the class ID
    // asked for is that of PlayerSettings.
    PlayerSettings* NewSettings()
    {
        Object* object = Object::Produce(PlayerSettings::kClassID, 0, kMemBaseObject, kCreateObjectDefault);
        m_Created.push_back(object);
        return static_cast<PlayerSettings*>(object);
    }
    void TearDown() override
    {
        for (Object* object : m_Created)
            DeleteObject(object);
    }

    std::vector<Object*> m_Created;
};
}  // namespace

TEST_F(PlayerSettingsTest, ANewObjectIsZeroButForTheAspectRatiosAndResetGivesTheDefaults)
{
    PlayerSettings* settings = NewSettings();
    // Both fields are changed before Reset to show what it overwrites: the company name survives,
    // while submitAnalytics goes back to true.
    settings->companyName = "Kept Company";
    settings->submitAnalytics = false;
    EXPECT_TRUE(settings->m_SupportedAspectRatios.ratio16x9);
    EXPECT_TRUE(settings->m_SupportedAspectRatios.others);
    EXPECT_EQ(settings->defaultScreenWidth, 0);
    EXPECT_TRUE(settings->bundleIdentifier.empty());

    settings->Reset();
    EXPECT_EQ(settings->bundleIdentifier, "com.Company.ProductName");
    EXPECT_EQ(settings->bundleVersion, "1.0");
    EXPECT_EQ(settings->companyName, "Kept Company");
    EXPECT_EQ(settings->defaultScreenOrientation, 4);
    EXPECT_EQ(settings->accelerometerFrequency, 60);
    EXPECT_EQ(settings->defaultScreenWidth, 1024);
    EXPECT_EQ(settings->defaultScreenHeightWeb, 600);
    EXPECT_EQ(settings->iosShowActivityIndicatorOnLoading, -1);
    EXPECT_EQ(settings->macFullscreenMode, 2);
    EXPECT_TRUE(settings->submitAnalytics);
    EXPECT_TRUE(settings->m_MTRendering);
    EXPECT_FALSE(settings->m_MobileMTRendering);
    EXPECT_TRUE(settings->n3dsEnableSharedListOpt);
    EXPECT_EQ(settings->wiiUGamePadMSAA, 1);
}

TEST_F(PlayerSettingsTest, RoundTripsThroughTheWriteAndReadVisitors)
{
    PlayerSettings* stored = NewSettings();
    stored->Reset();
    stored->companyName = "Studio";
    stored->productName = "Game";
    stored->cursorHotspot = Vector2f(3.5f, -2.0f);
    stored->defaultCursor.instanceID = 77;
    stored->m_ActiveColorSpace = 1;
    stored->allowedAutorotateToPortraitUpsideDown = false;
    stored->xboxSpeechDB = 0xdeadbeefu;
    stored->m_SupportedAspectRatios.ratio5x4 = false;
    stored->preloadedAssets = {PPtr<Object>(5), PPtr<Object>(9)};
    stored->cloudProjectId = "project-1";
    stored->cloudEnabled = true;

    const std::vector<uint8_t> bytes = WriteTransferBytes(*stored);
    // Not reset, so the strings, numbers and references that match below must have come from the
    // bytes.
    PlayerSettings* loaded = NewSettings();
    // The reader must use up the bytes exactly. Writing the loaded object again and comparing then
    // covers the stored fields that are not checked by name below.
    EXPECT_EQ(ReadTransferBytes<StreamReadTransfer>(*loaded, bytes), bytes.size());
    EXPECT_EQ(WriteTransferBytes(*loaded), bytes);

    EXPECT_EQ(loaded->companyName, "Studio");
    EXPECT_EQ(loaded->cursorHotspot, Vector2f(3.5f, -2.0f));
    EXPECT_EQ(loaded->defaultCursor.instanceID, 77);
    EXPECT_EQ(loaded->xboxSpeechDB, 0xdeadbeefu);
    EXPECT_FALSE(loaded->m_SupportedAspectRatios.ratio5x4);
    ASSERT_EQ(loaded->preloadedAssets.size(), 2u);
    EXPECT_EQ(loaded->preloadedAssets[1].GetInstanceID(), 9);
    EXPECT_EQ(loaded->cloudProjectId, "project-1");
    EXPECT_TRUE(loaded->cloudEnabled);
}

TEST_F(PlayerSettingsTest, TheStreamStartsWithPaddedFlagsAndEndsUnpaddedOnCloudEnabled)
{
    PlayerSettings* settings = NewSettings();
    settings->Reset();
    settings->AndroidProfiler = true;
    const std::vector<uint8_t> bytes = WriteTransferBytes(*settings);
    // "AndroidProfiler" then three bytes of padding, then "defaultScreenOrientation" 4.
    ASSERT_GE(bytes.size(), 8u);
    EXPECT_EQ(bytes[0], 1);
    EXPECT_EQ(bytes[1] | bytes[2] | bytes[3], 0);
    // The orientation 4 comes from Reset and is written low byte first, so its first byte sits
    // right after the padding.
    EXPECT_EQ(bytes[4], 4);

    // A bool takes one byte whether true or false, so the size stays the same, and as the last
    // field it is the last byte. A size that is no multiple of four shows that no padding follows
    // it.
    settings->cloudEnabled = true;
    const std::vector<uint8_t> withCloud = WriteTransferBytes(*settings);
    EXPECT_EQ(withCloud.size(), bytes.size());
    EXPECT_EQ(withCloud.back(), 1);
    EXPECT_NE(withCloud.size() % 4, 0u);
}

TEST_F(PlayerSettingsTest, TheTypeTreeNamesTheNestedTypes)
{
    PlayerSettings* settings = NewSettings();
    TypeTree tree;
    GenerateTypeTree(*settings, "PlayerSettings", tree, 0);
    EXPECT_STREQ(tree.Root().GetName(), "Base");
    EXPECT_STREQ(tree.Root().GetType(), "PlayerSettings");
    // Walks the direct children of the root only, so the parts inside a string or a Vector2f do
    // not count towards the 91 fields.
    std::vector<std::pair<std::string, std::string>> fields;
    for (TypeTreeIterator it = tree.Root().FirstChild(); it; it = it.NextSibling())
        fields.emplace_back(it.GetName(), it.GetType());
    // Fatal, because the checks below index up to 90. The positions are part of the stored layout:
    // a field added in the middle moves those after it.
    ASSERT_EQ(fields.size(), 91u);
    EXPECT_EQ(fields[0], (std::pair<std::string, std::string>("AndroidProfiler", "bool")));
    EXPECT_EQ(fields[7], (std::pair<std::string, std::string>("defaultCursor", "PPtr<Texture2D>")));
    EXPECT_EQ(fields[8], (std::pair<std::string, std::string>("cursorHotspot", "Vector2f")));
    // A stored name is not bound to the C++ member name and may contain spaces.
    EXPECT_EQ(fields[37], (std::pair<std::string, std::string>("Override IPod Music", "bool")));
    EXPECT_EQ(fields[79], (std::pair<std::string, std::string>("m_SupportedAspectRatios", "AspectRatios")));
    EXPECT_EQ(fields[90], (std::pair<std::string, std::string>("cloudEnabled", "bool")));
}

TEST_F(PlayerSettingsTest, FormerFieldNamesFillTheCurrentFieldsUnderTheCheckedReader)
{
    FormerPlayerSettingsFields former;
    PlayerSettings* settings = NewSettings();
    settings->Reset();
    // Reset gives true, which is also the former value. Without this line the check would pass
    // even if the field had not been read.
    settings->submitAnalytics = false;
    CheckedReadTransferBytes(former, *settings, 0, "PlayerSettings");
    EXPECT_TRUE(settings->submitAnalytics);
    EXPECT_EQ(settings->bundleIdentifier, "com.example.former");
    EXPECT_EQ(settings->defaultScreenWidthWeb, 640);
}

TEST_F(PlayerSettingsTest, ConsistencyClampsRenderingPathAndColorSpace)
{
    PlayerSettings* settings = NewSettings();
    // The rendering path is held within 0 to 3 and the colour space within 0 to 1: 7 and -2 become
    // 3 and 0, -1 and 5 become 0 and 1, and 2 and 1 are in range and stay.
    struct Case
    {
        int renderingPath, colorSpace, expectedPath, expectedSpace;
    };
    for (Case c : {Case{7, -2, 3, 0}, Case{-1, 5, 0, 1}, Case{2, 1, 2, 1}})
    {
        settings->m_RenderingPath = c.renderingPath;
        settings->m_ActiveColorSpace = c.colorSpace;
        settings->CheckConsistency();
        EXPECT_EQ(settings->m_RenderingPath, c.expectedPath);
        EXPECT_EQ(settings->m_ActiveColorSpace, c.expectedSpace);
    }
}

TEST_F(PlayerSettingsTest, AutorotationAnswersTheFourFlagsAndRefusesOtherOrientations)
{
    PlayerSettings* settings = NewSettings();
    settings->Reset();
    settings->allowedAutorotateToLandscapeRight = false;
    EXPECT_TRUE(settings->IsAutorotationAllowed(kOrientationPortrait));
    EXPECT_FALSE(settings->IsAutorotationAllowed(kOrientationLandscapeRight));
    EXPECT_TRUE(settings->IsAutorotationAllowed(kOrientationLandscapeLeft));

    // The values just outside the range on either side. Each pass has its own capture, so each
    // must log its own error and cannot pass on the message of the other.
    for (int outOfRange : {4, -1})
    {
        LogCapture logs;
        EXPECT_FALSE(settings->IsAutorotationAllowed(outOfRange));
        EXPECT_TRUE(logs.Contains("orientation out of range", kLogTypeError));
    }
}

TEST_F(PlayerSettingsTest, ActiveColorSpaceIsGammaWithoutSRGBSupport)
{
    PlayerSettings* settings = NewSettings();
    settings->m_ActiveColorSpace = 1;
    // Having no query counts as having no support. The stored value stays 1 throughout, and just
    // the answer of the getter changes.
    SetPlayerSettingsSRGBSupportQuery(nullptr);
    EXPECT_EQ(settings->GetActiveColorSpace(), 0);
    SetPlayerSettingsSRGBSupportQuery([] { return false; });
    EXPECT_EQ(settings->GetActiveColorSpace(), 0);
    SetPlayerSettingsSRGBSupportQuery([] { return true; });
    EXPECT_EQ(settings->GetActiveColorSpace(), 1);
    SetPlayerSettingsSRGBSupportQuery(nullptr);
}

TEST_F(PlayerSettingsTest, TheDefaultCursorIsAppliedOnlyForATextureThatExists)
{
    // Static so that the captureless lambda can reach them. The counter is set by assignment
    // because a static initialiser would not run again if the test is repeated in one process.
    static int applied;
    static Vector2f appliedHotspot;
    applied = 0;
    SetDefaultCursorFunction([](Object&, const Vector2f& hotspot) {
        ++applied;
        appliedHotspot = hotspot;
    });
    PlayerSettings* settings = NewSettings();
    PlayerSettings* texture = NewSettings();  // any live object stands in for the texture
    settings->cursorHotspot = Vector2f(4, 5);

    // No texture has been set yet, so the cursor function must not be called.
    settings->ApplyDefaultCursor();
    EXPECT_EQ(applied, 0);

    settings->defaultCursor.instanceID = texture->GetInstanceID();
    settings->ApplyDefaultCursor();
    EXPECT_EQ(applied, 1);
    EXPECT_EQ(appliedHotspot, Vector2f(4, 5));

    // Loaded from a file without a graphics device: nothing is applied.
    settings->AfterLoad(1);
    EXPECT_EQ(applied, 1);
    // From here on a device is reported. AfterLoad(2) then applies the cursor, while AfterLoad(0)
    // still does not, so both the device and the argument decide.
    SetPlayerSettingsGraphicsDeviceQuery([] { return true; });
    settings->AfterLoad(2);
    EXPECT_EQ(applied, 2);
    settings->AfterLoad(0);
    EXPECT_EQ(applied, 2);
    SetPlayerSettingsGraphicsDeviceQuery(nullptr);
    SetDefaultCursorFunction(nullptr);
}

TEST_F(PlayerSettingsTest, FoundThroughManagerSlotZero)
{
    // Needs the slot to be empty when the test starts. An empty slot gives null here, whereas
    // GetPlayerSettings returns a reference and is called only once the slot is filled.
    EXPECT_EQ(FindPlayerSettings(), nullptr);
    PlayerSettings* settings = NewSettings();
    SetManagerInContext(kPlayerSettings, settings);
    EXPECT_EQ(FindPlayerSettings(), settings);
    EXPECT_EQ(&GetPlayerSettings(), settings);
    // Must come before TearDown deletes the object, or the slot would be left with a dangling
    // pointer.
    SetManagerInContext(kPlayerSettings, nullptr);
}
