#pragma once

#include <cstdint>
#include <vector>

// One loaded scene's block inside an array shared by all loaded scenes.
struct SceneDataRange
{
    int32_t sceneHandle = 0;
    int32_t first = 0;
    int32_t count = 0;
};

// How the indices behind a removed block move: entries at or after `first` move by `shift`.
// {-1, 0} when nothing behind the block moves.
struct SceneDataShift
{
    int32_t first = -1;
    int32_t shift = 0;
};

using SceneDataRanges = std::vector<SceneDataRange>;

// A count of 0 leaves the ranges as they are.
void SetSingleSceneRange(int32_t sceneHandle, int32_t count, SceneDataRanges& ranges);
void AppendSceneRange(int32_t sceneHandle, int32_t first, int32_t count, SceneDataRanges& ranges);
// The first range of the scene, or -1.
int FindSceneRangeIndex(const SceneDataRanges& ranges, int32_t sceneHandle);

// Moves a stored lightmap index behind a removed block. The reserved "no lightmap" values
// 65534 and 65535 never move, and a shifted index that would land on or beyond them becomes
// 65535, so an index never wraps into another scene's block.
uint16_t ShiftLightmapIndex(uint16_t index, const SceneDataShift& shift);
// The same for the offset a merged scene's indices receive.
uint16_t OffsetLightmapIndex(uint16_t index, int32_t offset);
