/*
 * Serves a mesh's bone weights with four, two or one bone per vertex, both as CPU arrays and as
 * device buffers, and checks bone indices against a skeleton. The four-bone array is the source;
 * the smaller variants, the largest bone index and the buffers are derived from it on first use
 * and then reused. For that reason the weight and bind pose setters first unshare the data and end
 * with ClearSkinCache.
 */
#include <algorithm>

#include "Runtime/GraphicsDevice/CurrentGfxDevice.h"
#include "Runtime/GraphicsDevice/GfxBuffer.h"
#include "Runtime/GraphicsDevice/GfxDevice.h"
#include "Runtime/MeshesRenderers/Mesh.h"

// GetSkinBuffer sizes its upload with GPUSkinBoneDataSize but passes pointers to these types, so a
// difference in size would shift every vertex after the first.
static_assert(sizeof(BoneInfluence) == GPUSkinBoneDataSize(4) && sizeof(BoneInfluence2) == GPUSkinBoneDataSize(2) &&
                  sizeof(int32_t) == GPUSkinBoneDataSize(1),
              "the device reads the weight variants as they lie in memory");

namespace
{
// The slot of a bone-data variant in the mesh's skin buffers, or -1.
int32_t SkinBufferSlot(int32_t bonesPerVertex)
{
    return bonesPerVertex == 4 ? 0 : bonesPerVertex == 2 ? 1 : bonesPerVertex == 1 ? 2 : -1;
}
}  // namespace

// Scans the weights once and keeps the largest index, which can then be tested against any bone
// count: a largest index of 5 fails for 5 bones and passes for 6. The value -2 means a negative
// index was found, and later calls fail at once.
bool Mesh::VerifyBoneIndices(int32_t boneCount)
{
    if (m_MaxBoneIndex == -2)
        return false;
    if (m_MaxBoneIndex >= 0)
        return m_MaxBoneIndex < boneCount;
    // Set before the scan so that the early return on a negative index leaves the failure
    // recorded.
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

// The returned pointer belongs to the shared data and is null without weights or for a bone count
// other than 4, 2 or 1. The smaller variants keep the first slots of each record, so they rely on
// the strongest bones being stored first.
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
                    // Scales the two kept weights to add up to 1 again: 0.5 and 0.3 give a factor
                    // of 1.25 and become 0.625 and 0.375.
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

// Unsharing comes first so that other holders of the shared data keep their poses. Null poses
// leave the list empty.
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

// The hashes are members of the mesh itself, not of the shared data, so nothing has to be unshared
// here.
void Mesh::SetBoneNameHashes(const uint32_t* hashes, uint32_t count, uint32_t rootBoneNameHash)
{
    m_BoneNameHashes.clear();
    if (hashes != nullptr)
        m_BoneNameHashes.append(hashes, hashes + count);
    m_RootBoneNameHash = rootBoneNameHash;
}

VertexBuffer* Mesh::GetSkinBuffer(int32_t bonesPerVertex)
{
    const int32_t slot = SkinBufferSlot(bonesPerVertex);
    // The upload below reads one record per vertex, so fewer weights than vertices would make it
    // read past the end of the array.
    if (slot < 0 || m_SharedData == nullptr || m_SharedData->m_Skin.size() < GetVertexCount())
        return nullptr;
    const void* weights = GetBoneWeights(bonesPerVertex);
    if (weights == nullptr)
        return nullptr;
    // Preparing the draw buffers may upload, and an upload destroys the skin buffers: first.
    PreparedMeshBuffers buffers;
    if (!GetMeshBuffers(buffers, GetChannelMask(), nullptr, 0) || buffers.indexBuffer == nullptr)
        return nullptr;
    if (m_SkinBuffers[slot] != nullptr)
        return m_SkinBuffers[slot];
    GfxDevice* device = GetGfxDevice();
    if (device == nullptr)
        return nullptr;
    VertexBuffer* buffer = device->CreateVertexBuffer();
    if (buffer == nullptr)
        return nullptr;
    // Copied: the derived variants may be rebuilt while the device still reads the old bytes.
    device->UpdateBuffer(buffer, 0, 0, GPUSkinBoneDataSize(bonesPerVertex) * GetVertexCount(), weights, 0);
    m_SkinBuffers[slot] = buffer;
    return buffer;
}

// The pointers are cleared even without a device, so GetSkinBuffer creates new buffers next time
// instead of returning old ones.
void Mesh::ReleaseSkinBuffers()
{
    GfxDevice* device = GetGfxDevice();
    for (VertexBuffer*& buffer : m_SkinBuffers)
    {
        if (buffer != nullptr && device != nullptr)
            device->DeleteBuffer(buffer);
        buffer = nullptr;
    }
}
