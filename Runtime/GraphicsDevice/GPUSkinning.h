#pragma once

#include <cstdint>

// The bone matrices of one skinned renderer as a device keeps them between UpdateSkinPoseBuffer
// and the SkinOnGPU calls that read them. Each back end derives its own record; callers only
// hold the pointer and give it back to the device that made it.
class GPUSkinPoseBuffer
{
public:
    GPUSkinPoseBuffer() = default;
    virtual ~GPUSkinPoseBuffer() = default;
    GPUSkinPoseBuffer(const GPUSkinPoseBuffer&) = delete;
    GPUSkinPoseBuffer& operator=(const GPUSkinPoseBuffer&) = delete;
};

// The channels SkinOnGPU deforms, packed in this order in both the source and the output.
constexpr uint32_t kGPUSkinChannelPosition = 0x1;
constexpr uint32_t kGPUSkinChannelNormal = 0x2;
constexpr uint32_t kGPUSkinChannelTangent = 0x80;

// Bytes of one vertex's bone data for 4, 2 or 1 bones: weights then indices, or one index.
constexpr uint32_t GPUSkinBoneDataSize(int32_t bonesPerVertex)
{
    return bonesPerVertex == 4 ? 32u : bonesPerVertex == 2 ? 16u : bonesPerVertex == 1 ? 4u : 0u;
}
