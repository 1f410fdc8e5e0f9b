#include <algorithm>

#include "Runtime/MeshesRenderers/Mesh.h"

bool Mesh::VerifyBoneIndices(int32_t boneCount)
{
    if (m_MaxBoneIndex == -2)
        return false;
    if (m_MaxBoneIndex >= 0)
        return m_MaxBoneIndex < boneCount;
    m_MaxBoneIndex = -2;
    int32_t largest = 0;
    for (const BoneInfluence& influence : m_SharedData->m_Skin)
        for (int32_t index : influence.boneIndex)
        {
            if (index < 0)
                return false;
            largest = std::max(largest, index);
        }
    m_MaxBoneIndex = largest;
    return m_MaxBoneIndex < boneCount;
}

const void* Mesh::GetBoneWeights(int32_t bonesPerVertex)
{
    const dynamic_array<BoneInfluence>& skin = m_SharedData->m_Skin;
    if (skin.empty())
        return nullptr;
    switch (bonesPerVertex)
    {
        case 4:
            return skin.data();
        case 2:
        {
            dynamic_array<BoneInfluence2>& two = m_SharedData->m_Skin2;
            if (two.empty())
            {
                two.resize(skin.size());
                for (size_t v = 0; v < skin.size(); ++v)
                {
                    const float c = 1.0f / (skin[v].weight[0] + skin[v].weight[1]);
                    two[v].weight[0] = skin[v].weight[0] * c;
                    two[v].weight[1] = skin[v].weight[1] * c;
                    two[v].boneIndex[0] = skin[v].boneIndex[0];
                    two[v].boneIndex[1] = skin[v].boneIndex[1];
                }
            }
            return two.data();
        }
        case 1:
        {
            dynamic_array<int32_t>& one = m_SharedData->m_Skin1;
            if (one.empty())
            {
                one.resize(skin.size());
                for (size_t v = 0; v < skin.size(); ++v)
                    one[v] = skin[v].boneIndex[0];
            }
            return one.data();
        }
        default:
            return nullptr;
    }
}

void Mesh::SetBindPoses(const Matrix4x4f* poses, uint32_t count)
{
    UnshareMeshData();
    m_SharedData->m_BindPose.clear();
    if (poses != nullptr)
        m_SharedData->m_BindPose.append(poses, poses + count);
    ClearSkinCache();
}

void Mesh::SetSkinWeights(const BoneInfluence* weights, uint32_t count)
{
    UnshareMeshData();
    m_SharedData->m_Skin.clear();
    if (weights != nullptr)
        m_SharedData->m_Skin.append(weights, weights + count);
    ClearSkinCache();
}

void Mesh::SetBoneNameHashes(const uint32_t* hashes, uint32_t count, uint32_t rootBoneNameHash)
{
    m_BoneNameHashes.clear();
    if (hashes != nullptr)
        m_BoneNameHashes.append(hashes, hashes + count);
    m_RootBoneNameHash = rootBoneNameHash;
}
