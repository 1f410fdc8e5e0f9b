#pragma once

// The modifier keys held during a GUI input event, as a bit set passed through unchanged.

#include <cstdint>

#include "Platform/Xelcor/ClassBuilder.h"

namespace OrvexEngine
{
enum class EventModifiers : int32_t
{
    None = 0,
    Shift = 1,
    Control = 2,
    Alt = 4,
    Command = 8,
    Numeric = 16,
    CapsLock = 32,
    FunctionKey = 64,
};
}
XELCOR_MANAGED_ENUM(OrvexEngine::EventModifiers);
