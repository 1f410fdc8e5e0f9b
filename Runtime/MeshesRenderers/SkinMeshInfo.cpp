/*
 * Deforms a mesh's vertices on the CPU from a record that a job can carry. AllocateSkinMeshInfo
 * puts the record, its matrices and its blend weights in one block; the caller fills in source and
 * output, and SkinMeshJob passes it to DeformSkinnedMesh and frees it if told to.
 * DeformSkinnedMesh waits for the matrix job, applies blend shapes into a temporary copy, then
 * skins by bones with a packed kernel where the layout allows and the strided routine otherwise.
 * The source vertices are only read, so other readers may share them.
 */
#include "Runtime/MeshesRenderers/SkinMeshInfo.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "Runtime/CoreServices/Jobs/GlobalJobScheduler.h"
#include "Runtime/CoreServices/Logging/LogAssert.h"
#include "Runtime/CoreServices/Math/Matrix4x4.h"
#include "Runtime/CoreServices/Math/SkinningKernels.h"
#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/MeshesRenderers/BlendShapeData.h"
#include "Runtime/MeshesRenderers/SharedMeshData.h"

namespace
{
constexpr size_t kSkinMeshInfoAlignment = 64;
constexpr float kBlendShapeWeightEpsilon = 0.0001f;

// Rounds the record's size up to a multiple of 16 so that the matrices after it start on a 16-byte
// boundary: a size of 200 would give 208.
size_t MatricesOffset() { return (sizeof(SkinMeshInfo) + 15) & ~size_t(15); }

size_t ReservedMatrixCount(int32_t boneCount, int32_t blendShapeCount)
{
    // A record with neither bones nor blend shapes gets one matrix, which DeformSkinnedMesh
    // applies to the positions. With blend shapes alone the count is 0 and boneMatrices stays
    // null.
    if (boneCount == 0 && blendShapeCount == 0)
        return 1;
    return size_t(boneCount);
}

float* VertexFloats(void* vertices, int32_t stride, uint32_t index, int32_t offset)
{
    // Both factors are widened before multiplying, so a large mesh cannot overflow 32 bits. The
    // result may be unaligned for float, so callers go through memcpy.
    return reinterpret_cast<float*>(static_cast<uint8_t*>(vertices) + size_t(index) * size_t(stride) + size_t(offset));
}

void AddScaled(float* target, const Vector3f& delta, float weight)
{
    // Unaligned vertex memory: read and write through copies.
    float v[3];
    std::memcpy(v, target, sizeof v);
    v[0] += delta.x * weight;
    v[1] += delta.y * weight;
    v[2] += delta.z * weight;
    std::memcpy(target, v, sizeof v);
}

void ApplyBlendShapeFrame(const SkinMeshInfo& info, const BlendShapeData& data, int32_t frameIndex, float weight,
                          void* destination)
{
    // Written as a negated comparison so that a NaN weight is rejected too.
    if (!(weight > kBlendShapeWeightEpsilon))
        return;
    weight = std::min(weight, 1.0f);
    if (frameIndex < 0 || size_t(frameIndex) >= data.shapes.size())
        return;
    const MeshBlendShape& frame = data.shapes[size_t(frameIndex)];
    // A stored frame may claim more deltas than the mesh holds: only its real ones are read.
    const size_t first = std::min<size_t>(frame.firstVertex, data.vertices.size());
    // Clamping the count against what is left after `first` avoids overflow in the sum. With 100
    // deltas stored, a frame starting at 90 and claiming 20 covers 90 to 99; one starting past 100
    // covers nothing.
    const size_t end = first + std::min<size_t>(frame.vertexCount, data.vertices.size() - first);
    const bool normals = info.hasNormals && frame.hasNormals;
    // Tangent deltas are applied only together with normal deltas. AddScaled touches three floats,
    // so a tangent's fourth component keeps its source value.
    const bool tangents = info.hasNormals && info.hasTangents && frame.hasNormals && frame.hasTangents;
    for (size_t i = first; i < end; ++i)
    {
        const BlendShapeVertex& delta = data.vertices[i];
        if (delta.index >= uint32_t(info.vertexCount))
            continue;
        AddScaled(VertexFloats(destination, info.inStride, delta.index, 0), delta.vertex, weight);
        if (normals)
            AddScaled(VertexFloats(destination, info.inStride, delta.index, info.normalOffset), delta.normal, weight);
        if (tangents)
            AddScaled(VertexFloats(destination, info.inStride, delta.index, info.tangentOffset), delta.tangent, weight);
    }
}

bool IsPackedLayout(const SkinMeshInfo& info, size_t& packedStride)
{
    // The packed kernels take no strides, so input and output must match exactly: 12 bytes for
    // positions, 24 with normals, 40 with four-float tangents as well. packedStride is meaningful
    // only when the result is true.
    if (info.inStride != info.outStride)
        return false;
    if (!info.hasNormals && !info.hasTangents)
        packedStride = 12;
    else if (info.hasNormals && !info.hasTangents && info.normalOffset == 12)
        packedStride = 24;
    else if (info.hasNormals && info.hasTangents && info.normalOffset == 12 && info.tangentOffset == 24)
        packedStride = 40;
    else
        return false;
    return size_t(info.inStride) == packedStride;
}

using PackedKernel = void (*)(const Matrix4x4f*, const void*, const void*, const void*, void*);
// Gives kernels with differently typed weights one common signature, so that they fit in a single
// table. The weights pointer must really hold Influence elements, as nothing checks the cast.
template <typename Influence, void (*Kernel)(const Matrix4x4f*, const void*, const void*, const Influence*, void*)>
void CallPacked(const Matrix4x4f* bones, const void* in, const void* end, const void* weights, void* out)
{
    Kernel(bones, in, end, static_cast<const Influence*>(weights), out);
}

// [bones per vertex 1, 2, 4][P, PN, PNT]
PackedKernel SelectPackedKernel(int32_t bonesPerVertex, size_t stride)
{
    static const PackedKernel kKernels[3][3] = {
        {CallPacked<int32_t, SkinVertices1BoneP>, CallPacked<int32_t, SkinVertices1BonePN>,
         CallPacked<int32_t, SkinVertices1BonePNT>},
        {CallPacked<BoneInfluence2, SkinVertices2BonesP>, CallPacked<BoneInfluence2, SkinVertices2BonesPN>,
         CallPacked<BoneInfluence2, SkinVertices2BonesPNT>},
        {CallPacked<BoneInfluence, SkinVertices4BonesP>, CallPacked<BoneInfluence, SkinVertices4BonesPN>,
         CallPacked<BoneInfluence, SkinVertices4BonesPNT>},
    };
    // An unsupported bone count yields null, and DeformSkinnedMesh then falls back to
    // SkinVertices. A stride other than 12 or 24 is taken as 40, which IsPackedLayout has ensured.
    const int row = bonesPerVertex == 1 ? 0 : bonesPerVertex == 2 ? 1 : bonesPerVertex == 4 ? 2 : -1;
    const int column = stride == 12 ? 0 : stride == 24 ? 1 : 2;
    return row < 0 ? nullptr : kKernels[row][column];
}
}  // namespace

