#pragma once

#include <cstdint>

#include "Runtime/CoreServices/Utilities/dynamic_array.h"
#include "Runtime/MeshesRenderers/LODGroupManager.h"

class Renderer;

// The renderer side of one LOD group: its index among the manager's group records, the
// renderers (by instance ID) that each level lists, and the renderers that point at this group.
// A renderer's level mask has bit i set when level i lists it; culling compares that mask with
// the camera's active levels for the group.
//
// What a renderer calls: when it updates its scene node, GetRendererLODInfo gives the node's LOD
// group index and level mask (node LOD manager index := GetLODGroupManager()->GetManagerIndex());
// when it is destroyed while attached, RemoveRenderer.
class LODGroup
{
public:
    LODGroup() = default;
    LODGroup(const LODGroup&) = delete;
    LODGroup& operator=(const LODGroup&) = delete;

    uint32_t GetLODGroupIndex() const { return m_LODGroupIndex; }
    void SetLODGroupIndex(uint32_t index) { m_LODGroupIndex = index; }

    // Levels past 8 cannot be selected and are refused.
    bool SetLevelCount(int count);
    int GetLevelCount() const { return m_LevelCount; }
    // Replaces the renderer instance IDs the level lists.
    bool SetLevelRenderers(int level, const int32_t* instanceIDs, size_t count);

    // The group's index and the renderer's level mask (0 when no level lists it, which culling
    // reads as outside LOD).
    void GetRendererLODInfo(int32_t rendererInstanceID, uint16_t& outGroupIndex, int32_t& outLevelMask) const;

    // The renderers attached to this group; adding one twice keeps one entry.
    void AddRenderer(Renderer* renderer);
    // The last entry moves into the freed place; a renderer not in the list changes nothing.
    void RemoveRenderer(Renderer* renderer);
    const dynamic_array<Renderer*>& GetRenderers() const { return m_Renderers; }

private:
    uint32_t m_LODGroupIndex = 0;
    int m_LevelCount = 0;
    dynamic_array<int32_t> m_LevelRenderers[kMaximumLODLevels] = {
        dynamic_array<int32_t>(kMemRenderer), dynamic_array<int32_t>(kMemRenderer),
        dynamic_array<int32_t>(kMemRenderer), dynamic_array<int32_t>(kMemRenderer),
        dynamic_array<int32_t>(kMemRenderer), dynamic_array<int32_t>(kMemRenderer),
        dynamic_array<int32_t>(kMemRenderer), dynamic_array<int32_t>(kMemRenderer)};
    dynamic_array<Renderer*> m_Renderers{kMemRenderer};
};
