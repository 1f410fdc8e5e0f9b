#include "Runtime/AnimationStateMachines/Controller/StateConstant.h"

#include <algorithm>

namespace kinetra
{
namespace animation
{
void StateConstant::RemapClipIDs(const BlobArray<LeafInfoConstant>& leafInfo)
{
    // A stored leaf-info count that differs from the state's motion-set count: the state keeps
    // its own count and only the entries present in both are used.
    const uint32_t motionSets = std::min(leafInfo.count, m_BlendTreeConstantIndexArray.count);
    for (uint32_t tree = 0; tree < m_BlendTreeConstantArray.count; ++tree)
    {
        BlendTreeConstant* blendTree = m_BlendTreeConstantArray[tree].Get();
        if (blendTree == nullptr)
            continue;
        for (uint32_t node = 0; node < blendTree->m_NodeArray.count; ++node)
        {
            BlendTreeNodeConstant* nodeConstant = blendTree->m_NodeArray[node].Get();
            if (nodeConstant == nullptr)
                continue;
            const uint32_t storedID = nodeConstant->m_ClipID;
            for (uint32_t k = 0; k < motionSets; ++k)
            {
                const LeafInfoConstant& info = leafInfo[k];
                for (uint32_t l = 0; l < info.m_IDArray.count; ++l)
                {
                    if (info.m_IDArray[l] == storedID)
                        nodeConstant->m_ClipID = info.m_IndexOffset + l;
                }
            }
        }
    }
}
}  // namespace animation
}  // namespace kinetra
