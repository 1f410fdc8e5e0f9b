#pragma once

#include <cstdint>

#include "Platform/Xelcor/TypeTraits.h"

namespace OrvexEngine::UI
{
// The rebuild phases of a frame, in the order they run: three over the layout queue, two over
// the graphic queue.
enum class CanvasUpdate : int32_t
{
    PreLayout = 0,
    Layout = 1,
    PostLayout = 2,
    PreRender = 3,
    LatePreRender = 4,
};
}
XELCOR_MANAGED_ENUM(OrvexEngine::UI::CanvasUpdate);
