#pragma once

#include "Runtime/CoreServices/Math/AABB.h"
#include "Runtime/CoreServices/Utilities/dynamic_array.h"

class RenderLoopContext;
struct ActiveLight;
struct ActiveLights;
struct ShadowMapCacheEntry;
struct ShadowMapJobHeader;

// One light the deferred paths draw: its shadow job when it casts on visible receivers, or the
// map the camera's shadow cache already holds for it.
struct DeferredLightEntry
{
    const ActiveLight* light = nullptr;
    ShadowMapJobHeader* shadowJob = nullptr;
    ShadowMapCacheEntry* cached = nullptr;
};

// The visible lights other than the main light, in the active lights' order, and the main light,
// drawn last. Lives for one loop call.
struct DeferredLightList
{
    dynamic_array<DeferredLightEntry> entries{kMemTempAlloc};
    bool hasMainLight = false;
    DeferredLightEntry mainLight;
};

// Fills the list and prepares the shadow job of each light that has casters, no cached map and
// shadows on in the quality level, for the receivers within `receiverBounds`.
void BuildDeferredLightList(DeferredLightList& list, const ActiveLights& activeLights, RenderLoopContext& context,
                            const MinMaxAABB& receiverBounds);
// Whether the first active light is the main light, directional and shadow-casting: its
// screen-space shadow needs the leftovers' depth.
bool MainLightCastsDirectionalShadows(const ActiveLights& activeLights);
// Gives every shadow job back through the device (never directly: a drawing it queued may still
// read it) and empties the list.
void ReleaseDeferredLightList(DeferredLightList& list);
