#include "Platform/Xelcor/ClassLibrary/System/DateTime.h"

#include <chrono>

#include "Platform/Xelcor/Runtime.h"

XELCOR_DEFINE_CLASS(System::DateTime, xelcor::kCorlibImageName, "System", "DateTime", System::ValueType)
{
    using System::DateTime;
    c.Flags(kTypeAttributePublic | kTypeAttributeSealed | kTypeAttributeSerializable);
    c.Field<&DateTime::m_ticks>("ticks", kFieldPrivate);
    c.Method<&DateTime::get_UtcNow>("get_UtcNow");
    c.Method<&DateTime::get_Now>("get_Now");
    c.Method<&DateTime::get_Ticks>("get_Ticks");
    c.Virtual<&DateTime::Equals>("Equals");
    c.Virtual<&DateTime::GetHashCode>("GetHashCode");
    c.Property("UtcNow", "get_UtcNow");
    c.Property("Now", "get_Now");
    c.Property("Ticks", "get_Ticks");
}

namespace System
{
namespace
{
// Ticks from 0001-01-01 to the Unix epoch 1970-01-01.
constexpr int64_t kUnixEpochTicks = 621355968000000000;
}

DateTime DateTime::get_UtcNow()
{
    auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    int64_t ticks = std::chrono::duration_cast<std::chrono::nanoseconds>(sinceEpoch).count() / 100;
    return DateTime{kUnixEpochTicks + ticks};
}

bool DateTime::Equals(Object* other)
{
    return other != nullptr && other->klass == Class() &&
           *reinterpret_cast<const int64_t*>(reinterpret_cast<const char*>(other) + xelcor::kObjectHeaderSize) == m_ticks;
}
}
