#pragma once

// How a canvas is drawn: over the screen after every camera, by one camera as if at a distance
// in front of it, or as an object in the world.

#include <cstdint>

#include "Platform/Xelcor/ClassBuilder.h"

namespace OrvexEngine
{
enum class RenderMode : int32_t
{
    ScreenSpaceOverlay = 0,
    ScreenSpaceCamera = 1,
    WorldSpace = 2,
};
}
XELCOR_MANAGED_ENUM(OrvexEngine::RenderMode);
