#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "Platform/Host/MainBundleInfo.h"
#include "Runtime/PlatformIOS/BundleInformation.h"
#include "Runtime/PlatformIOS/InstallMode.h"
#include "Tests/Support/TemporaryFolder.h"

namespace
{
// Written by python3's plistlib and wrapped in binary bytes, as the signature envelope of a
// real profile wraps its property list.
std::filesystem::path ProfilePath(const char* name)
{
    return std::filesystem::path(ORVEX_PROFILE_FIXTURES) / (std::string(name) + ".mobileprovision");
}

std::string ReadBytes(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

class InstallModeTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_OldBundle = HostGetMainBundlePath();
        HostSetMainBundlePath(m_Folder.Path());
    }
    void TearDown() override { HostSetMainBundlePath(m_OldBundle); }

    void InstallProfile(const char* name)
    {
        std::filesystem::copy_file(ProfilePath(name), std::filesystem::path(m_Folder.Path()) / "embedded.mobileprovision",
                                   std::filesystem::copy_options::overwrite_existing);
    }

    TemporaryFolder m_Folder;
    std::string m_OldBundle;
};

TEST_F(InstallModeTest, ProfileFixturesGiveTheirModes)
{
    struct Case
    {
        const char* profile;
        int32_t mode;
    };
    const Case kCases[] = {
        {"enterprise", kInstallModeEnterprise},     // all devices wins over the device list
        {"store-empty-devices", kInstallModeStore}, // an empty device list is no list
        {"development", kInstallModeDevelopment},
        {"adhoc", kInstallModeAdHoc},               // no "get-task-allow" at all
        {"no-markers", kInstallModeUnknown},
        {"malformed", kInstallModeUnknown},
    };
    for (const Case& c : kCases)
    {
        InstallProfile(c.profile);
        PlatformApplicationInfo info;
        EXPECT_EQ(GetInstallMode(info), c.mode) << c.profile;
    }
}

TEST_F(InstallModeTest, WithoutAProfileTheModeIsUnknownAndIsNotAskedAgain)
{
    PlatformApplicationInfo info;
    EXPECT_EQ(GetInstallMode(info), kInstallModeUnknown);
    // Computed once per record: a profile appearing later changes nothing.
    InstallProfile("development");
    EXPECT_EQ(GetInstallMode(info), kInstallModeUnknown);
    PlatformApplicationInfo fresh;
    EXPECT_EQ(GetInstallMode(fresh), kInstallModeDevelopment);
}

TEST(ProvisioningProfile, DocumentRunsFromThePlistTagToItsEnd)
{
    const std::string bytes = ReadBytes(ProfilePath("development"));
    ASSERT_FALSE(bytes.empty());
    const HostObjectRef profile = ParseProvisioningProfile(bytes.data(), bytes.size());
    ASSERT_NE(profile, nullptr);
    EXPECT_EQ(profile->Find("Name")->text, "d");
    EXPECT_EQ(profile->Find("ProvisionedDevices")->elements.size(), 2u);

    // Cut before the closing tag, the document is gone.
    const size_t end = bytes.find("</plist>");
    EXPECT_EQ(ParseProvisioningProfile(bytes.data(), end + 3), nullptr);
}
}  // namespace
