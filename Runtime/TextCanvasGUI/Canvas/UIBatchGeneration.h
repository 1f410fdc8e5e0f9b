#pragma once

#include <cstdint>

#include "Runtime/CoreServices/Jobs/JobTypes.h"
#include "Runtime/TextCanvasGUI/Canvas/CanvasBatchData.h"

class GfxDevice;

namespace UI
{
struct CanvasElement;
struct UIBatchGeneration;

// One generation's job data in temporary job memory, or null when none could be had.
UIBatchGeneration* CreateUIBatchGeneration(CanvasBatchData& batchData, const CanvasElement* elements,
                                           int32_t elementCount, int32_t vertexTotal, int32_t indexTotal,
                                           const UIBatchParameters& parameters, float canvasAlpha);
// Schedules preparation, combining, sorting and batch generation on the job workers and the
// geometry job on the device; the generation frees itself at the end. Returns the device's
// geometry fence (0 without a device) and sets the generation fence.
uint32_t StartUIBatchGeneration(UIBatchGeneration& generation, GfxDevice* device, JobWaitHandle& generationFence);
}  // namespace UI
