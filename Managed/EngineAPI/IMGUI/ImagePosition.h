#pragma once

// Where a control's image sits beside its text in a GUI style.

#include <cstdint>

#include "Platform/Xelcor/ClassBuilder.h"

namespace OrvexEngine
{
enum class ImagePosition : int32_t
{
    ImageLeft = 0,
    ImageAbove = 1,
    ImageOnly = 2,
    TextOnly = 3,
};
}
XELCOR_MANAGED_ENUM(OrvexEngine::ImagePosition);
