#pragma once

// System.DateTime: 100-nanosecond ticks since 0001-01-01 00:00 and a kind saying whether they
// count universal time, local time of the current time zone, or unspecified time (treated as
// local when converted).

#include "Platform/Xelcor/ClassLibrary/System/Object.h"

namespace System
{
enum class DateTimeKind : int32_t
{
    Unspecified = 0,
    Utc = 1,
    Local = 2,
};
}
XELCOR_MANAGED_ENUM(System::DateTimeKind);

namespace System
{
struct DateTime
{
    int64_t m_ticks;
    DateTimeKind m_kind;

    XELCOR_MANAGED_CLASS();

    static constexpr int64_t kMaxTicks = 3155378975999999999;  // 9999-12-31 23:59:59.9999999

    // ArgumentOutOfRangeException for ticks outside 0..kMaxTicks or an unknown kind.
    void _ctor(int64_t ticks, DateTimeKind kind);
    static DateTime get_UtcNow();
    static DateTime get_Now();
    int64_t get_Ticks() { return m_ticks; }
    DateTimeKind get_Kind() { return m_kind; }
    // Local and unspecified times go through the current time zone.
    DateTime ToUniversalTime();
    bool Equals(Object* other);
    int32_t GetHashCode() { return static_cast<int32_t>(m_ticks) ^ static_cast<int32_t>(m_ticks >> 32); }
};
}
