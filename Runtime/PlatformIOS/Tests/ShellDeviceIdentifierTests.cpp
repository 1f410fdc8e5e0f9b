// The shell's folders and device identities over the host: cached answers, the vendor
// identifier kept in the application container, and the advertising answers.

#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "Platform/Host/DeviceIdentifiers.h"
#include "Platform/Host/MainBundleInfo.h"
#include "Runtime/PlatformIOS/ShellDeviceIdentifiers.h"
#include "Runtime/PlatformIOS/ShellFileLocations.h"
#include "Runtime/PlatformIOS/SystemFontLookup.h"
#include "Tests/Support/TemporaryFolder.h"
#include "Tests/Support/TestPlatform.h"

namespace
{
class TestAdvertisingManager : public HostAdvertisingManager
{
public:
    std::string AdvertisingIdentifier() override { return identifier; }
    bool IsAdvertisingTrackingEnabled() override { return tracking; }
    std::string identifier = "6B29FC40-CA47-1067-B31D-00DD010662DA";
    bool tracking = true;
};

std::string ReadStoredIdentifier(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

class ShellIdentityTest : public testing::Test
{
protected:
    ShellIdentityTest() : m_Library(HostUserDirectory::kLibrary, m_Container.Child("Library"))
    {
        ForgetShellDeviceIdentifiers();
        ForgetShellFileLocations();
    }
    ~ShellIdentityTest() override
    {
        HostInstallAdvertisingManager(nullptr);
        ForgetShellDeviceIdentifiers();
        ForgetShellFileLocations();
    }

    TemporaryFolder m_Container;
    ScopedUserFolder m_Library;
};

TEST_F(ShellIdentityTest, FoldersAreTheHostsAndKeptFromTheFirstAnswer)
{
    ScopedUserFolder caches(HostUserDirectory::kCaches, m_Container.Child("Library/Caches"));
    EXPECT_EQ(std::string(ShellGetLibraryPath()), m_Container.Child("Library"));
    EXPECT_EQ(std::string(ShellGetCachesPath()), m_Container.Child("Library/Caches"));
    HostSetUserDirectory(HostUserDirectory::kCaches, "/elsewhere");
    EXPECT_EQ(std::string(ShellGetCachesPath()), m_Container.Child("Library/Caches")) << "cached";
    EXPECT_EQ(std::string(ShellGetBundlePath()), HostGetMainBundlePath());
    EXPECT_EQ(ShellGetFallbackFontTable(), GetPlatformFallbackFontNames());
    {
        ScopedUserFolder missing(HostUserDirectory::kLibrary, std::nullopt);
        ForgetShellFileLocations();
        EXPECT_EQ(ShellGetLibraryPath(), nullptr);
    }
}

TEST_F(ShellIdentityTest, TheVendorIdentifierIsOneUUIDPerInstallation)
{
    const std::string first = ShellGetVendorIdentifier();
    EXPECT_EQ(first.size(), 36u);
    EXPECT_TRUE(HostIsWellFormedUUID(first));
    EXPECT_STREQ(ShellGetDeviceIdentifier(), first.c_str());
    EXPECT_NE(ShellGetDeviceIdentifier(), ShellGetVendorIdentifier()) << "its own copy";

    ForgetShellDeviceIdentifiers();  // a second run over the same container
    EXPECT_EQ(std::string(ShellGetVendorIdentifier()), first);

    TemporaryFolder fresh;
    ScopedUserFolder freshLibrary(HostUserDirectory::kLibrary, fresh.Child("Library"));
    ForgetShellDeviceIdentifiers();
    EXPECT_NE(std::string(ShellGetVendorIdentifier()), first) << "a new installation";
}

TEST_F(ShellIdentityTest, AMalformedStoredIdentifierIsReplacedAndWrittenBack)
{
    const std::string path = m_Container.Child("Library/VendorIdentifier");
    ASSERT_TRUE(ShellGetVendorIdentifier() != nullptr);
    std::ofstream(path, std::ios::trunc) << "not-a-uuid";
    ForgetShellDeviceIdentifiers();
    const std::string replaced = ShellGetVendorIdentifier();
    EXPECT_TRUE(HostIsWellFormedUUID(replaced));
    EXPECT_EQ(ReadStoredIdentifier(path), replaced);
    for (const char* text : {"", "6B29FC40-CA47-1067-B31D-00DD010662D", "6B29FC40+CA47-1067-B31D-00DD010662DA",
                             "6B29FC40-CA47-1067-B31D-00DD010662DG"})
        EXPECT_FALSE(HostIsWellFormedUUID(text)) << text;
}

TEST_F(ShellIdentityTest, AnUnwritableContainerStillGivesAnIdentifierForThisRun)
{
    ScopedUserFolder unwritable(HostUserDirectory::kLibrary, "/proc/orvex-no-such-folder");
    ForgetShellDeviceIdentifiers();
    const char* identifier = ShellGetVendorIdentifier();
    ASSERT_NE(identifier, nullptr);
    EXPECT_TRUE(HostIsWellFormedUUID(identifier));
}

TEST_F(ShellIdentityTest, AdvertisingAnswersNeedAManagerAndEarlierCopiesStayValid)
{
    EXPECT_EQ(ShellGetAdvertisingIdentifier(), nullptr);
    EXPECT_FALSE(ShellIsAdvertisingTrackingEnabled());
    TestAdvertisingManager manager;
    HostInstallAdvertisingManager(&manager);
    const char* first = ShellGetAdvertisingIdentifier();
    EXPECT_STREQ(first, "6B29FC40-CA47-1067-B31D-00DD010662DA");
    EXPECT_TRUE(ShellIsAdvertisingTrackingEnabled());
    EXPECT_EQ(ShellGetAdvertisingIdentifier(), first) << "an unchanged identifier keeps its copy";
    manager.identifier = "00000000-0000-4000-8000-000000000000";
    EXPECT_STREQ(ShellGetAdvertisingIdentifier(), "00000000-0000-4000-8000-000000000000");
    EXPECT_STREQ(first, "6B29FC40-CA47-1067-B31D-00DD010662DA") << "the earlier copy is still readable";
}
}  // namespace
