#include <cerrno>
#include <cstring>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "Platform/Host/ApplicationIdleTimer.h"
#include "Platform/Host/FileExtendedAttributes.h"
#include "Platform/Host/MainBundleInfo.h"
#include "Runtime/PlatformIOS/FileBackupExclusion.h"
#include "Runtime/PlatformIOS/IdleTimer.h"
#include "Runtime/PlatformIOS/InternetReachability.h"
#include "Runtime/PlatformIOS/LaunchStoryboard.h"
#include "Runtime/PlatformIOS/LocationStore.h"
#include "Runtime/PlatformIOS/PlatformCaches.h"
#include "Tests/Support/TemporaryFolder.h"
#include "Tests/Support/TestPlatform.h"

TEST(InternetReachability, MapsTheReachabilityFlags)
{
    constexpr SCNetworkReachabilityFlags kReachable = kSCNetworkReachabilityFlagsReachable;
    constexpr SCNetworkReachabilityFlags kRequired = kSCNetworkReachabilityFlagsConnectionRequired;
    constexpr SCNetworkReachabilityFlags kCarrier = kSCNetworkReachabilityFlagsIsWWAN;
    struct Case
    {
        SCNetworkReachabilityFlags flags;
        InternetReachability expected;
    };
    const Case kCases[] = {
        {0, kNotReachable},
        {kCarrier, kNotReachable},  // on the carrier network but not reachable
        {kReachable, kReachableViaLocalAreaNetwork},
        {kReachable | kCarrier, kReachableViaCarrierDataNetwork},
        {kReachable | kCarrier | kRequired, kReachableViaCarrierDataNetwork},
        {kReachable | kRequired, kNotReachable},
        {kReachable | kSCNetworkReachabilityFlagsTransientConnection, kReachableViaLocalAreaNetwork},
    };
    for (const Case& c : kCases)
    {
        ScopedReachabilityFlags flags(c.flags);
        EXPECT_EQ(GetInternetReachability(), c.expected) << std::hex << c.flags;
    }
}

TEST(InternetReachability, UnreadableFlagsMeanNotReachable)
{
    ScopedReachabilityFlags flags(kSCNetworkReachabilityFlagsReachable);
    flags.MakeUnreadable();
    EXPECT_EQ(GetInternetReachability(), kNotReachable);
}

TEST(IdleTimer, EnabledIsTheOppositeOfTheApplicationsDisabledFlag)
{
    SetIdleTimerEnabled(false);
    EXPECT_TRUE(HostApplicationIsIdleTimerDisabled());
    EXPECT_FALSE(IsIdleTimerEnabled());
    SetIdleTimerEnabled(true);
    EXPECT_FALSE(HostApplicationIsIdleTimerDisabled());
    EXPECT_TRUE(IsIdleTimerEnabled());
}

TEST(LaunchStoryboard, ReadOnceAndKept)
{
    HostSetMainBundleInfoString("UILaunchStoryboardName", std::nullopt);
    ForgetPlatformCaches();
    EXPECT_EQ(GetLaunchStoryboardName(), nullptr);
    HostSetMainBundleInfoString("UILaunchStoryboardName", "LaunchScreen");
    EXPECT_EQ(GetLaunchStoryboardName(), nullptr);  // the absent answer is kept too

    ForgetPlatformCaches();
    const char* name = GetLaunchStoryboardName();
    ASSERT_NE(name, nullptr);
    EXPECT_STREQ(name, "LaunchScreen");
    HostSetMainBundleInfoString("UILaunchStoryboardName", "Other");
    EXPECT_EQ(GetLaunchStoryboardName(), name);
    EXPECT_STREQ(name, "LaunchScreen");

    HostSetMainBundleInfoString("UILaunchStoryboardName", std::nullopt);
    ForgetPlatformCaches();
}

