#pragma once

// System.DateTime: 100-nanosecond ticks since 0001-01-01 00:00, UTC on this platform.

#include "Platform/Xelcor/ClassLibrary/System/Object.h"

namespace System
{
struct DateTime
{
    int64_t m_ticks;

    XELCOR_MANAGED_CLASS();

    static DateTime get_UtcNow();
    static DateTime get_Now() { return get_UtcNow(); }
    int64_t get_Ticks() { return m_ticks; }
    bool Equals(Object* other);
    int32_t GetHashCode() { return static_cast<int32_t>(m_ticks) ^ static_cast<int32_t>(m_ticks >> 32); }
};
}
