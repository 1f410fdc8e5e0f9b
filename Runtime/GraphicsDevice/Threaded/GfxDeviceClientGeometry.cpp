// The device client's vertex declarations, buffer draws, immediate mode and upload steps.
#include "Runtime/CoreServices/Streams/StreamRingBuffer.h"
#include <algorithm>
#include "Runtime/CoreServices/Utilities/HandlePool.h"
#include "Runtime/GraphicsDevice/GeometryJobTable.h"
#include "Runtime/CoreServices/Utilities/dynamic_array.h"
#include "Runtime/GraphicsDevice/DrawBuffersTypes.h"
#include "Runtime/GraphicsDevice/Threaded/ClientDeviceRecords.h"
#include "Runtime/GraphicsDevice/Threaded/GfxCommand.h"
#include "Runtime/GraphicsDevice/Threaded/GfxCommandPayloads.h"
#include "Runtime/GraphicsDevice/Threaded/GfxCommandStream.h"
#include "Runtime/GraphicsDevice/Threaded/GfxDeviceClient.h"
#include "Runtime/GraphicsDevice/Threaded/ThreadedDynamicVBO.h"
#include "Runtime/GraphicsDevice/Threaded/ThreadedVertexDeclaration.h"
#include "Runtime/GraphicsDevice/VertexChannelLayout.h"
#include "Runtime/GraphicsDevice/Threaded/ThreadedVertexDeclarationCache.h"

namespace
{
// The jobs as the back end must see them: the client's buffer records replaced by its own buffers.
dynamic_array<GeometryJobDesc> BackendJobsOf(const GeometryJobDesc* jobs, int32_t count)
{
    // Works on a copy because the caller's jobs are const and must keep the client's buffer
    // records. Only the copied descriptions are changed.
    dynamic_array<GeometryJobDesc> backendJobs(kMemTempAlloc);
    backendJobs.append(jobs, jobs + count);
    ReplaceJobBuffersWithBackend(backendJobs.data(), count);
    return backendJobs;
}
}  // namespace

// Asks the client's cache for the layout's declaration and introduces it to the back end on first
// use only. When threaded, the declaration is returned before its backend field is filled; later
// commands may name it because they are queued behind this one.
VertexDeclaration* GfxDeviceClient::GetVertexDeclaration(const VertexChannelLayout& layout)
{
    auto* declaration = static_cast<ThreadedVertexDeclaration*>(m_Declarations->GetVertexDeclaration(layout));
    if (declaration == nullptr || declaration->created)
        return declaration;
    // Set on the first request, so a second request for the same layout returns above without
    // sending the command again.
    declaration->created = true;
    if (m_Threaded)
    {
        BeginCommand(kGfxCmd_GetVertexDeclaration);
        WriteGfxPointer(*m_Stream, declaration);
        WriteGfxUnit(*m_Stream, layout);
        Submit();
    }
    else if (m_Backend != nullptr)
    {
        declaration->backend = m_Backend->GetVertexDeclaration(layout);
    }
    return declaration;
}

