/*
 * Checks the worker count worked out from a processor count and a usage percentage, given directly
 * or left at its default.
 */
#include <gtest/gtest.h>

#include "Runtime/Lighting/GI/Realtime/GIWorkerCount.h"

TEST(GIWorkerCountTest, TheUsageShareOfTheProcessorsTruncatedAndAtLeastOne)
{
    // 8 at 37 percent is 2.96 and gives 2, while 150 percent is held to the 8 processors.
    const struct
    {
        int32_t processors;
        int32_t usage;
        int32_t workers;
    } kCases[] = {{8, 25, 2}, {8, 0, 1}, {8, 150, 8}, {8, 100, 8}, {8, -20, 1}, {8, 37, 2},
                  {4, 25, 1}, {4, 50, 2}, {1, 100, 1}, {16, 30, 4}, {0, 50, 1}};
    for (const auto& c : kCases)
        EXPECT_EQ(ComputeGIWorkerCountForUsage(c.processors, c.usage), c.workers) << c.processors << " at " << c.usage;
}

TEST(GIWorkerCountTest, WithoutLightmapSettingsTheUsageIs25Percent)
{
    EXPECT_EQ(ComputeGIWorkerCount(8), 2);
    EXPECT_EQ(ComputeGIWorkerCount(12), 3);
}
