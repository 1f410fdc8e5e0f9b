/*
 * Checks the kinds of DateTime, conversion to universal time and the constructor's range checks.
 * Tests that depend on the local zone set it first through ScopedTimeZone, so the results do not
 * vary with the machine. Expected values are built from Unix seconds and the tick constants below.
 */
#include "Platform/Xelcor/ClassLibrary/System/DateTime.h"
#include "Platform/Xelcor/Tests/XelcorTestSupport.h"
#include "Tests/Support/ScopedTimeZone.h"

using System::DateTime;
using System::DateTimeKind;

using XelcorDateTimeTest = XelcorTest;

namespace
{
constexpr int64_t kTicksPerSecond = 10000000;
// The ticks from 0001-01-01 to 1970-01-01: 719162 days of 86400 seconds, times kTicksPerSecond.
constexpr int64_t kEpochTicks = 621355968000000000;

// Calls the managed constructor on a zeroed value, so its exceptions reach the caller.
DateTime MakeDate(int64_t ticks, DateTimeKind kind)
{
    DateTime date{};
    date._ctor(ticks, kind);
    return date;
}
}

TEST_F(XelcorDateTimeTest, NowIsLocalAndUtcNowIsUniversal)
{
    ScopedTimeZone zone("EST5");  // five hours behind UTC, no summer time
    DateTime now = DateTime::get_Now();
    DateTime utcNow = DateTime::get_UtcNow();
    EXPECT_EQ(now.get_Kind(), DateTimeKind::Local);
    EXPECT_EQ(utcNow.get_Kind(), DateTimeKind::Utc);
    // The raw ticks differ by the zone's five hours; two seconds are allowed because the clock is
    // read twice.
    EXPECT_NEAR(static_cast<double>(utcNow.get_Ticks() - now.get_Ticks()) / kTicksPerSecond, 5 * 3600.0, 2.0);
    EXPECT_NEAR(static_cast<double>(now.ToUniversalTime().get_Ticks() - utcNow.get_Ticks()) / kTicksPerSecond, 0.0, 2.0);
}

TEST_F(XelcorDateTimeTest, ToUniversalTimeFollowsTheZoneIncludingSummerTime)
{
    ScopedTimeZone zone("CET-1CEST,M3.5.0,M10.5.0/3");  // one hour ahead, two in summer
    const int64_t winterNoon = kEpochTicks + 1579521600LL * kTicksPerSecond;  // 2020-01-20 12:00
    const int64_t summerNoon = kEpochTicks + 1592654400LL * kTicksPerSecond;  // 2020-06-20 12:00
    EXPECT_EQ(MakeDate(winterNoon, DateTimeKind::Local).ToUniversalTime().get_Ticks(), winterNoon - 3600 * kTicksPerSecond);
    // An unspecified kind is converted as local time, here with the two hours of summer.
    EXPECT_EQ(MakeDate(summerNoon, DateTimeKind::Unspecified).ToUniversalTime().get_Ticks(), summerNoon - 7200 * kTicksPerSecond);
    EXPECT_EQ(MakeDate(summerNoon, DateTimeKind::Utc).ToUniversalTime().get_Ticks(), summerNoon);
    EXPECT_EQ(MakeDate(summerNoon, DateTimeKind::Local).ToUniversalTime().get_Kind(), DateTimeKind::Utc);
    // Sub-second ticks survive the conversion.
    EXPECT_EQ(MakeDate(winterNoon + 1234567, DateTimeKind::Local).ToUniversalTime().get_Ticks(),
              winterNoon + 1234567 - 3600 * kTicksPerSecond);
}

TEST_F(XelcorDateTimeTest, ConstructorRejectsTicksOutOfRangeAndUnknownKinds)
{
    EXPECT_EQ(RaisedClassOf([] { MakeDate(-1, DateTimeKind::Utc); }), "ArgumentOutOfRangeException");
    EXPECT_EQ(RaisedClassOf([] { MakeDate(DateTime::kMaxTicks + 1, DateTimeKind::Utc); }), "ArgumentOutOfRangeException");
    // Zero ticks are valid, so the unknown kind alone causes this exception, which is of a
    // different class.
    EXPECT_EQ(RaisedClassOf([] { MakeDate(0, static_cast<DateTimeKind>(3)); }), "ArgumentException");
    // The maximum itself is accepted; only one tick more raises.
    EXPECT_EQ(MakeDate(DateTime::kMaxTicks, DateTimeKind::Local).get_Ticks(), DateTime::kMaxTicks);
}
