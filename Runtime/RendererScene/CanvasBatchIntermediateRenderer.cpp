/*
 * Makes one-frame renderers for canvas batches out of a block pool and replays their recorded
 * draws. Creation builds the object in a pool block, links it to the canvas's owner list if there
 * is one, and adds it to a camera's list or the scene's global one. Destroy ends the object and
 * hands its block back, so the pool has to outlive the renderers. Render issues the draw calls in
 * the order they were added, all on the same geometry.
 */
#include "Runtime/RendererScene/CanvasBatchIntermediateRenderer.h"

#include "Runtime/RendererScene/RendererScene.h"
#include "Runtime/CoreServices/Utilities/MemoryPool.h"
#include "Runtime/GraphicsDevice/CurrentGfxDevice.h"
#include "Runtime/GraphicsDevice/GfxDevice.h"

namespace
{
MemoryPool* gCanvasBatchPool = nullptr;
}  // namespace

void InitializeCanvasBatchRendererPool()
{
    // A repeated call keeps the existing pool, which lets CreateCanvasBatchRenderer call this each
    // time.
    if (gCanvasBatchPool != nullptr)
        return;
    // Blocks sized by the class itself, so that a grown class never overruns its block.
    gCanvasBatchPool = NewLabeled<MemoryPool>(kMemRenderer, true, "CanvasBatchIntermediateRenderer",
                                              int(sizeof(CanvasBatchIntermediateRenderer)), 32 * 1024, kMemRenderer);
}

void CleanupCanvasBatchRendererPool()
{
    DeleteLabeled(gCanvasBatchPool, kMemRenderer);
    // Null makes a later initialisation build a new pool, and makes Destroy skip the return of a
    // block.
    gCanvasBatchPool = nullptr;
}

CanvasBatchIntermediateRenderer::CanvasBatchIntermediateRenderer() : m_SortValue(0), m_DrawCalls(kMemDynamicArray)
{
}

CanvasBatchIntermediateRenderer::~CanvasBatchIntermediateRenderer() = default;

void CanvasBatchIntermediateRenderer::Destroy()
{
    // The object was built with placement new, so its destructor is called by hand. The block goes
    // back last, and nothing may touch the object after that.
    this->~CanvasBatchIntermediateRenderer();
    if (gCanvasBatchPool != nullptr)
        gCanvasBatchPool->Deallocate(this);
}

void CanvasBatchIntermediateRenderer::AddDrawCall(const CanvasDrawRange& range, uint64_t firstValue,
                                                  uint64_t secondValue, const ShaderPropertySheet* properties)
{
    // Only the pointer to the property sheet is kept, so the sheet must live until the batch is
    // drawn or its draw data cleared.
    m_DrawCalls.push_back({range, {firstValue, secondValue}, properties});
}

void CanvasBatchIntermediateRenderer::ClearDrawData()
{
    // With an empty array in place, a later Render loops over nothing and draws nothing.
    m_DrawCalls = dynamic_array<CanvasDrawCall>(kMemDynamicArray);
}

void CanvasBatchIntermediateRenderer::Render(int32_t subsetIndex, const VertexInputBindings& bindings)
{
    (void)subsetIndex;
    GfxDevice* device = GetGfxDevice();
    if (device == nullptr)
        return;
    // The subset index is ignored: one Render call draws the whole batch.
    for (const CanvasDrawCall& call : m_DrawCalls)
    {
        if (call.properties != nullptr)
            device->SetShaderPropertiesShared(*call.properties);
        DrawBuffersRange range = {};
        range.topology = 0;
        // The extent comes from the call's own range; the index start and count stored in
        // m_Geometry play no part here.
        range.firstByte = call.range.firstByte;
        range.indexCount = call.range.indexCount;
        range.baseVertex = call.range.baseVertex;
        range.vertexCount = call.range.vertexCount;
        range.instanceCount = 1;
        device->DrawBuffers(m_Geometry.indexBuffer, &m_Geometry.vertexStream, 1, &range, 1, m_Geometry.declaration,
                            bindings);
    }
}

CanvasBatchIntermediateRenderer* CreateCanvasBatchRenderer(IntermediateRendererOwnerList* canvasList,
                                                           const CanvasBatchGeometry& geometry,
                                                           const Matrix4x4f& worldMatrix, const AABB& localBounds,
                                                           PPtr<Material> material, int32_t layer, uint8_t castShadows,
                                                           bool receiveShadows, IntermediateRenderers* cameraList)
{
    InitializeCanvasBatchRendererPool();
    void* block = gCanvasBatchPool != nullptr ? gCanvasBatchPool->AllocateBlock() : nullptr;
    if (block == nullptr)
        return nullptr;
    auto* renderer = new (block) CanvasBatchIntermediateRenderer();
    if (canvasList != nullptr)
        canvasList->PushBack(*renderer);
    renderer->SetGeometry(geometry);
    renderer->Initialize(worldMatrix, localBounds, material, layer, castShadows, receiveShadows);
    IntermediateRenderers& list = cameraList != nullptr ? *cameraList : GetRendererScene().GetIntermediateRenderers();
    list.Add(*renderer);
    return renderer;
}

void DetachCanvasBatchRenderers(IntermediateRendererOwnerList& canvasList)
{
    // The notification reaches the renderers through the canvas's links, so it must come before
    // UnlinkAll.
    NotifyIntermediateRenderers(canvasList, 0);
    canvasList.UnlinkAll();
}