static_assert(offsetof(SkinMeshInfo, geometryOutput) == 0, "geometry jobs pass the output's address");

SkinMeshInfo* AllocateSkinMeshInfo(int32_t boneCount, int32_t blendShapeCount)
{
    // Tested before the conversions to size_t, where a negative count would turn into an enormous
    // size.
    if (boneCount < 0 || blendShapeCount < 0)
    {
        ErrorString("Negative bone or blend-shape count for skinning");
        return nullptr;
    }
    const size_t matrices = ReservedMatrixCount(boneCount, blendShapeCount);
    const size_t weightsOffset = MatricesOffset() + matrices * sizeof(Matrix4x4f);
    const size_t size = weightsOffset + size_t(blendShapeCount) * sizeof(float);
    void* block = AllocateLabeledWithOptions(size, kSkinMeshInfoAlignment, kMemTempJobAlloc,
                                             kAllocateOptionReturnNullIfOutOfMemory, "", __LINE__);
    if (block == nullptr)
    {
        ErrorString("Out of memory for a skinning record");
        return nullptr;
    }
    std::memset(block, 0, sizeof(SkinMeshInfo));
    SkinMeshInfo* info = new (block) SkinMeshInfo();
    uint8_t* bytes = static_cast<uint8_t*>(block);
    info->boneCount = boneCount;
    info->blendShapeCount = blendShapeCount;
    if (matrices > 0)
    {
        info->boneMatrices = reinterpret_cast<Matrix4x4f*>(bytes + MatricesOffset());
        for (size_t i = 0; i < matrices; ++i)
            new (&info->boneMatrices[i]) Matrix4x4f();
        if (boneCount == 0)
            info->boneMatrices[0].SetIdentity();
    }
    if (blendShapeCount > 0)
    {
        info->blendShapeWeights = reinterpret_cast<float*>(bytes + weightsOffset);
        // Weights start at zero, so a shape the caller leaves unset has no effect.
        std::fill_n(info->blendShapeWeights, blendShapeCount, 0.0f);
    }
    // By default the record dies with its job. A caller that wants to read it after SkinMeshJob
    // has to clear this flag first.
    info->freeAfterJob = true;
    return info;
}

