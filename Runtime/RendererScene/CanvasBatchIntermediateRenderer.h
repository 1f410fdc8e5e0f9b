#pragma once

#include <cstdint>

#include "Runtime/RendererScene/IntermediateRenderer.h"
#include "Runtime/GraphicsDevice/DrawBuffersTypes.h"

class IndexBuffer;
class VertexDeclaration;

// The geometry of one canvas batch as the canvas hands it over; only stored and replayed.
struct CanvasBatchGeometry
{
    VertexDeclaration* declaration = nullptr;  // the vertex stream description
    VertexStreamSource vertexStream = {};
    IndexBuffer* indexBuffer = nullptr;
    uint32_t indexStart = 0;
    uint32_t indexCount = 0;
    uint32_t channelMask = 0;
};

// A sub-range of the batch (16 bytes given by the canvas).
struct CanvasDrawRange
{
    uint32_t firstByte;
    uint32_t indexCount;
    int32_t baseVertex;
    uint32_t vertexCount;
};

// One draw of a batch: its range, two further values of the canvas and an optional property
// sheet handed to the device before the draw.
struct CanvasDrawCall
{
    CanvasDrawRange range;
    uint64_t canvasValues[2];
    const ShaderPropertySheet* properties;
};

// One batch of the native UI canvas for one frame; comes from a fixed-size block pool.
class CanvasBatchIntermediateRenderer : public IntermediateRenderer
{
public:
    CanvasBatchIntermediateRenderer();
    ~CanvasBatchIntermediateRenderer() override;

    void Render(int32_t subsetIndex, const VertexInputBindings& bindings) override;
    uint16_t GetDrawRecordSortValue() const override { return uint16_t(m_SortValue); }
    void ClearDrawData() override;
    void Destroy() override;

    void AddDrawCall(const CanvasDrawRange& range, uint64_t firstValue, uint64_t secondValue,
                     const ShaderPropertySheet* properties);
    void SetGeometry(const CanvasBatchGeometry& geometry) { m_Geometry = geometry; }
    const CanvasBatchGeometry& GetGeometry() const { return m_Geometry; }
    size_t GetDrawCallCount() const { return m_DrawCalls.size(); }
    int32_t GetSortValue() const { return m_SortValue; }
    void SetSortValue(int32_t value) { m_SortValue = value; }
    // The canvas's sorting layer and order, in the form of every renderer's sorting key.
    void SetSortingKey(uint32_t key) { m_SortingKey = key; }

private:
    int32_t m_SortValue;
    CanvasBatchGeometry m_Geometry;
    dynamic_array<CanvasDrawCall> m_DrawCalls;
};

// Makes a batch renderer: appended to the canvas's owner list when one is given, initialised,
// and added to the camera's intermediate list when one is given, else to the global list of the
// RendererScene. Null when the pool is exhausted.
CanvasBatchIntermediateRenderer* CreateCanvasBatchRenderer(IntermediateRendererOwnerList* canvasList,
                                                           const CanvasBatchGeometry& geometry,
                                                           const Matrix4x4f& worldMatrix, const AABB& localBounds,
                                                           PPtr<Material> material, int32_t layer, uint8_t castShadows,
                                                           bool receiveShadows, IntermediateRenderers* cameraList);

// What the canvas does when it is destroyed: its renderers free their draw data and lose their
// links; they stay in their intermediate lists and are destroyed with them.
void DetachCanvasBatchRenderers(IntermediateRendererOwnerList& canvasList);

// The pool the batch renderers come from; the RendererScene creates it at start-up and destroys
// it after emptying its global list.
void InitializeCanvasBatchRendererPool();
void CleanupCanvasBatchRendererPool();
