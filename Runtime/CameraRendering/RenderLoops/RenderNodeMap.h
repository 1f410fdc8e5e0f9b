#pragma once

#include <cstdint>
#include <functional>
#include <unordered_map>

#include "Runtime/CoreServices/Memory/FixedLabelStlAllocator.h"

class BaseRenderer;
class RenderNodeQueue;
struct VisibleNode;

// Renderer to node index in a pass's queue, so that a renderer drawn for several material slots
// gets one node. Lives only while a pass is prepared.
struct RenderNodeMap
{
    std::unordered_map<const BaseRenderer*, int32_t, std::hash<const BaseRenderer*>, std::equal_to<const BaseRenderer*>,
                       FixedLabelStlAllocator<std::pair<const BaseRenderer* const, int32_t>, kMemTempAlloc>>
        nodes;
};

// The queue node of the visible node's renderer, appended (with the tag's material values and
// the visible node's world matrix and transform type) when the renderer has none yet; -1 when
// the renderer appends nothing.
int32_t FindOrAddPassRenderNode(RenderNodeQueue& queue, RenderNodeMap& map, const VisibleNode& node, int32_t tagID);
