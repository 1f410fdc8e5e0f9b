#pragma once

#include <cstdint>

#include "Runtime/CoreServices/Jobs/JobTypes.h"
#include "Runtime/GraphicsDevice/GeometryJob.h"

struct Matrix4x4f;
struct BlendShapeData;
class SharedMeshData;
class VertexBuffer;

// One renderer's skinning work for one frame: what to deform, by which bones and blend-shape
// weights, and where to write. One block of kMemTempJobAlloc holds the record, its bone matrices
// and its blend-shape weights, so the job that reads it can free it in one call.
struct SkinMeshInfo
{
    // First, so that a geometry job handed &geometryOutput finds the record at the same address.
    // When the device maps memory for the job, its vertices replace outVertices as the job starts.
    GeometryJobOutput geometryOutput;
    int32_t boneCount;
    int32_t blendShapeCount;
    int32_t vertexCount;
    // 1, 2 or 4; the weights are int32 indices, BoneInfluence2 or BoneInfluence accordingly.
    int32_t bonesPerVertex;
    const void* boneWeights;
    Matrix4x4f* boneMatrices;
    float* blendShapeWeights;
    const BlendShapeData* blendShapes;

    // Stream 0: position at offset 0, normal and tangent at their offsets in both buffers.
    const void* inVertices;
    int32_t inStride;
    void* outVertices;
    int32_t outStride;
    int32_t normalOffset;
    int32_t tangentOffset;
    bool hasNormals;
    bool hasTangents;

    bool skinOnDevice;
    bool freeAfterJob;
    // The job that computes boneMatrices, when they are not ready yet.
    JobWaitHandle matrixJobFence;
    VertexBuffer* deviceSkinBuffer;
    // Held while a job reads the mesh's vertices; released under kMemVertexData.
    SharedMeshData* sharedMeshData;
};

// The record zeroed, then max(boneCount, 1 when both counts are 0) matrices and blendShapeCount
// weights; the one reserved matrix of a record without bones and blend shapes is the identity.
// Null (logged) when the block cannot be had or a count is negative.
SkinMeshInfo* AllocateSkinMeshInfo(int32_t boneCount, int32_t blendShapeCount);
// Waits for the matrix job, releases the mesh data reference, frees the block; null is ignored.
void FreeSkinMeshInfo(SkinMeshInfo* info);
// The job body (userData is the SkinMeshInfo, or its geometryOutput): deform, then free the record when it says so.
void SkinMeshJob(void* userData);
void DeformSkinnedMesh(SkinMeshInfo& info);
// The generic skinning of every vertex, for any stride.
void SkinVertices(SkinMeshInfo& info);
// Writes the source vertices with the blend-shape weights applied to `destination` (vertexCount
// records of inStride bytes). Weights past a channel's last full weight apply its last frame in
// full; deltas naming vertices outside the mesh are skipped.
void ApplyBlendShapes(const SkinMeshInfo& info, void* destination);
