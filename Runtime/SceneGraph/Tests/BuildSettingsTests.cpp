#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Runtime/CoreServices/Strings/VersionNumber.h"
#include "Runtime/ObjectModel/Serialize/StreamReadTransfer.h"
#include "Runtime/ObjectModel/Tests/TransferTestSupport.h"
#include "Runtime/ObjectModel/ManagerContext.h"
#include "Runtime/SceneGraph/Player/PlayerFrameServices.h"
#include "Runtime/SceneGraph/Player/PlayerManagerWiring.h"
#include "Runtime/SceneGraph/Scenes/BuildSettings.h"

namespace
{
class BuildSettingsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        settings = static_cast<BuildSettings*>(Object::Produce(BuildSettings::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        ASSERT_NE(settings, nullptr);
    }
    void TearDown() override { DeleteObject(settings); }

    BuildSettings* Reloaded(BuildSettings& source)
    {
        std::vector<uint8_t> bytes = WriteTransferBytes(source);
        auto* copy = static_cast<BuildSettings*>(Object::Produce(BuildSettings::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        EXPECT_EQ(ReadTransferBytes<StreamReadTransfer>(*copy, bytes), bytes.size());
        copy->AfterLoad(0);
        return copy;
    }

    static Hash128 HashOf(std::initializer_list<uint8_t> bytes)
    {
        Hash128 hash;
        size_t i = 0;
        for (uint8_t b : bytes)
            hash.bytes[i++] = b;
        return hash;
    }

    BuildSettings* settings = nullptr;
};

void AppendInt32(std::vector<uint8_t>& out, int32_t value)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(uint8_t(uint32_t(value) >> (8 * i)));
}

void AppendAlignedString(std::vector<uint8_t>& out, const std::string& text)
{
    AppendInt32(out, int32_t(text.size()));
    out.insert(out.end(), text.begin(), text.end());
    while (out.size() % 4 != 0)
        out.push_back(0);
}
}  // namespace

TEST_F(BuildSettingsTest, SceneIndicesMatchShortNamesAndPathsBelowTheFirstFolder)
{
    settings->scenes = {"Assets/A.x", "Assets/Sub/A.x", "Assets/Scenes/Main.scene", "NoFolder.x"};
    settings->AfterLoad(0);
    struct Case
    {
        const char* name;
        int expected;
    };
    const Case kCases[] = {
        {"A", 0},          {"a", 0},           {"sub/a", 1},    {"Sub/A", 1},      {"Assets/A", -1},
        {"Main", 2},       {"MAIN", 2},        {"Scenes/Main", 2}, {"Assets/Scenes/Main", -1},
        {"Main.scene", -1}, {"NoFolder", 3},   {"", -1},   // no folder: no second form to match        {"Ä", -1},
    };
    for (const Case& c : kCases)
        EXPECT_EQ(settings->GetSceneIndex(c.name), c.expected) << c.name;
}

TEST_F(BuildSettingsTest, LevelNamesFollowTheSceneList)
{
    EXPECT_EQ(settings->GetSceneIndex("Anything"), -1);
    EXPECT_EQ(settings->GetLevelName(0), "");

    settings->scenes = {"Assets/One.s", "Assets/Two.s", "Assets/Three.s"};
    BuildSettings* loaded = Reloaded(*settings);
    EXPECT_EQ(loaded->levelNames, (std::vector<std::string>{"level0", "level1", "level2"}));
    EXPECT_EQ(loaded->GetLevelName(2), "level2");
    EXPECT_EQ(loaded->GetLevelName(3), "");
    EXPECT_EQ(loaded->GetLevelName(-1), "");
    DeleteObject(loaded);
}

TEST_F(BuildSettingsTest, StoredFormHoldsTheFieldsInOrder)
{
    settings->scenes = {"Assets/A.x"};
    settings->preloadedPlugins = {};
    settings->hasSoftShadows = false;
    settings->hasClusterRendering = true;
    settings->m_Version = "2.6.1r3";
    settings->m_AuthToken = "tok";
    settings->runtimeClassHashes = {{1, HashOf({0xAA})}};
    settings->m_GraphicsAPIs = {16, 8};

    std::vector<uint8_t> expected;
    AppendInt32(expected, 1);
    AppendAlignedString(expected, "Assets/A.x");
    AppendInt32(expected, 0);
    // hasShadows, hasSoftShadows, hasLocalLightShadows, enableDynamicBatching, isDebugBuild,
    // usesOnMouseEvents, hasClusterRendering, then padding to 4
    const uint8_t flags[] = {1, 0, 1, 1, 1, 1, 1, 0};
    expected.insert(expected.end(), flags, flags + 8);
    AppendAlignedString(expected, "2.6.1r3");
    AppendAlignedString(expected, "tok");
    AppendInt32(expected, 1);
    AppendInt32(expected, 1);
    expected.push_back(0xAA);
    expected.insert(expected.end(), 15, 0);
    AppendInt32(expected, 0);
    AppendInt32(expected, 2);
    AppendInt32(expected, 16);
    AppendInt32(expected, 8);
    EXPECT_EQ(WriteTransferBytes(*settings), expected);

    BuildSettings* loaded = Reloaded(*settings);
    EXPECT_FALSE(loaded->hasSoftShadows);
    EXPECT_TRUE(loaded->hasClusterRendering);
    EXPECT_EQ(loaded->m_AuthToken, "tok");
    EXPECT_EQ(loaded->m_GraphicsAPIs, (std::vector<int32_t>{16, 8}));
    EXPECT_EQ(loaded->GetPackedVersion(), PackVersionNumber("2.6.1r3"));
    EXPECT_GT(loaded->GetPackedVersion(), PackVersionNumber("2.6.0"));
    DeleteObject(loaded);
}

TEST_F(BuildSettingsTest, DefaultsAreTheDocumentedOnes)
{
    EXPECT_TRUE(settings->enableDynamicBatching);
    EXPECT_TRUE(settings->hasShadows);
    EXPECT_TRUE(settings->isDebugBuild);
    EXPECT_TRUE(settings->usesOnMouseEvents);
    EXPECT_FALSE(settings->hasClusterRendering);
    EXPECT_EQ(settings->m_Version, "1.6.0");
    EXPECT_EQ(settings->GetPackedVersion(), PackVersionNumber("1.6.0"));
}

TEST_F(BuildSettingsTest, HashLookupsFindExactKeysAndOtherwiseAnswerZero)
{
    settings->runtimeClassHashes = {{1, HashOf({1})}, {4, HashOf({4})}, {114, HashOf({0x72})}};
    EXPECT_EQ(settings->GetRuntimeClassHash(4), HashOf({4}));
    EXPECT_EQ(settings->GetRuntimeClassHash(114), HashOf({0x72}));
    EXPECT_EQ(settings->GetRuntimeClassHash(5), Hash128());
    EXPECT_EQ(settings->GetRuntimeClassHash(1000), Hash128());

    // Keys ordered as little-endian 64-bit halves: byte 7 is the most significant of the first
    // half, so {0xFF, 0, ...} sorts before {0, ..., 0x01 at byte 7}, unlike a byte-wise order.
    const Hash128 low = HashOf({0xFF});
    const Hash128 high = HashOf({0, 0, 0, 0, 0, 0, 0, 0x01});
    const Hash128 secondHalf = HashOf({0, 0, 0, 0, 0, 0, 0, 0x01, 0x05});
    settings->scriptHashes = {{low, HashOf({10})}, {high, HashOf({20})}, {secondHalf, HashOf({30})}};
    EXPECT_EQ(settings->GetScriptHash(low), HashOf({10}));
    EXPECT_EQ(settings->GetScriptHash(high), HashOf({20}));
    EXPECT_EQ(settings->GetScriptHash(secondHalf), HashOf({30}));
    EXPECT_EQ(settings->GetScriptHash(HashOf({0x01})), Hash128());
}

TEST_F(BuildSettingsTest, ThePlayerLoopAsksTheBuildWhetherScriptsGetMouseEvents)
{
    const PlayerFrameServices saved = GetPlayerFrameServices();
    InstallSceneGraphFrameServices();
    const PlayerFrameServices& services = GetPlayerFrameServices();
    ASSERT_NE(services.usesOnMouseEvents, nullptr);
    EXPECT_TRUE(services.usesOnMouseEvents()) << "without build settings, the build default";
    SetManagerInContext(kBuildSettings, settings);
    settings->usesOnMouseEvents = false;
    EXPECT_FALSE(services.usesOnMouseEvents());
    settings->usesOnMouseEvents = true;
    EXPECT_TRUE(services.usesOnMouseEvents());
    SetManagerInContext(kBuildSettings, nullptr);
    GetPlayerFrameServices() = saved;
}
