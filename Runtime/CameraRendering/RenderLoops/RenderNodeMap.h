#pragma once

#include <cstdint>
#include <functional>
#include <unordered_map>

#include "Runtime/CoreServices/Memory/FixedLabelStlAllocator.h"

class BaseRenderer;

// Renderer to node index in a pass's queue, so that a renderer drawn for several material slots
// gets one node. Lives only while a pass is prepared.
struct RenderNodeMap
{
    std::unordered_map<const BaseRenderer*, int32_t, std::hash<const BaseRenderer*>, std::equal_to<const BaseRenderer*>,
                       FixedLabelStlAllocator<std::pair<const BaseRenderer* const, int32_t>, kMemTempAlloc>>
        nodes;
};