// Draws from the given streams and ranges. In direct mode the client's buffers and declaration are
// swapped for the back end's before the call; when threaded, the client's own addresses travel in
// the command.
void GfxDeviceClient::DrawBuffers(IndexBuffer* indexBuffer, const VertexStreamSource* streams, int32_t streamCount,
                                  const DrawBuffersRange* ranges, int32_t rangeCount, VertexDeclaration* declaration,
                                  const VertexInputBindings& bindings)
{
    // A count without its array becomes 0 and negative counts become 0: null ranges with
    // rangeCount 3 are handled as no ranges at all.
    streamCount = streams != nullptr ? std::max(streamCount, 0) : 0;
    rangeCount = ranges != nullptr ? std::max(rangeCount, 0) : 0;
    if (!m_Threaded)
    {
        if (m_Backend == nullptr)
            return;
        // The caller's streams are const, so the swap to back-end buffers happens in a temporary
        // copy that lives until the call returns.
        dynamic_array<VertexStreamSource> backendStreams(kMemTempAlloc);
        for (int32_t i = 0; i < streamCount; ++i)
        {
            VertexStreamSource source = streams[i];
            source.buffer = static_cast<VertexBuffer*>(BackendBufferOf(source.buffer));
            backendStreams.push_back(source);
        }
        m_Backend->DrawBuffers(static_cast<IndexBuffer*>(BackendBufferOf(indexBuffer)), backendStreams.data(),
                               streamCount, ranges, rangeCount, BackendDeclarationOf(declaration), bindings);
        return;
    }
    GfxDrawBuffersHeader header{};
    header.indexBuffer = Address(indexBuffer);
    header.streamCount = streamCount;
    header.rangeCount = rangeCount;
    header.declaration = Address(declaration);
    header.bindings = bindings;
    BeginCommand(kGfxCmd_DrawBuffers);
    WriteGfxUnit(*m_Stream, header);
    // The header's counts tell the reader which arrays follow. An empty array writes nothing, not
    // even alignment padding.
    if (streamCount != 0)
    {
        // Streams are repacked so that each buffer pointer becomes an address value. These entries
        // go in at 8-byte alignment, the ranges behind them at 4, and a reader must align the same
        // way.
        dynamic_array<GfxDrawBuffersStream> written(kMemTempAlloc);
        for (int32_t i = 0; i < streamCount; ++i)
            written.push_back(GfxDrawBuffersStream{Address(streams[i].buffer), streams[i].stride, streams[i].offset});
        m_Stream->WriteBytes(written.data(), uint32_t(written.size() * sizeof(GfxDrawBuffersStream)), 8);
    }
    if (rangeCount != 0)
        m_Stream->WriteBytes(ranges, uint32_t(rangeCount) * uint32_t(sizeof(DrawBuffersRange)), 4);
    Submit();
}

// Writes the part that both job commands share and leaves Submit to the caller, because
// ScheduleDynamicVBOGeometryJobs still appends its topology and chunk to the same command.
void GfxDeviceClient::WriteGeometryJobsCommand(uint32_t command, GeometryJobFunction function,
                                               const GeometryJobDesc* jobs, int32_t count)
{
    BeginCommand(command);
    WriteGfxPointer(*m_Stream, reinterpret_cast<const void*>(function));
    WriteGfxUnit(*m_Stream, uint32_t(count));
    if (count != 0)
        m_Stream->WriteBytes(jobs, uint32_t(count) * uint32_t(sizeof(GeometryJobDesc)), 8);
}

// Null jobs count as an empty list. An empty list is still sent on, unlike in
// ScheduleDynamicVBOGeometryJobs, which stops there.
void GfxDeviceClient::ScheduleGeometryJobs(GeometryJobFunction function, const GeometryJobDesc* jobs, int32_t count)
{
    count = jobs != nullptr ? std::max(count, 0) : 0;
    if (m_Threaded)
    {
        WriteGeometryJobsCommand(kGfxCmd_ScheduleGeometryJobs, function, jobs, count);
        Submit();
        return;
    }
    if (m_Backend == nullptr)
        return;
    dynamic_array<GeometryJobDesc> backendJobs = BackendJobsOf(jobs, count);
    m_Backend->ScheduleGeometryJobs(function, backendJobs.data(), count);
}

