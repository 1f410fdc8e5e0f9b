#pragma once

// OrvexEngine.LogType: the severity of a message from managed code. Lower is more severe, except
// that Exception comes last.

#include <cstdint>

#include "Platform/Xelcor/ClassBuilder.h"

namespace OrvexEngine
{
enum class LogType : int32_t
{
    Error = 0,
    Assert = 1,
    Warning = 2,
    Log = 3,
    Exception = 4,
};
}
XELCOR_MANAGED_ENUM(OrvexEngine::LogType);
