/*
 * Checks start-up decisions that need no graphics device: how a frame rate becomes a display link
 * interval, how a version string becomes flags, and which rendering API is picked. Tables pair
 * inputs with expected results. For the API choice, probes write each attempt into a record and
 * answer from its switches, so a test can check both the result and the order in which the APIs
 * were tried.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Classes/DisplayLinkInterval.h"
#include "Classes/RenderingAPIChoice.h"
#include "Classes/ShellProcessState.h"

// Rates of zero or below count as 30, which gives 2. Others are capped at 60 and divided into 60
// without a remainder: 13 gives 4, 7 gives 8, 31 gives 1, and 120 is cut to 60 and gives 1.
TEST(DisplayLinkInterval, AtStartTheRateIsClampedThenDividedInto60)
{
    struct Case
    {
        int rate, interval;
    };
    const Case kCases[] = {
        {-1, 2}, {0, 2}, {1, 60}, {13, 4}, {15, 4}, {16, 3}, {20, 3}, {21, 2},
        {25, 2}, {30, 2}, {31, 1}, {45, 1}, {60, 1}, {120, 1}, {7, 8}, {59, 1},
    };
    for (const Case& c : kCases)
        EXPECT_EQ(DisplayLinkIntervalAtStart(c.rate), c.interval) << c.rate;
}

// The upper cap matters here too: 1000 must give 1, where a plain 60 / 1000 would give an interval
// of 0.
TEST(DisplayLinkInterval, ARateSetLaterRunsEveryRefreshWhenBelowOne)
{
    struct Case
    {
        int rate, interval;
    };
    // -1 set by a script means every refresh, not the start-up default of 30 a second.
    const Case kCases[] = {
        {-1, 1}, {0, 1}, {1, 60}, {25, 2}, {30, 2}, {45, 1}, {60, 1}, {120, 1}, {1000, 1}, {-1000, 1},
    };
    for (const Case& c : kCases)
        EXPECT_EQ(DisplayLinkIntervalForRateChange(c.rate), c.interval) << c.rate;
}

TEST(SystemVersionFlags, VersionsCompareNumericallyWithEachThreshold)
{
    SystemVersionFlags v6 = SystemVersionFlagsFor("6.1.3");
    EXPECT_FALSE(v6.atLeast7_0);
    SystemVersionFlags v7 = SystemVersionFlagsFor("7.1");
    EXPECT_TRUE(v7.atLeast7_0);
    EXPECT_FALSE(v7.atLeast8_0);
    SystemVersionFlags v82 = SystemVersionFlagsFor("8.2");
    EXPECT_TRUE(v82.atLeast8_1);
    EXPECT_TRUE(v82.atLeast8_2);
    EXPECT_FALSE(v82.atLeast9_0);
    SystemVersionFlags v10 = SystemVersionFlagsFor("10.0");
    EXPECT_TRUE(v10.atLeast9_1);  // numeric, not byte order
    // A null version string is accepted and counts as older than 7.0.
    SystemVersionFlags none = SystemVersionFlagsFor(nullptr);
    EXPECT_FALSE(none.atLeast7_0);
}

namespace
{
// The switches are set before the choice is made and the list is read after it. By default each
// API works, so a test turns off just what it needs to fail.
struct ProbeRecord
{
    std::vector<std::string> tried;
    bool metalWorks = true;
    bool gles3Works = true;
    bool gles2Works = true;
};

// The lambdas keep a reference to the record, so it must outlive the returned probes.
RenderingAPIProbes RecordingProbes(ProbeRecord& record)
{
    RenderingAPIProbes probes;
    probes.tryMetal = [&record] {
        record.tried.push_back("Metal");
        return record.metalWorks;
    };
    probes.tryGLES = [&record](int version) {
        record.tried.push_back("GLES" + std::to_string(version));
        // Any version other than 3 gets the OpenGL ES 2 answer.
        return version == 3 ? record.gles3Works : record.gles2Works;
    };
    return probes;
}
}  // namespace

// All probes would succeed here, so a skipped API was ruled out by the version alone: 7.1 goes
// straight to OpenGL ES 3 and 6.1 straight to OpenGL ES 2, with a single attempt each.
TEST(RenderingAPIChoice, TheSystemVersionDecidesWhichAPIsAreTried)
{
    const RenderingAPI kAll[] = {apiMetal, apiOpenGLES3, apiOpenGLES2};
    struct Case
    {
        const char* systemVersion;
        RenderingAPI chosen;
        std::vector<std::string> tried;
    };
    const Case kCases[] = {
        {"9.3", apiMetal, {"Metal"}},
        {"8.0", apiMetal, {"Metal"}},
        {"7.1", apiOpenGLES3, {"GLES3"}},
        {"6.1", apiOpenGLES2, {"GLES2"}},
    };
    for (const Case& c : kCases)
    {
        ProbeRecord record;
        RenderingAPI chosen = ChooseRenderingAPI(kAll, 3, SystemVersionFlagsFor(c.systemVersion), RecordingProbes(record));
        EXPECT_EQ(chosen, c.chosen) << c.systemVersion;
        EXPECT_EQ(record.tried, c.tried) << c.systemVersion;
    }
}

TEST(RenderingAPIChoice, AnAPIThatFailsPassesToTheNextAndNoneLeavesNone)
{
    const RenderingAPI kAll[] = {apiMetal, apiOpenGLES3, apiOpenGLES2};
    SystemVersionFlags current = SystemVersionFlagsFor("9.3");

    ProbeRecord noMetal;
    noMetal.metalWorks = false;
    EXPECT_EQ(ChooseRenderingAPI(kAll, 3, current, RecordingProbes(noMetal)), apiOpenGLES3);
    EXPECT_EQ(noMetal.tried, (std::vector<std::string>{"Metal", "GLES3"}));

    ProbeRecord nothing;
    nothing.metalWorks = nothing.gles3Works = nothing.gles2Works = false;
    EXPECT_EQ(ChooseRenderingAPI(kAll, 3, current, RecordingProbes(nothing)), kRenderingAPINone);
    EXPECT_EQ(nothing.tried, (std::vector<std::string>{"Metal", "GLES3", "GLES2"}));

    // The stored order holds: OpenGL ES 2 first is chosen before a working Metal.
    const RenderingAPI kGLES2First[] = {apiOpenGLES2, apiMetal};
    ProbeRecord ordered;
    EXPECT_EQ(ChooseRenderingAPI(kGLES2First, 2, current, RecordingProbes(ordered)), apiOpenGLES2);

    ProbeRecord empty;
    // The count decides, not the array: with 0 the three entries are ignored and no probe runs.
    EXPECT_EQ(ChooseRenderingAPI(kAll, 0, current, RecordingProbes(empty)), kRenderingAPINone);
    EXPECT_TRUE(empty.tried.empty());
}
