/*
 * Checks the conversion of managed dates to Unix milliseconds and the composite text formatting.
 * Dates are built from raw ticks of 100 ns, so 10000 ticks make one millisecond and the rounding
 * cases can sit exactly on a half.
 */
#include "Managed/EngineAPI/Diagnostics/TextFormatUtility.h"
#include "Managed/EngineAPI/Diagnostics/UnixTimeUtility.h"
#include "Managed/EngineAPI/Tests/MathTestSupport.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Tests/Support/ScopedTimeZone.h"

using OrvexEngine::TextFormatUtility;
using OrvexEngine::UnixTimeUtility;
using System::DateTime;
using System::DateTimeKind;

namespace
{
// The tick count of 1970-01-01, counted from the start of year 1.
constexpr int64_t kEpochTicks = 621355968000000000;

DateTime MakeDate(int64_t ticks, DateTimeKind kind)
{
    // The managed constructor is an ordinary method here, so it is called on a zeroed value.
    DateTime date{};
    date._ctor(ticks, kind);
    return date;
}

using TextAndTimeTest = ManagedMathTest;
}

TEST_F(TextAndTimeTest, UnixMillisecondsRoundHalvesToEven)
{
    struct Case
    {
        int64_t ticksAfterEpoch;
        int64_t expected;
    };
    // Rounding halves away from zero would turn 5000 into 1 and 25000 into 3; cutting off the
    // fraction would turn 15000 into 1.
    const Case kCases[] = {
        {0, 0},
        {5000, 0},       // 0.5 ms
        {15000, 2},      // 1.5 ms
        {25000, 2},      // 2.5 ms
        {14999, 1},
        {-5000, 0},      // -0.5 ms
        {-15000, -2},
        {86400LL * 10000000, 86400000},
    };
    for (const Case& c : kCases)
        EXPECT_EQ(UnixTimeUtility::ToUnixTimeMilliseconds(MakeDate(kEpochTicks + c.ticksAfterEpoch, DateTimeKind::Utc)), c.expected)
            << c.ticksAfterEpoch;
}

TEST_F(TextAndTimeTest, LocalDatesAreConvertedThroughTheCurrentTimeZone)
{
    // 2020-06-01 12:00 as a wall-clock time.
    const int64_t wallTicks = kEpochTicks + 1591012800LL * 10000000;
    {
        ScopedTimeZone zone("UTC");
        EXPECT_EQ(UnixTimeUtility::ToUnixTimeMilliseconds(MakeDate(wallTicks, DateTimeKind::Local)), 1591012800000LL);
    }
    {
        ScopedTimeZone zone("EST5");  // five hours behind UTC, no summer time
        // Noon local time is 17:00 UTC, so the result grows by 5 * 3600000 = 18000000 ms. An
        // Unspecified date is treated as local, while a Utc date ignores the zone.
        EXPECT_EQ(UnixTimeUtility::ToUnixTimeMilliseconds(MakeDate(wallTicks, DateTimeKind::Local)), 1591030800000LL);
        EXPECT_EQ(UnixTimeUtility::ToUnixTimeMilliseconds(MakeDate(wallTicks, DateTimeKind::Unspecified)), 1591030800000LL);
        EXPECT_EQ(UnixTimeUtility::ToUnixTimeMilliseconds(MakeDate(wallTicks, DateTimeKind::Utc)), 1591012800000LL);
    }
}

TEST_F(TextAndTimeTest, FormatIsCompositeFormattingAndRaisesItsErrors)
{
    auto* arguments = System::SZArray<System::Object*>::New(2);
    // The array holds object references, so the float must be boxed.
    arguments->Data()[0] = System::Boxed(1.5f);
    arguments->Data()[1] = System::String::FromUtf8("two");
    EXPECT_EQ(System::String::ToUtf8(TextFormatUtility::Format(System::String::FromUtf8("{0:F2}/{1}/{{}}"), arguments)),
              "1.50/two/{}");
    // Two arguments allow the indexes 0 and 1, so {2} is an error and isn't left in the text.
    EXPECT_EQ(ExceptionClassName(ManagedExceptionOf([&] { TextFormatUtility::Format(System::String::FromUtf8("{2}"), arguments); })),
              "FormatException");
    EXPECT_EQ(ExceptionClassName(ManagedExceptionOf([&] { TextFormatUtility::Format(nullptr, arguments); })),
              "ArgumentNullException");
}
