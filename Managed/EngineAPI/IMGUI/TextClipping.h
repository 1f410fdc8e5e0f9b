#pragma once

// Whether text running past its rectangle is drawn or cut in a GUI style.

#include <cstdint>

#include "Platform/Xelcor/ClassBuilder.h"

namespace OrvexEngine
{
enum class TextClipping : int32_t
{
    Overflow = 0,
    Clip = 1,
};
}
XELCOR_MANAGED_ENUM(OrvexEngine::TextClipping);
