#pragma once

// The result of every operation of the analytics client.

#include <cstdint>

#include "Platform/Xelcor/TypeTraits.h"

namespace OrvexEngine::Analytics
{
enum class AnalyticsResultCode : int32_t
{
    Success = 0,
    NotStarted = 1,
    Disabled = 2,
    TooManyParameters = 3,
    TooLong = 4,
    RateLimited = 5,
    InvalidArgument = 6,
    PlatformNotSupported = 7,
};
}  // namespace OrvexEngine::Analytics

XELCOR_MANAGED_ENUM(OrvexEngine::Analytics::AnalyticsResultCode);
