/*
 * Tests the host's clock, system-control query, network reachability, file attributes and user
 * folders, with real answers as well as injected ones. Injection goes through scoped objects; the
 * processor count and user folder tests ask again after such an object is gone and expect the
 * host's own answer back.
 */
#include <cerrno>
#include <cstring>
#include <ctime>
#include <fstream>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "Platform/Host/FileExtendedAttributes.h"
#include "Platform/Host/MachTime.h"
#include "Platform/Host/NetworkReachability.h"
#include "Platform/Host/SystemControl.h"
#include "Platform/Host/UserDirectories.h"
#include "Tests/Support/TemporaryFolder.h"
#include "Tests/Support/TestPlatform.h"

TEST(HostMachTime, SystemClockNeverGoesBackAndTicksAreNanoseconds)
{
    mach_timebase_info_data_t timebase{};
    ASSERT_EQ(mach_timebase_info(&timebase), KERN_SUCCESS);
    EXPECT_EQ(timebase.numer, 1u);
    EXPECT_EQ(timebase.denom, 1u);

    // The ticks are read between two direct readings of the monotonic clock and must lie between
    // them. This checks the clock's source and its unit together and needs no tolerance for a slow
    // machine.
    timespec before{};
    clock_gettime(CLOCK_MONOTONIC, &before);
    uint64_t ticks = mach_absolute_time();
    timespec after{};
    clock_gettime(CLOCK_MONOTONIC, &after);
    uint64_t beforeNs = uint64_t(before.tv_sec) * 1000000000ull + uint64_t(before.tv_nsec);
    uint64_t afterNs = uint64_t(after.tv_sec) * 1000000000ull + uint64_t(after.tv_nsec);
    EXPECT_GE(ticks, beforeNs);
    EXPECT_LE(ticks, afterNs);
}

TEST(HostMachTime, ManualClockStandsStillUntilAdvanced)
{
    ScopedManualClock clock(1000);
    EXPECT_EQ(mach_absolute_time(), 1000u);
    // Reading twice would catch a clock that moves a little with each call.
    EXPECT_EQ(mach_absolute_time(), 1000u);
    // The step is in ticks and adds to the start: 1000 + 24000000 = 24001000.
    clock.Advance(24000000);
    EXPECT_EQ(mach_absolute_time(), 24001000u);
}

TEST(HostMachTime, TimebaseCanBeSetAndCanFail)
{
    // Ticks times numerator over denominator give nanoseconds, so with 125 over 3 a span of 24
    // ticks is 1000 ns.
    ScopedTimebase timebase(125, 3);
    mach_timebase_info_data_t info{};
    ASSERT_EQ(mach_timebase_info(&info), KERN_SUCCESS);
    EXPECT_EQ(info.numer, 125u);
    EXPECT_EQ(info.denom, 3u);
    timebase.MakeQueryFail();
    EXPECT_NE(mach_timebase_info(&info), KERN_SUCCESS);
    EXPECT_NE(mach_timebase_info(nullptr), KERN_SUCCESS);
}

TEST(HostSystemControl, ProcessorCountMatchesTheHostAndCanBeInjected)
{
    int name[2] = {CTL_HW, HW_NCPU};
    int count = 0;
    // The length goes in as the size of the buffer and comes back as the size of the value.
    size_t length = sizeof(count);
    ASSERT_EQ(sysctl(name, 2, &count, &length, nullptr, 0), 0);
    EXPECT_EQ(count, static_cast<int>(sysconf(_SC_NPROCESSORS_ONLN)));
    EXPECT_EQ(length, sizeof(int));
    {
        ScopedProcessorCount injected(6);
        ASSERT_EQ(sysctl(name, 2, &count, &length, nullptr, 0), 0);
        EXPECT_EQ(count, 6);
        // A failing query returns before the buffer is touched, so the length still fits for the
        // call after the block.
        injected.MakeQueryFail();
        EXPECT_EQ(sysctl(name, 2, &count, &length, nullptr, 0), -1);
    }
    // Both the fixed count and the failure have to be undone by now for the host's own number to
    // return.
    ASSERT_EQ(sysctl(name, 2, &count, &length, nullptr, 0), 0);
    EXPECT_EQ(count, static_cast<int>(sysconf(_SC_NPROCESSORS_ONLN)));
}

TEST(HostSystemControl, RefusesUnknownNamesSmallBuffersAndWrites)
{
    int count = 0;
    size_t length = sizeof(count);
    // The first number is known and only the second is not, so this shows that both parts of the
    // name are checked.
    int unknown[2] = {CTL_HW, 99};
    EXPECT_EQ(sysctl(unknown, 2, &count, &length, nullptr, 0), -1);
    EXPECT_EQ(errno, ENOTDIR);

    int name[2] = {CTL_HW, HW_NCPU};
    // Two bytes are fewer than an int needs, so the value is refused rather than cut short.
    char small[2];
    size_t smallLength = sizeof(small);
    EXPECT_EQ(sysctl(name, 2, small, &smallLength, nullptr, 0), -1);
    EXPECT_EQ(errno, ENOMEM);

    int newValue = 4;
    // The write is refused before the null buffer and length are looked at; without a new value
    // the null length would give EINVAL.
    EXPECT_EQ(sysctl(name, 2, nullptr, nullptr, &newValue, sizeof(newValue)), -1);
    EXPECT_EQ(errno, EPERM);

    // A length of 0 is accepted here because, with no buffer, it is filled in and not compared.
    size_t sizeOnly = 0;
    EXPECT_EQ(sysctl(name, 2, nullptr, &sizeOnly, nullptr, 0), 0);
    EXPECT_EQ(sizeOnly, sizeof(int));
}

