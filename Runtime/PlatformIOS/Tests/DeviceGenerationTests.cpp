#include <string>
#include <unistd.h>

#include <gtest/gtest.h>

#include "Platform/Host/EmulatedDevice.h"
#include "Platform/Host/SystemControl.h"
#include "Runtime/PlatformIOS/DeviceGeneration.h"
#include "Runtime/PlatformIOS/DeviceInformation.h"
#include "Runtime/PlatformIOS/PlatformCaches.h"
#include "Runtime/PlatformIOS/ShellDeviceIdentity.h"

namespace
{
// The emulated device for one test; the platform layer asks again under it and after it.
class ScopedEmulatedDevice
{
public:
    ScopedEmulatedDevice(const std::string& model, const std::string& systemVersion)
    {
        HostSetHardwareModel(model);
        HostSetSystemVersion(systemVersion);
        ForgetPlatformCaches();
    }
    ~ScopedEmulatedDevice()
    {
        HostResetEmulatedDevice();
        ForgetPlatformCaches();
    }
};
}  // namespace

TEST(DeviceGeneration, ModelIdentifiersGiveGenerationAndScreenDensity)
{
    struct Case
    {
        const char* model;
        int generation;
        float dpi;
    };
    const Case kCases[] = {
        {"iPhone2,1", 3, 163},    {"iPhone2,2", 10001, 326}, {"iPhone3,3", 8, 326},    {"iPhone4,1", 11, 326},
        {"iPhone5,1", 13, 326},   {"iPhone5,2", 13, 326},    {"iPhone5,3", 17, 326},   {"iPhone6,2", 18, 326},
        {"iPhone7,2", 21, 326},   {"iPhone7,1", 22, 401},    {"iPhone8,1", 25, 326},   {"iPhone8,2", 26, 401},
        {"iPhone8,4", 29, 326},   {"iPhone9,1", 10001, 326}, {"iPod4,1", 9, 326},      {"iPod4,2", 10003, 326},
        {"iPod5,1", 14, 326},     {"iPod7,1", 10003, 326},   {"iPad2,1", 10, 132},     {"iPad2,4", 10, 132},
        {"iPad2,5", 15, 163},     {"iPad3,3", 12, 264},      {"iPad3,4", 16, 264},     {"iPad4,2", 19, 264},
        {"iPad4,4", 20, 326},     {"iPad4,5", 20, 326},      {"iPad4,6", 20, 326},     {"iPad4,7", 23, 326},
        {"iPad4,8", 23, 326},     {"iPad5,1", 28, 326},      {"iPad5,2", 28, 326},     {"iPad5,3", 24, 264},
        {"iPad5,0", 10002, 264},  {"iPad6,3", 30, 264},      {"iPad6,4", 30, 264},     {"iPad6,7", 27, 264},
        {"iPad6,8", 27, 264},     {"iPad6,11", 10002, 264},  {"iPad1,1", 10002, 264},  {"x86_64", 0, 0},
        {"", 0, 0},               {"iphone8,1", 0, 0},
    };
    for (const Case& c : kCases)
    {
        int generation = DeviceGenerationFromModel(c.model);
        EXPECT_EQ(generation, c.generation) << c.model;
        EXPECT_EQ(ScreenDPIForDeviceGeneration(generation), c.dpi) << c.model;
    }
    EXPECT_EQ(DeviceGenerationFromModel(nullptr), 0);
}

TEST(DeviceGeneration, TheShellAnswersForTheEmulatedDevice)
{
    {
        ScopedEmulatedDevice device("iPad6,3", "9.3");
        EXPECT_STREQ(ShellGetDeviceModel(), "iPad6,3");
        EXPECT_EQ(ShellGetDeviceGeneration(), 30);
        EXPECT_TRUE(ShellHasStylusSupport());
        EXPECT_EQ(ShellGetScreenDPI(), 264.0f);
        EXPECT_STREQ(ShellGetSystemName(), "iPhone OS");
        EXPECT_STREQ(ShellGetSystemVersion(), "9.3");
    }
    {
        ScopedEmulatedDevice device("iPhone8,1", "8.4");
        EXPECT_EQ(ShellGetDeviceGeneration(), 25);
        EXPECT_FALSE(ShellHasStylusSupport());
        EXPECT_EQ(ShellGetScreenDPI(), 326.0f);
        EXPECT_STREQ(ShellGetSystemVersion(), "8.4");
    }
}

TEST(DeviceInformation, SystemAndMachineAnswers)
{
    ScopedEmulatedDevice device("iPad4,5", "8.4");
    EXPECT_EQ(GetDeviceModelString(), "iPad4,5");
    EXPECT_EQ(GetOperatingSystemString(), "iPhone OS 8.4");
    EXPECT_EQ(GetProcessorTypeString(), "x86_64");
    EXPECT_EQ(GetProcessorFrequency(), 0);
}

TEST(DeviceInformation, PhysicalMemoryIsAskedUntilTheSystemAnswers)
{
    ForgetPhysicalMemory();
    HostSetPhysicalMemoryQueryFails(true);
    EXPECT_EQ(GetPhysicalMemoryMB(), 0);
    HostSetPhysicalMemoryQueryFails(false);
    long pages = sysconf(_SC_PHYS_PAGES);
    long pageSize = sysconf(_SC_PAGE_SIZE);
    int expected = int(uint64_t(pages) * uint64_t(pageSize) / 1048576u);
    EXPECT_EQ(GetPhysicalMemoryMB(), expected);
    // Kept once known: a failing system is not asked again.
    HostSetPhysicalMemoryQueryFails(true);
    EXPECT_EQ(GetPhysicalMemoryMB(), expected);
    HostSetPhysicalMemoryQueryFails(false);
}
