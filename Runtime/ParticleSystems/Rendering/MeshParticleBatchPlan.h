#pragma once

#include <cstdint>

#include "Runtime/GraphicsDevice/VertexChannelLayout.h"

class MeshVertexFormat;
class ParticleSystemParticles;
class ParticleSystemRenderer;
class SharedMeshData;

// Each batch of mesh particles is drawn with 16-bit indices, so a batch closes before its
// vertices would reach this count.
constexpr int32_t kMeshParticleBatchVertexLimit = 0x8000;
constexpr int kMaxMeshParticleBatches = 8;
constexpr int kMaxParticleMeshes = 4;
constexpr int kMaxParticleMeshTexCoords = 4;

constexpr int32_t kMeshNormalTangentNone = 0;
constexpr int32_t kMeshNormalTangentNormals = 2;
constexpr int32_t kMeshNormalTangentBoth = 130;

// One particle mesh as a geometry job reads it: the shared vertex data it holds a reference on
// and its own copy of the triangle list, whose corners all lie inside that vertex data.
struct MeshParticleMeshRecord
{
    uint8_t texCoordDimensions[kMaxParticleMeshTexCoords] = {};
    int32_t vertexCount = 0;
    int32_t indexCount = 0;
    uint16_t* indices = nullptr;
    SharedMeshData* data = nullptr;
};

// Where the copies of a mesh-mode renderer's meshes go: the output vertex layout and the batch
// ends, counted from the renderer's first vertex and index. Built on the main thread; the
// geometry job writes by it and the draw reads its offsets.
struct MeshParticleBatchPlan
{
    uint16_t meshCount = 0;
    uint16_t vertexStride = 0;
    uint16_t texCoordChannelCount = 0;
    uint16_t batchCount = 0;
    int32_t largestVertexCount = 0;
    int32_t normalTangentMask = kMeshNormalTangentNone;
    uint32_t channelMask = 0;
    MeshVertexFormat* vertexFormat = nullptr;
    VertexChannelLayout layout = {};
    int32_t batchParticleEnd[kMaxMeshParticleBatches] = {};
    int32_t batchVertexEnd[kMaxMeshParticleBatches] = {};
    int32_t batchIndexEnd[kMaxMeshParticleBatches] = {};
    MeshParticleMeshRecord meshes[kMaxParticleMeshes];

    int32_t TotalVertices() const { return batchCount > 0 ? batchVertexEnd[batchCount - 1] : 0; }
    int32_t TotalIndices() const { return batchCount > 0 ? batchIndexEnd[batchCount - 1] : 0; }
    int32_t BatchVertexStart(int batch) const { return batch > 0 ? batchVertexEnd[batch - 1] : 0; }
    int32_t BatchIndexStart(int batch) const { return batch > 0 ? batchIndexEnd[batch - 1] : 0; }
};

// The mesh a particle of this seed is drawn with among `meshCount` meshes; -1 when its choice
// value falls in no range. Depends on the seed only, so a particle keeps its mesh for life.
float MeshChoiceValue(uint32_t randomSeed);
int ChooseParticleMesh(uint32_t randomSeed, int meshCount);

// Main thread: the plan of the renderer's cached meshes over the particles in storage order.
// Takes a reference on each planned mesh's vertex data and copies its triangles; both go with
// ReleaseMeshParticleBatchPlan. Mesh count 0 when the first cached mesh has no usable vertices.
void BuildMeshParticleBatchPlan(const ParticleSystemRenderer& renderer, MeshParticleBatchPlan& plan,
                                const ParticleSystemParticles& particles);
// Drops the vertex data references and the triangle copies; the plan keeps its offsets.
void ReleaseMeshParticleBatchPlan(MeshParticleBatchPlan& plan);
// The offsets and layout without the mesh records, for the renderer to draw by after the job.
MeshParticleBatchPlan CopyMeshParticlePlanForDrawing(const MeshParticleBatchPlan& plan);