TEST(LocationStore, KeepsTheLastReports)
{
    AppSetLastLocation(1700000000.25, 51.5f, -0.125f, 11.0f, 5.0f, 3.0f);
    AppSetLastLocation(1700000001.5, 48.75f, 2.25f, 35.0f, 8.0f, 4.0f);
    LastLocation location = GetLastLocation();
    EXPECT_EQ(location.timestamp, 1700000001.5);
    EXPECT_EQ(location.latitude, 48.75f);
    EXPECT_EQ(location.longitude, 2.25f);
    EXPECT_EQ(location.altitude, 35.0f);
    EXPECT_EQ(location.horizontalAccuracy, 8.0f);
    EXPECT_EQ(location.verticalAccuracy, 4.0f);

    AppSetLastHeading(90.0f, 92.5f, 0.25f, -0.5f, 0.75f, 1700000002.0);
    LastHeading heading = GetLastHeading();
    EXPECT_EQ(heading.magneticHeading, 90.0f);
    EXPECT_EQ(heading.trueHeading, 92.5f);
    EXPECT_EQ(heading.rawX, 0.25f);
    EXPECT_EQ(heading.rawY, -0.5f);
    EXPECT_EQ(heading.rawZ, 0.75f);
    EXPECT_EQ(heading.timestamp, 1700000002.0);
}

namespace
{
bool HasBackupAttribute(const std::string& path)
{
    unsigned char value = 0;
    return HostGetFileExtendedAttribute(path.c_str(), "com.apple.MobileBackup", &value, 1) == 1 && value == 1;
}

bool FolderKeepsExtendedAttributes(const TemporaryFolder& folder)
{
    const unsigned char one = 1;
    if (HostSetFileExtendedAttribute(folder.Path().c_str(), "probe", &one, 1) != 0)
        return errno != ENOTSUP;
    HostRemoveFileExtendedAttribute(folder.Path().c_str(), "probe");
    return true;
}
}

TEST(FileBackupExclusion, OnlyTheBackupFlagsDecideWhetherTheAttributeIsSetOrRemoved)
{
    TemporaryFolder folder;
    if (!FolderKeepsExtendedAttributes(folder))
        GTEST_SKIP() << "the test folder's file system keeps no extended attributes";
    std::string file = folder.Child("progress.sav");
    std::ofstream(file) << "saved";

    struct Case
    {
        uint32_t mask;
        uint32_t values;
        bool attributeBefore;
        bool result;
        bool attributeAfter;
    };
    const Case kCases[] = {
        {0, 0, true, true, true},             // no backup flag in the mask: untouched
        {0x2, 0x2, false, true, false},       // another flag only
        {0x1, 0x0, true, true, true},         // only the first flag, values clear: untouched
        {0x1, 0x1, false, true, true},        // set
        {0x8, 0x0, true, true, false},        // removed
        {0x8, 0x8, false, true, true},
        {0x9, 0x0, true, true, false},
        {0x1, 0x8, false, true, true},        // values of either flag exclude
        {0x8, 0x0, false, false, false},      // nothing to remove: the removal fails
    };
    for (const Case& c : kCases)
    {
        const unsigned char one = 1;
        HostRemoveFileExtendedAttribute(file.c_str(), "com.apple.MobileBackup");
        if (c.attributeBefore)
        {
            ASSERT_EQ(HostSetFileExtendedAttribute(file.c_str(), "com.apple.MobileBackup", &one, 1), 0);
        }
        EXPECT_EQ(SetFileBackupExclusion(file.c_str(), c.mask, c.values), c.result)
            << "mask " << c.mask << " values " << c.values;
        EXPECT_EQ(HasBackupAttribute(file), c.attributeAfter) << "mask " << c.mask << " values " << c.values;
    }
}

TEST(FileBackupExclusion, AMissingPathFails)
{
    TemporaryFolder folder;
    EXPECT_FALSE(SetFileBackupExclusion(folder.Child("missing").c_str(), 0x1, 0x1));
    EXPECT_FALSE(SetFileBackupExclusion(nullptr, 0x1, 0x1));
}
