#pragma once

#include <cstdint>

#include "Runtime/CameraRendering/CullResults.h"

// Gives every visible renderer its lights, most important first, as one flat array with
// offsets. The jobs' result is complete when `handle` is done; with no visible renderer or no
// active light nothing is scheduled and the lists stay empty.
void ScheduleObjectLightIndexJobs(int32_t renderingPath, dynamic_array<VisibleNode>& visibleNodes,
                                  const ActiveLights& activeLights, dynamic_array<LightIndexEntry>& lightEntries,
                                  dynamic_array<int32_t>& lightOffsets, JobWaitHandle& handle);

// Whether the renderer takes its lighting from probes: its usage asks for them, the scene has
// them, and it has neither a static nor a real-time lightmap.
bool RendererUsesLightProbes(const BaseRenderer& renderer, bool sceneHasTetrahedra, bool sceneHasProbes);