// Schedules jobs that write into a chunk of the dynamic vertex buffer and returns the chunk's
// handle at once. When threaded, the client reserves the chunk itself and sends the handle along,
// so the caller need not wait for the render thread.
void GfxDeviceClient::ScheduleDynamicVBOGeometryJobs(GeometryJobFunction function, const GeometryJobDesc* jobs,
                                                     int32_t count, int32_t topology, DynamicVBOChunkHandle& chunk)
{
    // Reset first, so the early returns below leave the caller with a default handle and not with
    // one from an earlier call.
    chunk = DynamicVBOChunkHandle();
    count = jobs != nullptr ? std::max(count, 0) : 0;
    if (count == 0)
        return;
    if (!m_Threaded)
    {
        if (m_Backend == nullptr)
            return;
        dynamic_array<GeometryJobDesc> backendJobs = BackendJobsOf(jobs, count);
        m_Backend->ScheduleDynamicVBOGeometryJobs(function, backendJobs.data(), count, topology, chunk);
        return;
    }
    // The chunk is sized from the jobs before they are queued, since its handle has to be part of
    // the command.
    const GeometryJobChunkSize size = MeasureGeometryJobChunk(jobs, count);
    chunk = static_cast<ThreadedDynamicVBO*>(GetDynamicVBO())->NewJobChunk(size.stride, size.vertexCount,
                                                                           size.indexCount);
    WriteGeometryJobsCommand(kGfxCmd_ScheduleDynamicVBOGeometryJobs, function, jobs, count);
    WriteGfxUnit(*m_Stream, uint32_t(topology));
    WriteGfxUnit(*m_Stream, chunk);
    Submit();
}

void GfxDeviceClient::EndGeometryJob(uint32_t fence)
{
    // The jobs run on the back end, which never saw this pool: the fence is checked here and
    // only its slot travels.
    if (!ReleaseGeometryJobFence(fence))
        return;
    // The bits outside the index mask have done their work in the check above. Only the index bits
    // pick the slot in the back end's job table.
    uint32_t slotIndex = fence & HandlePool::kIndexMask;
    if (m_Threaded)
    {
        BeginCommand(kGfxCmd_EndGeometryJob);
        WriteGfxUnit(*m_Stream, slotIndex);
        Submit();
    }
    else if (m_Backend != nullptr)
    {
        m_Backend->GetGeometryJobTable().EndJob(*m_Backend, slotIndex);
    }
}

// Releases the client's fences first, then has the back end end its jobs, so the client's pool
// holds no fence for jobs that are being ended.
void GfxDeviceClient::EndAllGeometryJobs()
{
    ReleaseAllGeometryJobFences();
    if (m_Threaded)
    {
        BeginCommand(kGfxCmd_EndAllGeometryJobs);
        Submit();
    }
    else if (m_Backend != nullptr)
    {
        m_Backend->EndAllGeometryJobs();
    }
}

// Shared by the vertex, normal and all-units texture coordinate calls. It does not submit; in an
// immediate sequence ImmediateBegin and ImmediateEnd do that, which spares a submit for each
// vertex.
void GfxDeviceClient::WriteImmediateVector(uint32_t command, float x, float y, float z)
{
    BeginCommand(command);
    WriteGfxUnit(*m_Stream, GfxImmediateVector3Payload{x, y, z});
}

void GfxDeviceClient::ImmediateVertex(float x, float y, float z)
{
    if (m_Serializing)
        WriteImmediateVector(kGfxCmd_ImmediateVertex, x, y, z);
    else if (m_Backend != nullptr)
        m_Backend->ImmediateVertex(x, y, z);
}

void GfxDeviceClient::ImmediateNormal(float x, float y, float z)
{
    if (m_Serializing)
        WriteImmediateVector(kGfxCmd_ImmediateNormal, x, y, z);
    else if (m_Backend != nullptr)
        m_Backend->ImmediateNormal(x, y, z);
}

void GfxDeviceClient::ImmediateColor(float r, float g, float b, float a)
{
    // A colour has four components, so it cannot go through WriteImmediateVector and writes its
    // own payload.
    if (m_Serializing)
    {
        BeginCommand(kGfxCmd_ImmediateColor);
        WriteGfxUnit(*m_Stream, ColorRGBAf{r, g, b, a});
    }
    else if (m_Backend != nullptr)
    {
        m_Backend->ImmediateColor(r, g, b, a);
    }
}

