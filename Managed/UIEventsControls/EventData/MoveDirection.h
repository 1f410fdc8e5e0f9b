#pragma once

#include <cstdint>

#include "Platform/Xelcor/TypeTraits.h"

namespace OrvexEngine::EventSystems
{
// The direction of a navigation move.
enum class MoveDirection : int32_t
{
    Left = 0,
    Up = 1,
    Right = 2,
    Down = 3,
    None = 4,
};
}
XELCOR_MANAGED_ENUM(OrvexEngine::EventSystems::MoveDirection);