void FreeSkinMeshInfo(SkinMeshInfo* info)
{
    if (info == nullptr)
        return;
    // The matrix job writes into this same block, so it must finish before the memory goes.
    if (!info->matrixJobFence.IsEmpty())
        WaitForJobWaitHandle(info->matrixJobFence);
    if (info->sharedMeshData != nullptr)
        info->sharedMeshData->Release(kMemVertexData);
    FreeLabeled(info, kMemTempJobAlloc);
}

void SkinMeshJob(void* userData)
{
    SkinMeshInfo* info = static_cast<SkinMeshInfo*>(userData);
    // Memory mapped by the device takes precedence over the output set beforehand. If neither
    // exists, DeformSkinnedMesh returns without writing, and the record is still freed below.
    if (info->geometryOutput.vertices != nullptr)
        info->outVertices = info->geometryOutput.vertices;
    DeformSkinnedMesh(*info);
    if (info->freeAfterJob)
        FreeSkinMeshInfo(info);
}

void ApplyBlendShapes(const SkinMeshInfo& info, void* destination)
{
    // Copies whole records first, so attributes that no shape touches reach the destination, and
    // the deltas then add to the source values.
    std::memcpy(destination, info.inVertices, size_t(info.vertexCount) * size_t(info.inStride));
    if (info.blendShapes == nullptr || info.blendShapeWeights == nullptr)
        return;
    const BlendShapeData& data = *info.blendShapes;
    const size_t channels = std::min<size_t>(size_t(info.blendShapeCount), data.channels.size());
    for (size_t i = 0; i < channels; ++i)
    {
        const float weight = info.blendShapeWeights[i];
        if (!(weight > kBlendShapeWeightEpsilon))
            continue;
        const MeshBlendShapeChannel& channel = data.channels[i];
        const int32_t f = channel.frameIndex;
        const int32_t n = channel.frameCount;
        // A channel whose frames or full weights lie outside the data is not applied.
        if (f < 0 || n <= 0 || size_t(f) + size_t(n) > data.shapes.size() ||
            size_t(f) + size_t(n) > data.fullWeights.size())
            continue;
        const float* full = data.fullWeights.data() + f;
        // Below the first full weight the first frame fades in from the base shape: with full
        // weights 50 and 100, a weight of 25 applies frame 0 at 0.5. A single-frame channel comes
        // here at any weight, and ApplyBlendShapeFrame caps it at 1.
        if (weight < full[0] || n == 1)
        {
            ApplyBlendShapeFrame(info, data, f, weight / full[0], destination);
            continue;
        }
        int32_t j = 0;
        while (j < n - 1 && full[j + 1] < weight)
            ++j;
        if (j == n - 1)
        {
            // Past the last full weight: the last frame, in full.
            ApplyBlendShapeFrame(info, data, f + j, 1.0f, destination);
            continue;
        }
        // Blends the two frames around the weight: with full weights 50 and 100, a weight of 75
        // gives t = 0.5 and both frames at half strength. At exactly 100, t is 1 and the first
        // frame drops out as negligible.
        const float t = (weight - full[j]) / (full[j + 1] - full[j]);
        ApplyBlendShapeFrame(info, data, f + j, 1.0f - t, destination);
        ApplyBlendShapeFrame(info, data, f + j + 1, t, destination);
    }
}

