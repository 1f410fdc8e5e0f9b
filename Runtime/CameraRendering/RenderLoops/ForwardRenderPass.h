#pragma once

#include <cstddef>
#include <cstdint>

#include "Runtime/CoreServices/Jobs/JobTypes.h"
#include "Runtime/CoreServices/Utilities/dynamic_array.h"

struct RenderObjectData;
namespace Tessarine
{
class Pass;
class SubShader;
}

// Flags of a RenderPassData.
constexpr uint32_t kRenderPassIndexMask = 0xFFu;
constexpr uint32_t kRenderPassLightModeShift = 8;
constexpr uint32_t kRenderPassLightModeMask = 0xFFu << kRenderPassLightModeShift;
constexpr uint32_t kRenderPassFirstOfObject = 1u << 24;
constexpr uint32_t kRenderPassObjectHasSeveral = 1u << 25;

// Options a pass may require (its "REQUIREOPTIONS" tag): bit 0 soft vegetation.
constexpr uint32_t kForwardPassOptionSoftVegetation = 1;

// One accepted pass of one object of a forward call.
struct RenderPassData
{
    Tessarine::Pass* pass = nullptr;
    int32_t objectIndex = 0;
    uint32_t flags = 0;

    int32_t GetPassIndex() const { return int32_t(flags & kRenderPassIndexMask); }
    int32_t GetLightMode() const { return int32_t((flags & kRenderPassLightModeMask) >> kRenderPassLightModeShift); }
};

// Whether the forward loop draws a pass of this light mode for the object.
bool IsForwardPassAccepted(uint32_t availableOptions, uint32_t requiredOptions, int32_t lightMode, bool lightmapped,
                           bool rgbmLightmapPasses, bool vertexLitMode, bool hasAdditiveLights);

// What decides which passes of a sub-shader one object draws.
struct ForwardPassFilter
{
    uint32_t availableOptions = 0;
    bool lightmapped = false;
    bool rgbmLightmapPasses = false;
    bool vertexLitMode = false;
    bool hasAdditiveLights = false;
};

// Appends a RenderPassData for every accepted pass of the sub-shader, in pass order: the first
// marked as its object's first, all marked as several when two or more are accepted.
void AppendAcceptedPasses(const Tessarine::SubShader& subShader, int32_t objectIndex, const ForwardPassFilter& filter,
                          dynamic_array<RenderPassData>& passes);

// The orders in which a forward call draws its passes. Both are strict weak orders over any
// float input: distances compare by a total order with NaN after every number.
struct OpaqueRenderPassLess
{
    const RenderObjectData* objects;
    bool distanceBuckets;
    bool operator()(const RenderPassData& a, const RenderPassData& b) const;
};
struct TransparentRenderPassLess
{
    const RenderObjectData* objects;
    bool operator()(const RenderPassData& a, const RenderPassData& b) const;
};

// Start the sort of the passes; the drawing waits on `sortDone` before it reads them.
void SortOpaqueRenderPasses(dynamic_array<RenderPassData>& passes, const RenderObjectData* objects,
                            JobWaitHandle& sortDone, bool distanceBuckets);
void SortTransparentRenderPasses(dynamic_array<RenderPassData>& passes, const RenderObjectData* objects,
                                 JobWaitHandle& sortDone);
