/*
 * Keeps one list of renderer instance IDs per level and answers which levels a renderer belongs
 * to. SetLevelCount comes first: SetLevelRenderers refuses a level at or above the current count,
 * and the mask lookup stops there too.
 */
#include "Runtime/MeshesRenderers/LODGroup.h"

#include <algorithm>

#include "Runtime/CoreServices/Logging/LogAssert.h"

bool LODGroup::SetLevelCount(int count)
{
    if (count < 0 || count > kMaximumLODLevels)
    {
        ErrorString("A LOD group holds at most 8 levels");
        return false;
    }
    // Dropped levels are emptied so that raising the count later does not bring their old lists
    // back. Going from 4 to 2 clears levels 2 and 3; growing skips the loop.
    for (int level = count; level < m_LevelCount; ++level)
        m_LevelRenderers[level].clear();
    m_LevelCount = count;
    return true;
}

bool LODGroup::SetLevelRenderers(int level, const int32_t* instanceIDs, size_t count)
{
    if (level < 0 || level >= m_LevelCount)
    {
        ErrorString("LOD level index out of range");
        return false;
    }
    dynamic_array<int32_t>& list = m_LevelRenderers[level];
    list.clear();
    list.append(instanceIDs, instanceIDs + count);
    return list.size() == count;
}

void LODGroup::GetRendererLODInfo(int32_t rendererInstanceID, uint16_t& outGroupIndex, int32_t& outLevelMask) const
{
    int32_t mask = 0;
    for (int level = 0; level < m_LevelCount; ++level)
    {
        const dynamic_array<int32_t>& list = m_LevelRenderers[level];
        // A renderer may be listed in several levels: one found in levels 0 and 2 gets 1 | 4 = 5.
        if (std::find(list.begin(), list.end(), rendererInstanceID) != list.end())
            mask |= 1 << level;
    }
    outLevelMask = mask;
    outGroupIndex = static_cast<uint16_t>(m_LODGroupIndex);
}

void LODGroup::AddRenderer(Renderer* renderer)
{
    if (std::find(m_Renderers.begin(), m_Renderers.end(), renderer) == m_Renderers.end())
        m_Renderers.push_back(renderer);
}

void LODGroup::RemoveRenderer(Renderer* renderer)
{
    Renderer** found = std::find(m_Renderers.begin(), m_Renderers.end(), renderer);
    if (found == m_Renderers.end())
        return;
    *found = m_Renderers.back();
    m_Renderers.pop_back();
}
