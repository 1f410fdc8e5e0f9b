#pragma once

// The space an operation works in. Only the value 1 is the transform's own space; every other
// value counts as world space.

#include <cstdint>

#include "Platform/Xelcor/ClassBuilder.h"

namespace OrvexEngine
{
enum class Space : int32_t
{
    World = 0,
    Self = 1,
};
}
XELCOR_MANAGED_ENUM(OrvexEngine::Space);
