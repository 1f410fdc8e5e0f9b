#pragma once

#include <cstdint>

#include "Runtime/CoreServices/Jobs/JobTypes.h"
#include "Runtime/CoreServices/Math/AABB.h"
#include "Runtime/CoreServices/Utilities/dynamic_array.h"
#include "Runtime/GraphicsDevice/DrawBuffersTypes.h"

class IndexBuffer;
class ShaderPropertySheet;
class VertexBuffer;
class VertexDeclaration;

namespace UI
{
struct CanvasElement;

constexpr int32_t kUIVertexStride = 60;
constexpr uint32_t kUIVertexChannels = 0x9F;
// A draw range addresses its vertices with 16-bit indices.
constexpr int32_t kMaxUIDrawRangeVertices = 65535;

// One run of geometry with one material, or a nested canvas drawn in its place.
struct UIBatch
{
    bool nested;
    int32_t materialInstanceID;
    int32_t firstDrawRange;
    int32_t drawRangeCount;
};

// One draw call: its property sheet (one reference owned) and its range of the buffers.
struct UIDrawRange
{
    ShaderPropertySheet* properties;
    DrawBuffersRange range;
};

// What the main thread chooses for one generation.
struct UIBatchParameters
{
    bool screenSpace = true;
    float sortingBucket = 0.1f;
    int32_t minimumCell = 120;
};

// The batches, draw ranges and device buffers of one canvas, and the fences of the generation
// that last wrote them. Generation runs on the job workers and the device's geometry-job path;
// the main thread waits (WaitForGeometry) before it reads or changes anything here.
class CanvasBatchData
{
public:
    CanvasBatchData();
    ~CanvasBatchData();
    CanvasBatchData(const CanvasBatchData&) = delete;
    CanvasBatchData& operator=(const CanvasBatchData&) = delete;

    // The elements must stay unchanged until the generation is waited for.
    void ScheduleGeneration(int32_t elementCount, const CanvasElement* elements, int32_t vertexTotal,
                            int32_t indexTotal, const UIBatchParameters& parameters, float canvasAlpha);
    void WaitForGeometry();
    void EnsureBuffers(int32_t vertexCount, int32_t indexCount);
    void Release();

    const dynamic_array<UIBatch>& GetBatches() const { return m_Batches; }
    const dynamic_array<UIDrawRange>& GetDrawRanges() const { return m_DrawRanges; }
    int32_t GetUsedRangeCount() const { return m_UsedRanges; }
    const MinMaxAABB& GetBounds() const { return m_Bounds; }
    VertexBuffer* GetVertexBuffer() const { return m_VertexBuffer; }
    IndexBuffer* GetIndexBuffer() const { return m_IndexBuffer; }
    VertexDeclaration* GetVertexDeclaration() const { return m_VertexDeclaration; }
    int32_t GetVertexStride() const { return m_VertexStride; }

    // Written by the generation job only.
    dynamic_array<UIBatch>& WritableBatches() { return m_Batches; }
    dynamic_array<UIDrawRange>& WritableDrawRanges() { return m_DrawRanges; }
    int32_t& WritableUsedRangeCount() { return m_UsedRanges; }
    MinMaxAABB& WritableBounds() { return m_Bounds; }

private:
    void CreateVertexDeclaration();

    dynamic_array<UIBatch> m_Batches;
    dynamic_array<UIDrawRange> m_DrawRanges;
    int32_t m_UsedRanges = 0;
    MinMaxAABB m_Bounds;
    VertexBuffer* m_VertexBuffer = nullptr;
    IndexBuffer* m_IndexBuffer = nullptr;
    int32_t m_VertexStride = kUIVertexStride;
    VertexDeclaration* m_VertexDeclaration = nullptr;
    JobWaitHandle m_GenerationFence;
    uint32_t m_GeometryFence = 0;
};
}  // namespace UI
