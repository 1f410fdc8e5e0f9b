/*
 * Keeps the batches, draw ranges and device buffers of one canvas, and orders their regeneration.
 * ScheduleGeneration waits for the previous run, resets the results, grows the buffers and hands
 * everything to a new generation, whose two fences it stores. WaitForGeometry drains those fences,
 * and both ScheduleGeneration and Release begin with it, so neither touches arrays or buffers that
 * a run is still writing. Where there is no graphics device, the device steps are skipped.
 */
#include "Runtime/TextCanvasGUI/Canvas/CanvasBatchData.h"

#include "Runtime/CoreServices/Jobs/GlobalJobScheduler.h"
#include "Runtime/CoreServices/Utilities/ThreadSharedObject.h"
#include "Runtime/GraphicsDevice/CurrentGfxDevice.h"
#include "Runtime/GraphicsDevice/GfxBuffer.h"
#include "Runtime/GraphicsDevice/GfxDevice.h"
#include "Runtime/MeshesRenderers/MeshVertexFormat.h"
#include "Runtime/MeshesRenderers/VertexChannelFormats.h"
#include "Runtime/ShaderProperties/ShaderPropertySheet.h"
#include "Runtime/TextCanvasGUI/Canvas/CanvasElement.h"
#include "Runtime/TextCanvasGUI/Canvas/UIBatchGeneration.h"

namespace UI
{
namespace
{
GfxDevice* CanvasDevice()
{
    return HasGfxDevice() ? GetGfxDevice() : nullptr;
}

// Grows a buffer to exactly `bytes` when it is smaller.
void GrowBufferTo(GfxDevice& device, GfxBuffer* buffer, int32_t stride, uint32_t bytes)
{
    if (buffer != nullptr && buffer->GetSize() < bytes)
        device.UpdateBuffer(buffer, 1, stride, bytes, nullptr, 0);
}
}  // namespace

CanvasBatchData::CanvasBatchData()
    : m_Batches(kMemDynamicArray), m_DrawRanges(kMemDynamicArray), m_Bounds(EmptyCanvasBounds())
{
}

CanvasBatchData::~CanvasBatchData()
{
    Release();
}

void CanvasBatchData::CreateVertexDeclaration()
{
    GfxDevice* device = CanvasDevice();
    // Built once and kept until Release sets it back to null.
    if (device == nullptr || m_VertexDeclaration != nullptr)
        return;
    ChannelFormat formats[kVertexChannelCount] = {{kVertexFormatFloat, 3}, {kVertexFormatFloat, 3},
                                                  {kVertexFormatColor, 4}, {kVertexFormatFloat, 2},
                                                  {kVertexFormatFloat, 2}, {kVertexFormatFloat, 2},
                                                  {kVertexFormatFloat, 2}, {kVertexFormatFloat, 4}};
    // The mask 0x9F picks entries 0 to 4 and 7 of the formats, leaving out the pairs at 5 and 6.
    // That gives 12 + 12 + 4 + 8 + 8 + 16 = 60 bytes, the same as kUIVertexStride.
    VertexChannelLayout layout = {};
    m_VertexStride = int32_t(BuildPackedChannelLayout(kUIVertexChannels, formats, layout.channels));
    if (MeshVertexFormatManager* manager = GetMeshVertexFormatManager())
    {
        if (MeshVertexFormat* format = manager->GetVertexFormat(layout))
            m_VertexDeclaration = format->GetVertexDeclaration(kUIVertexChannels, nullptr);
        return;
    }
    m_VertexDeclaration = device->GetVertexDeclaration(layout);
}

void CanvasBatchData::EnsureBuffers(int32_t vertexCount, int32_t indexCount)
{
    GfxDevice* device = CanvasDevice();
    if (device == nullptr)
        return;
    // Comes first because it sets m_VertexStride, which sizes the vertex buffer below.
    CreateVertexDeclaration();
    if (m_VertexBuffer == nullptr)
        m_VertexBuffer = device->CreateVertexBuffer();
    if (m_IndexBuffer == nullptr)
        m_IndexBuffer = device->CreateIndexBuffer();
    GrowBufferTo(*device, m_VertexBuffer, m_VertexStride, uint32_t(vertexCount) * uint32_t(m_VertexStride));
    // Indices take two bytes each, so 150 indices need 300 bytes.
    GrowBufferTo(*device, m_IndexBuffer, 0, uint32_t(indexCount) * 2u);
}

void CanvasBatchData::ScheduleGeneration(int32_t elementCount, const CanvasElement* elements, int32_t vertexTotal,
                                         int32_t indexTotal, const UIBatchParameters& parameters, float canvasAlpha)
{
    WaitForGeometry();
    m_Batches.clear();
    // Only the count goes back to zero: the old draw ranges stay in the array with the property
    // sheets they own.
    m_UsedRanges = 0;
    m_Bounds = EmptyCanvasBounds();
    EnsureBuffers(vertexTotal, indexTotal);
    if (elementCount <= 0 || vertexTotal <= 0 || indexTotal <= 0 || elements == nullptr)
        return;
    UIBatchGeneration* generation =
        CreateUIBatchGeneration(*this, elements, elementCount, vertexTotal, indexTotal, parameters, canvasAlpha);
    if (generation == nullptr)
        return;
    m_GeometryFence = StartUIBatchGeneration(*generation, CanvasDevice(), m_GenerationFence);
}

void CanvasBatchData::WaitForGeometry()
{
    // The generation job is waited for before its geometry job is ended. Each fence is then
    // emptied, so a second call returns at once.
    if (!m_GenerationFence.IsEmpty())
    {
        if (HasGlobalJobScheduler())
            WaitForJobWaitHandle(m_GenerationFence);
        m_GenerationFence = JobWaitHandle();
    }
    if (m_GeometryFence != 0)
    {
        if (GfxDevice* device = CanvasDevice())
            device->EndGeometryJob(m_GeometryFence);
        m_GeometryFence = 0;
    }
}

void CanvasBatchData::Release()
{
    WaitForGeometry();
    // Runs over the whole array, not just m_UsedRanges, since entries beyond the used count can
    // still own a sheet.
    for (size_t i = 0; i < m_DrawRanges.size(); ++i)
        if (m_DrawRanges[i].properties != nullptr)
            m_DrawRanges[i].properties->Release(kMemShader);
    if (GfxDevice* device = CanvasDevice())
    {
        device->DeleteBuffer(m_VertexBuffer);
        device->DeleteBuffer(m_IndexBuffer);
    }
    m_VertexBuffer = nullptr;
    m_IndexBuffer = nullptr;
    // Assigning new arrays gives the memory back, which clear() would not do.
    m_Batches = dynamic_array<UIBatch>(kMemDynamicArray);
    m_DrawRanges = dynamic_array<UIDrawRange>(kMemDynamicArray);
    m_VertexDeclaration = nullptr;
    m_UsedRanges = 0;
    m_Bounds = EmptyCanvasBounds();
}
}  // namespace UI
