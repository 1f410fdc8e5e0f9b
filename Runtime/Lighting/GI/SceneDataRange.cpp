/*
 * Keeps the list of scene blocks and moves lightmap indices when blocks shift or scenes merge.
 * Both index functions pass reserved values through untouched and leave the sum to MovedIndex.
 */
#include "Runtime/Lighting/GI/SceneDataRange.h"

#include <cstddef>

namespace
{
constexpr int64_t kFirstReservedLightmapIndex = 65534;
constexpr uint16_t kNoLightmap = 65535;

uint16_t MovedIndex(uint16_t index, int64_t delta)
{
    // The sum is made in 64 bits so that it can't wrap before the range check: 65530 + 10 gives
    // 65540 and so 65535, not 4.
    const int64_t moved = int64_t(index) + delta;
    if (moved >= kFirstReservedLightmapIndex || moved < 0)
        return kNoLightmap;
    return uint16_t(moved);
}
}  // namespace

void SetSingleSceneRange(int32_t sceneHandle, int32_t count, SceneDataRanges& ranges)
{
    if (count == 0)
        return;
    // Replaces the whole list, so ranges of other scenes are dropped.
    ranges.assign(1, SceneDataRange{sceneHandle, 0, count});
}

void AppendSceneRange(int32_t sceneHandle, int32_t first, int32_t count, SceneDataRanges& ranges)
{
    ranges.push_back(SceneDataRange{sceneHandle, first, count});
}

int FindSceneRangeIndex(const SceneDataRanges& ranges, int32_t sceneHandle)
{
    for (size_t i = 0; i < ranges.size(); ++i)
        if (ranges[i].sceneHandle == sceneHandle)
            return int(i);
    return -1;
}

// With a shift of {10, -4}, index 12 becomes 8 and index 9 stays.
uint16_t ShiftLightmapIndex(uint16_t index, const SceneDataShift& shift)
{
    if (index >= kFirstReservedLightmapIndex)
        return index;
    // Compared as unsigned, so a first index of -1 moves nothing.
    if (uint32_t(index) < uint32_t(shift.first))
        return index;
    return MovedIndex(index, shift.shift);
}

uint16_t OffsetLightmapIndex(uint16_t index, int32_t offset)
{
    if (index >= kFirstReservedLightmapIndex)
        return index;
    return MovedIndex(index, offset);
}
