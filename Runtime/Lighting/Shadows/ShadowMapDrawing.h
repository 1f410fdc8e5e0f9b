#pragma once

#include <cstddef>
#include <cstdint>

#include "Runtime/CoreServices/Jobs/JobTypes.h"
#include "Runtime/GraphicsDevice/GfxDeviceAsyncCommand.h"

struct ShadowMapJobHeader;

// One part of one caster in the drawing order of a shadow map.
struct ShadowCasterSortEntry
{
    uint64_t key;
    int32_t caster;  // into the job's casters
    int64_t part;    // into the job's caster parts
};

// The packed order of a caster part: depth in bits 0-13 (the box centre's clip depth, clamped to
// [0, 1] with NaN as 1), the node's first zeroed word in 16-31, the material state hash in 32-62
// and two-sided shadows in bit 63, so that one-sided casters draw first.
uint64_t MakeShadowCasterSortKey(float depth, uint32_t nodeWord, int32_t materialStateHash, bool twoSided);

// Sorts by key with up to four sub-jobs; wait on `sorted` before reading (empty when the calling
// thread sorted everything).
void SortShadowCasterEntries(ShadowCasterSortEntry* entries, size_t count, JobWaitHandle& sorted);

// The rendering side of a shadow map: clears its faces or tiles, sets the light and bias values
// the caster passes read and draws each face or cascade. Handed to the device after the set-up.
void DrawShadowMap(GfxDeviceAsyncCommand::Arg* job);

// Draws the casters whose cascade mask has bit `index`, sorted so that equal states batch.
void RenderShadowCasters(ShadowMapJobHeader& job, int32_t index);
