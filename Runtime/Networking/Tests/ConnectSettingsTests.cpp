// The connect settings' stored form under every reader, older forms without the purchasing
// record, and Reset; the cloud modules' registration.

#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Runtime/CoreServices/Modules/ModuleLifecycleCallbacks.h"
#include "Runtime/CoreServices/Utilities/dynamic_array.h"
#include "Runtime/Networking/Cloud/CloudServiceClasses.h"
#include "Runtime/Networking/Cloud/OrvexConnectSettings.h"
#include "Runtime/ObjectModel/Serialize/MemoryCacheReader.h"
#include "Runtime/ObjectModel/Serialize/MemoryCacheWriter.h"
#include "Runtime/ObjectModel/Serialize/CheckedReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/GenerateTypeTree.h"
#include "Runtime/ObjectModel/Serialize/StreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/StreamWriteTransfer.h"
#include "Runtime/ObjectModel/Serialize/SwappedStreamReadTransfer.h"

namespace
{
// A stored form of an older build: only the analytics record.
struct AnalyticsOnlySettings
{
    OrvexAnalyticsSettings analytics;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        // The field name has to match the one the current settings store this record under,
        // because the second test below reads these bytes into a full OrvexConnectSettings and
        // expects the analytics values to arrive.
        transfer.Transfer(analytics, "OrvexAnalyticsSettings");
    }
};

// Runs any type with a Transfer method through the stream writer and returns the raw bytes, so the
// current settings and the older form are stored by the same path.
template <class T>
dynamic_array<uint8_t> Write(T& value, const char* typeName)
{
    dynamic_array<uint8_t> bytes(kMemTempAlloc);
    MemoryCacheWriter sink(bytes);
    StreamWriteTransfer writer(0);
    writer.GetStream().Init(sink);
    writer.TransferRoot(value, typeName);
    // The stream is finished before the array is returned, since the tests compare and reread the
    // complete bytes.
    writer.GetStream().Finish();
    return bytes;
}

// Builds the expected stored form of a string by hand: a four-byte length, the characters without
// a terminator, then zeros up to a multiple of four. "cfg" becomes 3 0 0 0 c f g 0, eight bytes.
void AppendString(std::vector<uint8_t>& bytes, const std::string& text)
{
    const uint32_t length = uint32_t(text.size());
    // Shifting takes the lowest byte first, so the length is little-endian whatever machine runs
    // the test.
    for (int i = 0; i < 4; ++i)
        bytes.push_back(uint8_t(length >> (8 * i)));
    bytes.insert(bytes.end(), text.begin(), text.end());
    // The padding is measured on the whole vector and not on the string alone, so it matches the
    // stream's alignment even when other data comes first.
    while (bytes.size() % 4 != 0)
        bytes.push_back(0);
}

class ConnectSettingsTest : public testing::Test
{
protected:
    OrvexConnectSettings settings{kMemBaseObject, kCreateObjectDefault};
};

TEST_F(ConnectSettingsTest, TheStreamedFormIsOneByteABoolAlignedStringsAndReadsBackEverywhere)
{
    settings.m_PurchasingSettings.m_Enabled = true;
    settings.m_AnalyticsSettings.m_Enabled = true;
    settings.m_AnalyticsSettings.m_InitializeOnStartup = false;
    settings.m_AnalyticsSettings.m_TestEventUrl = "http://127.0.0.1/e";
    settings.m_AnalyticsSettings.m_TestConfigUrl = "cfg";
    const dynamic_array<uint8_t> written = Write(settings, "OrvexConnectSettings");

    // The two ones are the enabled flags of the two records; the zeros are false flags or padding.
    // With the strings after them the total is 8 + 24 + 8 = 40 bytes, as the URL takes 4 + 18
    // bytes and 2 of padding.
    std::vector<uint8_t> fixture = {1, 0, 0, 0, 1, 0, 0, 0};
    AppendString(fixture, "http://127.0.0.1/e");
    AppendString(fixture, "cfg");
    // This has to stop the test on a mismatch, because the comparison below reads fixture.size()
    // bytes from the written array.
    ASSERT_EQ(written.size(), fixture.size());
    EXPECT_EQ(std::memcmp(written.data(), fixture.data(), fixture.size()), 0);

    OrvexConnectSettings read(kMemBaseObject, kCreateObjectDefault);
    MemoryCacheReader source(written);
    StreamReadTransfer reader(0, kMemBaseObject);
    reader.GetStream().Init(source, 0, written.size());
    reader.TransferRoot(read, "OrvexConnectSettings");
    reader.GetStream().End();
    EXPECT_TRUE(read.m_PurchasingSettings.m_Enabled);
    EXPECT_FALSE(read.m_AnalyticsSettings.m_InitializeOnStartup);
    EXPECT_EQ(read.m_AnalyticsSettings.m_TestEventUrl, "http://127.0.0.1/e");
    EXPECT_EQ(read.m_AnalyticsSettings.m_TestConfigUrl, "cfg");

    TypeTree tree;
    // The tree describes the layout of the stored bytes, and the checked reader is handed its
    // root, so it must be generated before that reader is made.
    GenerateTypeTree(settings, "OrvexConnectSettings", tree, 0);
    OrvexConnectSettings checked(kMemBaseObject, kCreateObjectDefault);
    CheckedReadTransfer checkedReader(tree.Root(), 0);
    MemoryCacheReader checkedSource(written);
    checkedReader.Init(checkedSource, 0, written.size());
    checkedReader.TransferRoot(checked, "OrvexConnectSettings");
    EXPECT_EQ(checked.m_AnalyticsSettings.m_TestConfigUrl, "cfg");
}

