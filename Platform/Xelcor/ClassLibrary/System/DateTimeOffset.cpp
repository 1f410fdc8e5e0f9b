/*
 * Stores an instant as universal time beside the offset it was given with, so reading the
 * universal time needs no arithmetic and changing the offset leaves the instant alone.
 */
#include "Platform/Xelcor/ClassLibrary/System/DateTimeOffset.h"

#include "Platform/Xelcor/Runtime.h"
#include "Platform/Xelcor/SemanticChecks.h"

XELCOR_DEFINE_CLASS(System::DateTimeOffset, xelcor::kCorlibImageName, "System", "DateTimeOffset", System::ValueType)
{
    using System::DateTimeOffset;
    c.Flags(kTypeAttributePublic | kTypeAttributeSealed | kTypeAttributeSerializable);
    c.Field<&DateTimeOffset::m_dateTime>("m_dateTime", kFieldPrivate);
    c.Field<&DateTimeOffset::m_offsetMinutes>("m_offsetMinutes", kFieldPrivate);
    c.Constructor<&DateTimeOffset::_ctor>();
    c.Method<&DateTimeOffset::ToUniversalTime>("ToUniversalTime");
    c.Property<&DateTimeOffset::get_UtcDateTime>("UtcDateTime");
    c.Property<&DateTimeOffset::get_UtcTicks>("UtcTicks");
}

namespace System
{
namespace
{
constexpr int64_t kTicksPerMinute = 600000000;
constexpr int32_t kMaxOffsetMinutes = 14 * 60;
}

void DateTimeOffset::_ctor(DateTime localTime, int32_t offsetMinutes)
{
    if (offsetMinutes < -kMaxOffsetMinutes || offsetMinutes > kMaxOffsetMinutes)
        xelcor::RaiseCorlibException("System", "ArgumentOutOfRangeException", "Offset must be within plus or minus 14 hours.");
    // 12:00 at an offset of 120 minutes loses 72000000000 ticks and is stored as 10:00. DateTime's
    // own check then refuses a result outside its range. The kind of localTime plays no part.
    m_dateTime._ctor(localTime.m_ticks - offsetMinutes * kTicksPerMinute, DateTimeKind::Utc);
    // The check above keeps the value within 840 either way, so the narrowing loses nothing.
    m_offsetMinutes = static_cast<int16_t>(offsetMinutes);
}

DateTimeOffset DateTimeOffset::ToUniversalTime()
{
    DateTimeOffset universal = *this;
    universal.m_offsetMinutes = 0;
    return universal;
}
}
