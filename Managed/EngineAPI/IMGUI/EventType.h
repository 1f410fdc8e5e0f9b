#pragma once

// The kinds of GUI input event scripts tell apart. The values are the engine's own event types;
// the ones scripts have no name for (other pointer and command types) still pass through.

#include <cstdint>

#include "Platform/Xelcor/ClassBuilder.h"

namespace OrvexEngine
{
enum class EventType : int32_t
{
    MouseDown = 0,
    MouseUp = 1,
    MouseMove = 2,
    MouseDrag = 3,
    KeyDown = 4,
    KeyUp = 5,
    Repaint = 7,
    Layout = 8,
    Ignore = 11,
    Used = 12,
    ValidateCommand = 13,
    ExecuteCommand = 14,
};
}
XELCOR_MANAGED_ENUM(OrvexEngine::EventType);