TEST_F(ConnectSettingsTest, AStoredFormWithoutPurchasingLeavesBothPurchasingFlagsFalse)
{
    AnalyticsOnlySettings older;
    older.analytics.m_Enabled = true;
    older.analytics.m_TestEventUrl = "u";
    TypeTree tree;
    // The older form is given the current root name, so the reader meets it as stored connect
    // settings that merely lack a record.
    GenerateTypeTree(older, "OrvexConnectSettings", tree, 0);
    const dynamic_array<uint8_t> bytes = Write(older, "OrvexConnectSettings");
    // Nothing in the bytes can set this flag, so the check after the read shows that a missing
    // record does not turn it on. The test mode flag is expected to be false from construction
    // alone.
    settings.m_PurchasingSettings.m_Enabled = false;
    CheckedReadTransfer reader(tree.Root(), 0);
    MemoryCacheReader source(bytes);
    reader.Init(source, 0, bytes.size());
    reader.TransferRoot(settings, "OrvexConnectSettings");
    EXPECT_FALSE(settings.m_PurchasingSettings.m_Enabled);
    EXPECT_FALSE(settings.m_PurchasingSettings.m_TestMode);
    EXPECT_TRUE(settings.m_AnalyticsSettings.m_Enabled);
    EXPECT_EQ(settings.m_AnalyticsSettings.m_TestEventUrl, "u");
}

TEST_F(ConnectSettingsTest, ResetRestoresTheAnalyticsFlagsAndKeepsTheURLsAndPurchasing)
{
    // Each analytics flag gets the opposite of the value expected after Reset, so a Reset that
    // skipped one of them would fail.
    settings.m_AnalyticsSettings.m_Enabled = true;
    settings.m_AnalyticsSettings.m_InitializeOnStartup = false;
    settings.m_AnalyticsSettings.m_TestMode = true;
    settings.m_AnalyticsSettings.m_TestEventUrl = "e";
    settings.m_PurchasingSettings.m_TestMode = true;
    settings.Reset();
    EXPECT_FALSE(settings.m_AnalyticsSettings.m_Enabled);
    EXPECT_TRUE(settings.m_AnalyticsSettings.m_InitializeOnStartup);
    EXPECT_FALSE(settings.m_AnalyticsSettings.m_TestMode);
    EXPECT_EQ(settings.m_AnalyticsSettings.m_TestEventUrl, "e");
    EXPECT_TRUE(settings.m_PurchasingSettings.m_TestMode);
    // The back pointer must still lead to the enclosing settings; replacing the whole analytics
    // record during Reset could lose it.
    EXPECT_EQ(settings.m_AnalyticsSettings.owner, &settings);
}

TEST(CloudModulesTest, EachModuleRegistersThreeEmptyCallbacks)
{
    ModuleLifecycleCallbacks& lists = GetModuleLifecycleCallbacks();
    // The lists are shared by the whole process and may already hold entries, so the test compares
    // against this count instead of zero.
    const uint32_t before = lists.initialize.count;
    for (void (*registration)() : {&RegisterCloudWebServicesModule, &RegisterAnalyticsModule, &RegisterConnectSettingsModule})
        registration();
    EXPECT_EQ(lists.initialize.count, before + 3);
    // The old count is the index of the first entry just added. The cleanup below relies on the
    // three modules sharing this one function in all three lists.
    const auto emptyCallback = lists.initialize.items[before];
    // One round for each module takes the entries out again, so that later tests find the lists as
    // they were.
    for (int i = 0; i < 3; ++i)
    {
        lists.initialize.Unregister(emptyCallback);
        lists.secondary.Unregister(emptyCallback);
        lists.cleanup.Unregister(emptyCallback);
    }
    EXPECT_EQ(lists.initialize.count, before);
}

TEST(CloudModulesTest, TheDeviceIdentityIsEmptyUntilTheShellAnswers)
{
    // The identity is global, so it is copied here and put back at the end. The checks between are
    // EXPECTs, which lets the restoring line run even when one fails.
    CloudDeviceIdentity saved = GetCloudDeviceIdentity();
    GetCloudDeviceIdentity() = CloudDeviceIdentity{};
    EXPECT_EQ(CloudVendorIdentifier(), "");
    EXPECT_FALSE(CloudAdvertisingTrackingEnabled());
    EXPECT_FALSE(AdsSettingsEnabled()) << "no ads settings manager is loaded";
    GetCloudDeviceIdentity().vendorIdentifier = [] { return std::string("vendor-1"); };
    EXPECT_EQ(CloudVendorIdentifier(), "vendor-1");
    GetCloudDeviceIdentity() = saved;
}
}  // namespace