TEST(HostNetworkReachability, InjectedFlagsAreReadThroughAReachabilityObject)
{
    ScopedReachabilityFlags injected(kSCNetworkReachabilityFlagsReachable | kSCNetworkReachabilityFlagsIsWWAN);
    sockaddr zero{};
    // An address of zeros with only the family set asks about the network in general and not about
    // one host.
    zero.sa_family = AF_INET;
    SCNetworkReachabilityRef target = SCNetworkReachabilityCreateWithAddress(nullptr, &zero);
    ASSERT_NE(target, nullptr);
    SCNetworkReachabilityFlags flags = 0;
    ASSERT_TRUE(SCNetworkReachabilityGetFlags(target, &flags));
    EXPECT_EQ(flags, kSCNetworkReachabilityFlagsReachable | kSCNetworkReachabilityFlagsIsWWAN);
    // The target made earlier now fails too, so the flags are looked up at each call and not kept
    // from its creation.
    injected.MakeUnreadable();
    EXPECT_FALSE(SCNetworkReachabilityGetFlags(target, &flags));
    SCNetworkReachabilityRelease(target);

    EXPECT_EQ(SCNetworkReachabilityCreateWithAddress(nullptr, nullptr), nullptr);
    EXPECT_FALSE(SCNetworkReachabilityGetFlags(nullptr, &flags));
}

TEST(HostFileExtendedAttributes, SetReadAndRemoveAnAttribute)
{
    TemporaryFolder folder;
    std::string file = folder.Child("save.dat");
    // The temporary stream closes at the end of this statement, so the file is there with its
    // content before an attribute is set.
    std::ofstream(file) << "data";
    const unsigned char one = 1;
    // Not every file system keeps such attributes, so only ENOTSUP skips the test; another failure
    // to set shows in the read below.
    if (HostSetFileExtendedAttribute(file.c_str(), "com.apple.MobileBackup", &one, 1) != 0 && errno == ENOTSUP)
        GTEST_SKIP() << "the test folder's file system keeps no extended attributes";
    unsigned char read = 0;
    // The answer is the number of bytes read, here 1, and -1 once the attribute is removed.
    EXPECT_EQ(HostGetFileExtendedAttribute(file.c_str(), "com.apple.MobileBackup", &read, 1), 1);
    EXPECT_EQ(read, 1);
    EXPECT_EQ(HostRemoveFileExtendedAttribute(file.c_str(), "com.apple.MobileBackup"), 0);
    EXPECT_EQ(HostGetFileExtendedAttribute(file.c_str(), "com.apple.MobileBackup", &read, 1), -1);
    EXPECT_EQ(HostRemoveFileExtendedAttribute(file.c_str(), "com.apple.MobileBackup"), -1);

    EXPECT_EQ(HostSetFileExtendedAttribute(folder.Child("missing").c_str(), "com.apple.MobileBackup", &one, 1), -1);
    // This is read straight after the failing call, since a later library call could change errno.
    EXPECT_EQ(errno, ENOENT);
}

TEST(HostUserDirectories, ContainerFoldersLiveBelowHome)
{
    // The expected paths are built from HOME at run time, so they hold for whichever account runs
    // the test.
    std::string home = getenv("HOME");
    std::string container = home + "/.local/share/OrvexPlayer";
    EXPECT_EQ(HostSearchUserDirectories(HostUserDirectory::kDocuments),
              std::vector<std::string>{container + "/Documents"});
    EXPECT_EQ(HostSearchUserDirectories(HostUserDirectory::kLibrary),
              std::vector<std::string>{container + "/Library"});
    EXPECT_EQ(HostSearchUserDirectories(HostUserDirectory::kCaches),
              std::vector<std::string>{container + "/Library/Caches"});
}

TEST(HostUserDirectories, InjectedFoldersExpandTheTildeAndMayBeMissing)
{
    std::string home = getenv("HOME");
    {
        ScopedUserFolder documents(HostUserDirectory::kDocuments, "~/Elsewhere");
        EXPECT_EQ(HostSearchUserDirectories(HostUserDirectory::kDocuments),
                  std::vector<std::string>{home + "/Elsewhere"});
    }
    {
        // No value stands for a folder the system cannot name; the search then gives an empty
        // list, not a list with an empty path.
        ScopedUserFolder documents(HostUserDirectory::kDocuments, std::nullopt);
        EXPECT_TRUE(HostSearchUserDirectories(HostUserDirectory::kDocuments).empty());
    }
    // With both injected folders out of scope the default path is back.
    EXPECT_EQ(HostSearchUserDirectories(HostUserDirectory::kDocuments),
              std::vector<std::string>{home + "/.local/share/OrvexPlayer/Documents"});
}