void SkinVertices(SkinMeshInfo& info)
{
    SkinningStreams streams{};
    streams.in = info.inVertices;
    streams.inStride = size_t(info.inStride);
    streams.out = info.outVertices;
    streams.outStride = size_t(info.outStride);
    streams.vertexCount = size_t(info.vertexCount);
    streams.normalOffset = size_t(info.normalOffset);
    streams.tangentOffset = size_t(info.tangentOffset);
    streams.hasNormals = info.hasNormals;
    streams.hasTangents = info.hasTangents;
    SkinVerticesStrided(info.boneMatrices, info.boneWeights, info.bonesPerVertex, streams);
}

void DeformSkinnedMesh(SkinMeshInfo& info)
{
    // The bone matrices may still be in the making on another thread; nothing below may read them
    // before this wait.
    if (!info.matrixJobFence.IsEmpty())
        WaitForJobWaitHandle(info.matrixJobFence);
    if (info.outVertices == nullptr || info.inVertices == nullptr || info.vertexCount <= 0)
        return;
    const size_t bytes = size_t(info.vertexCount) * size_t(info.inStride);

    if (info.boneCount == 0 && info.blendShapeCount == 0)
    {
        // The bulk copy lays records out at inStride while the loop writes positions at outStride,
        // so the two must be equal on this path. Normals and tangents are copied without being
        // transformed.
        std::memcpy(info.outVertices, info.inVertices, bytes);
        if (info.boneMatrices != nullptr)
        {
            const Matrix4x4f& m = info.boneMatrices[0];
            for (int32_t v = 0; v < info.vertexCount; ++v)
            {
                const float* source = VertexFloats(const_cast<void*>(info.inVertices), info.inStride, uint32_t(v), 0);
                Vector3f p;
                std::memcpy(&p, source, sizeof p);
                const Vector3f moved = m.MultiplyVector3(p);
                std::memcpy(VertexFloats(info.outVertices, info.outStride, uint32_t(v), 0), &moved, sizeof moved);
            }
        }
        return;
    }

    void* blended = nullptr;
    const void* source = info.inVertices;
    if (info.blendShapeCount > 0)
    {
        blended = AllocateLabeledWithOptions(bytes, 16, kMemTempAlloc, kAllocateOptionReturnNullIfOutOfMemory, "",
                                             __LINE__);
        if (blended == nullptr)
        {
            ErrorString("Out of memory for blend-shape vertices");
            return;
        }
        ApplyBlendShapes(info, blended);
        if (info.boneCount == 0)
        {
            // Copied vertex by vertex because the strides may differ; the smaller one bounds each
            // copy, so neither record is overrun.
            for (int32_t v = 0; v < info.vertexCount; ++v)
                std::memcpy(VertexFloats(info.outVertices, info.outStride, uint32_t(v), 0),
                            VertexFloats(blended, info.inStride, uint32_t(v), 0),
                            size_t(std::min(info.inStride, info.outStride)));
            FreeLabeled(blended, kMemTempAlloc);
            return;
        }
        source = blended;
    }

    // Skinning works on a copy of the record, so the redirected source never gets into `info`,
    // which would otherwise keep a pointer to the temporary buffer freed below.
    SkinMeshInfo view = info;
    view.inVertices = source;
    size_t packedStride = 0;
    PackedKernel kernel = IsPackedLayout(view, packedStride) ? SelectPackedKernel(view.bonesPerVertex, packedStride)
                                                             : nullptr;
    if (view.boneWeights != nullptr && view.boneMatrices != nullptr)
    {
        if (kernel != nullptr)
            kernel(view.boneMatrices, source, static_cast<const uint8_t*>(source) + bytes, view.boneWeights,
                   view.outVertices);
        else
            SkinVertices(view);
    }
    FreeLabeled(blended, kMemTempAlloc);
}