void GfxDeviceClient::ImmediateTexCoordAll(float x, float y, float z)
{
    if (m_Serializing)
        WriteImmediateVector(kGfxCmd_ImmediateTexCoordAll, x, y, z);
    else if (m_Backend != nullptr)
        m_Backend->ImmediateTexCoordAll(x, y, z);
}

void GfxDeviceClient::ImmediateTexCoord(int32_t unit, float x, float y, float z)
{
    if (m_Serializing)
    {
        BeginCommand(kGfxCmd_ImmediateTexCoord);
        WriteGfxUnit(*m_Stream, GfxImmediateTexCoordPayload{uint32_t(unit), x, y, z});
    }
    else if (m_Backend != nullptr)
    {
        m_Backend->ImmediateTexCoord(unit, x, y, z);
    }
}

// Bindings are optional. The payload's second word is 1 when they follow and 0 when they do not,
// and the reader must look at it before reading on.
void GfxDeviceClient::ImmediateBegin(int32_t primitiveType, const VertexInputBindings* bindings)
{
    if (!m_Serializing)
    {
        if (m_Backend != nullptr)
            m_Backend->ImmediateBegin(primitiveType, bindings);
        return;
    }
    BeginCommand(kGfxCmd_ImmediateBegin);
    WriteGfxUnit(*m_Stream, GfxImmediateBeginPayload{uint32_t(primitiveType), bindings != nullptr ? 1u : 0u});
    if (bindings != nullptr)
        WriteGfxUnit(*m_Stream, *bindings);
    Submit();
}

void GfxDeviceClient::ImmediateEnd()
{
    // Immediate geometry counts as a draw call here, at its end, so the active surfaces are marked
    // as drawn whichever way the command then goes.
    BeforeDrawCall();
    if (m_Serializing)
    {
        BeginCommand(kGfxCmd_ImmediateEnd);
        Submit();
    }
    else if (m_Backend != nullptr)
    {
        m_Backend->ImmediateEnd();
    }
}

// Both limits travel as unsigned words and the call does not wait; WaitForAsyncUpload is the
// blocking counterpart.
void GfxDeviceClient::ProcessAsyncUploads(int32_t timeSliceMilliseconds, int32_t bufferSizeMegabytes)
{
    if (m_Serializing)
    {
        BeginCommand(kGfxCmd_ProcessAsyncUploads);
        WriteGfxUnit(*m_Stream, GfxProcessAsyncUploadsPayload{uint32_t(timeSliceMilliseconds),
                                                              uint32_t(bufferSizeMegabytes)});
        Submit();
    }
    else if (m_Backend != nullptr)
    {
        m_Backend->ProcessAsyncUploads(timeSliceMilliseconds, bufferSizeMegabytes);
    }
}

// Blocks until the upload has been handled. In direct mode the back end's answer is passed on, and
// with no back end there is nothing to wait for, so the answer is true. When serializing, true
// means only that the worker has been waited for.
bool GfxDeviceClient::WaitForAsyncUpload(int32_t textureID, TextureUploadRequest* request, int32_t counter,
                                         int32_t bufferSizeMegabytes)
{
    if (!m_Serializing)
        return m_Backend == nullptr || m_Backend->WaitForAsyncUpload(textureID, request, counter, bufferSizeMegabytes);
    // The uploads are stepped on the render thread only: stepping them here as well would race it.
    BeginCommand(kGfxCmd_WaitForAsyncUpload);
    WriteGfxUnit(*m_Stream, uint32_t(textureID));
    // The counter is sign-extended before it becomes unsigned, so -1 travels as 0xFFFFFFFFFFFFFFFF
    // and converts back to -1. The request goes by address and has to stay valid until the wait
    // ends.
    WriteGfxUnit(*m_Stream, GfxAsyncUploadWaitPayload{Address(request), uint64_t(int64_t(counter))});
    WriteGfxUnit(*m_Stream, uint32_t(bufferSizeMegabytes));
    Submit();
    WaitForWorker();
    return true;
}
