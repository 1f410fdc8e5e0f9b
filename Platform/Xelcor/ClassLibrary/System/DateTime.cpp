/*
 * Gives managed code a time value counted in 100-nanosecond ticks, read from the system clock and
 * moved between universal and local time. The C library's time zone functions work in whole
 * seconds since 1970, so both conversions floor the ticks to seconds, look up the offset there and
 * apply it to the full tick count. Constructor input out of range is refused, while a converted
 * result out of range is clamped.
 */
#include "Platform/Xelcor/ClassLibrary/System/DateTime.h"

#include <chrono>
#include <ctime>

#include "Platform/Xelcor/Runtime.h"
#include "Platform/Xelcor/SemanticChecks.h"

XELCOR_DEFINE_ENUM(System::DateTimeKind, xelcor::kCorlibImageName, "System", "DateTimeKind")
{
    // These numbers repeat the DateTimeKind enumerators, so both lists have to change together.
    c.EnumValue("Unspecified", 0).EnumValue("Utc", 1).EnumValue("Local", 2);
}

XELCOR_DEFINE_CLASS(System::DateTime, xelcor::kCorlibImageName, "System", "DateTime", System::ValueType)
{
    using System::DateTime;
    c.Flags(kTypeAttributePublic | kTypeAttributeSealed | kTypeAttributeSerializable);
    c.Field<&DateTime::m_ticks>("ticks", kFieldPrivate);
    c.Field<&DateTime::m_kind>("kind", kFieldPrivate);
    c.Constructor<&DateTime::_ctor>();
    c.Method<&DateTime::ToUniversalTime>("ToUniversalTime");
    c.Virtual<&DateTime::Equals>("Equals");
    c.Virtual<&DateTime::GetHashCode>("GetHashCode");
    c.Property<&DateTime::get_UtcNow>("UtcNow");
    c.Property<&DateTime::get_Now>("Now");
    c.Property<&DateTime::get_Ticks>("Ticks");
    c.Property<&DateTime::get_Kind>("Kind");
}

namespace System
{
namespace
{
// Ticks from 0001-01-01 to the Unix epoch 1970-01-01.
constexpr int64_t kUnixEpochTicks = 621355968000000000;
constexpr int64_t kTicksPerSecond = 10000000;

// Rounds toward negative infinity, where plain division rounds toward zero. One tick before 1970,
// -1 / 10000000 gives quotient 0 and remainder -1, so the result is -1, the second that contains
// the tick.
int64_t FloorDivide(int64_t value, int64_t divisor)
{
    int64_t quotient = value / divisor;
    return (value % divisor != 0 && (value < 0) != (divisor < 0)) ? quotient - 1 : quotient;
}

// Seconds east of UTC of the current time zone at the universal instant utcSeconds.
int64_t ZoneOffsetAtUniversal(time_t utcSeconds)
{
    tm local{};
    if (localtime_r(&utcSeconds, &local) == nullptr)
        return 0;
    return local.tm_gmtoff;
}

// Seconds east of UTC of the current time zone for a local wall-clock time, given as seconds
// since 1970 read as if they were universal; a time the zone cannot place gets no offset.
int64_t ZoneOffsetAtLocal(time_t wallSeconds)
{
    tm wall{};
    if (gmtime_r(&wallSeconds, &wall) == nullptr)
        return 0;
    // gmtime_r leaves tm_isdst at 0, which mktime would take as standard time; -1 lets it work out
    // daylight saving for that date.
    wall.tm_isdst = -1;
    time_t universal = mktime(&wall);
    if (universal == static_cast<time_t>(-1))
        return 0;
    // Two hours east, 10:00 on 1970-01-01 reads as 36000, mktime returns 28800 and the offset is
    // 7200.
    return static_cast<int64_t>(wallSeconds) - static_cast<int64_t>(universal);
}

DateTime MakeDateTime(int64_t ticks, DateTimeKind kind)
{
    if (ticks < 0)
        ticks = 0;
    if (ticks > DateTime::kMaxTicks)
        ticks = DateTime::kMaxTicks;
    return DateTime{ticks, kind};
}
}

void DateTime::_ctor(int64_t ticks, DateTimeKind kind)
{
    if (ticks < 0 || ticks > kMaxTicks)
        xelcor::RaiseCorlibException("System", "ArgumentOutOfRangeException",
                                     "Ticks must be between DateTime.MinValue.Ticks and DateTime.MaxValue.Ticks.\nParameter name: ticks");
    if (kind < DateTimeKind::Unspecified || kind > DateTimeKind::Local)
        xelcor::RaiseCorlibException("System", "ArgumentException", "Invalid DateTimeKind value.\nParameter name: kind");
    m_ticks = ticks;
    m_kind = kind;
}

DateTime DateTime::get_UtcNow()
{
    auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    int64_t ticks = std::chrono::duration_cast<std::chrono::nanoseconds>(sinceEpoch).count() / 100;
    return DateTime{kUnixEpochTicks + ticks, DateTimeKind::Utc};
}

DateTime DateTime::get_Now()
{
    DateTime utc = get_UtcNow();
    // The offset is looked up at the universal instant, which stays unambiguous when clocks go
    // back and a local hour repeats.
    time_t seconds = static_cast<time_t>(FloorDivide(utc.m_ticks - kUnixEpochTicks, kTicksPerSecond));
    return MakeDateTime(utc.m_ticks + ZoneOffsetAtUniversal(seconds) * kTicksPerSecond, DateTimeKind::Local);
}

DateTime DateTime::ToUniversalTime()
{
    if (m_kind == DateTimeKind::Utc)
        return *this;
    time_t wallSeconds = static_cast<time_t>(FloorDivide(m_ticks - kUnixEpochTicks, kTicksPerSecond));
    return MakeDateTime(m_ticks - ZoneOffsetAtLocal(wallSeconds) * kTicksPerSecond, DateTimeKind::Utc);
}

bool DateTime::Equals(Object* other)
{
    // The boxed value's fields follow the object header, and this read relies on m_ticks being the
    // first of them. The kind is not compared, so equal ticks of different kinds are equal.
    return other != nullptr && other->klass == Class() &&
           *reinterpret_cast<const int64_t*>(reinterpret_cast<const char*>(other) + xelcor::kObjectHeaderSize) == m_ticks;
}
}
