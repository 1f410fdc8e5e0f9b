#pragma once

// OrvexEngine.HideFlags: the flag set an engine object keeps in six bits; the engine reads the
// value and managed code only hands it through.

#include <cstdint>

#include "Platform/Xelcor/ClassBuilder.h"

namespace OrvexEngine
{
enum class HideFlags : int32_t
{
    None = 0,
};
}
XELCOR_MANAGED_ENUM(OrvexEngine::HideFlags);
