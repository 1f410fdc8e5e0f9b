// The render thread's side of vertex declarations, buffer draws, immediate mode and upload steps.
#include <cstdint>
#include <cstring>
#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/CoreServices/Streams/StreamRingBuffer.h"
#include "Runtime/CoreServices/Utilities/dynamic_array.h"
#include "Runtime/GraphicsDevice/DrawBuffersTypes.h"
#include "Runtime/GraphicsDevice/GeometryJobTable.h"
#include "Runtime/GraphicsDevice/GfxDevice.h"
#include "Runtime/GraphicsDevice/Threaded/ClientDeviceRecords.h"
#include "Runtime/GraphicsDevice/Threaded/GfxCommand.h"
#include "Runtime/GraphicsDevice/Threaded/GfxCommandPayloads.h"
#include "Runtime/GraphicsDevice/Threaded/GfxCommandStream.h"
#include "Runtime/GraphicsDevice/Threaded/GfxDeviceWorker.h"
#include "Runtime/GraphicsDevice/Threaded/ThreadedVertexDeclaration.h"
#include "Runtime/GraphicsDevice/VertexChannelLayout.h"

namespace
{
// Reads one fixed-size value and leaves the stream at the next one. Nothing in the bytes names
// their type, so the calls must follow the order and types the client wrote; one field too few or
// too many shifts what is read after it.
template <typename T>
T ReadPayload(StreamRingBuffer& stream)
{
    T value;
    ReadGfxUnit(stream, value);
    return value;
}

}  // namespace

// Runs one command of this group and returns true. Any other command number returns false before a
// byte of its payload is read, so another handler can still read it from the start. Payloads carry
// client objects, which are exchanged for the backend's own before the device sees them.
bool GfxDeviceWorker::RunGeometryCommand(uint32_t command, StreamRingBuffer& stream)
{
    GfxDevice& device = *m_Backend;
    switch (command)
    {
        case kGfxCmd_GetVertexDeclaration:
        {
            auto* declaration = ReadGfxPointer<ThreadedVertexDeclaration>(stream);
            // The layout is read even when the declaration pointer is null, because the stream has
            // to move past it either way.
            VertexChannelLayout layout = ReadPayload<VertexChannelLayout>(stream);
            if (declaration != nullptr)
                declaration->backend = device.GetVertexDeclaration(layout);
            stream.ReleaseRead();
            return true;
        }
        case kGfxCmd_DrawBuffers: RunDrawBuffers(stream); return true;
        case kGfxCmd_ScheduleGeometryJobs: RunScheduleGeometryJobs(stream); return true;
        case kGfxCmd_ScheduleDynamicVBOGeometryJobs: RunScheduleDynamicVBOGeometryJobs(stream); return true;
        case kGfxCmd_WaitForAsyncUpload: RunWaitForAsyncUpload(stream); return true;
        case kGfxCmd_EndGeometryJob:
        {
            // The index is copied out first, so the stream space can be given back before the job
            // is ended rather than held while that runs.
            uint32_t slotIndex = ReadPayload<uint32_t>(stream);
            stream.ReleaseRead();
            device.GetGeometryJobTable().EndJob(device, slotIndex);
            return true;
        }
        case kGfxCmd_EndAllGeometryJobs:
            stream.ReleaseRead();
            device.EndAllGeometryJobs();
            return true;
        case kGfxCmd_ImmediateVertex:
        case kGfxCmd_ImmediateNormal:
        case kGfxCmd_ImmediateTexCoordAll:
        {
            // The three commands share one payload, so it is read once and the command number
            // picks the call. There is no release here: one ReleaseRead covers the reads made
            // before it, and the one after ImmediateEnd takes in the vertices of the whole
            // primitive.
            GfxImmediateVector3Payload vector = ReadPayload<GfxImmediateVector3Payload>(stream);
            if (command == kGfxCmd_ImmediateVertex)
                device.ImmediateVertex(vector.x, vector.y, vector.z);
            else if (command == kGfxCmd_ImmediateNormal)
                device.ImmediateNormal(vector.x, vector.y, vector.z);
            else
                device.ImmediateTexCoordAll(vector.x, vector.y, vector.z);
            return true;
        }
        case kGfxCmd_ImmediateColor:
        {
            ColorRGBAf color = ReadPayload<ColorRGBAf>(stream);
            device.ImmediateColor(color.r, color.g, color.b, color.a);
            return true;
        }
        case kGfxCmd_ImmediateTexCoord:
        {
            GfxImmediateTexCoordPayload coord = ReadPayload<GfxImmediateTexCoordPayload>(stream);
            device.ImmediateTexCoord(int32_t(coord.unit), coord.x, coord.y, coord.z);
            return true;
        }
        case kGfxCmd_ImmediateBegin:
        {
            GfxImmediateBeginPayload begin = ReadPayload<GfxImmediateBeginPayload>(stream);
            // Bindings follow the header only when its flag is set. Reading them without the flag
            // would consume the bytes of the next command.
            VertexInputBindings bindings;
            if (begin.hasBindings != 0)
                bindings = ReadPayload<VertexInputBindings>(stream);
            // Null tells the device that no bindings were sent, which an empty bindings object
            // would not. The object lives on this stack frame, so the pointer is good only for the
            // duration of the call.
            device.ImmediateBegin(int32_t(begin.primitiveType), begin.hasBindings != 0 ? &bindings : nullptr);
            stream.ReleaseRead();
            return true;
        }
        case kGfxCmd_ImmediateEnd:
            device.ImmediateEnd();
            stream.ReleaseRead();
            return true;
        case kGfxCmd_CreateGPUSkinPoseBuffer:
        {
            auto* pose = ReadGfxPointer<ClientGPUSkinPoseBuffer>(stream);
            stream.ReleaseRead();
            // The client's record is filled in here, on the render thread. Commands run in stream
            // order, so later skinning and update commands find the backend buffer already set.
            if (pose != nullptr)
                pose->backend = device.CreateGPUSkinPoseBuffer();
            return true;
        }
        case kGfxCmd_DeleteGPUSkinPoseBuffer:
        {
            auto* pose = ReadGfxPointer<ClientGPUSkinPoseBuffer>(stream);
            stream.ReleaseRead();
            if (pose != nullptr)
            {
                // The backend buffer goes first because its pointer is stored in the record. The
                // record itself is freed here, not by the client, since commands queued earlier
                // still refer to it until they have run.
                device.DeleteGPUSkinPoseBuffer(pose->backend);
                DeleteLabeled(pose, kMemGfxThread);
            }
            return true;
        }
        case kGfxCmd_UpdateSkinPoseBuffer:
        {
            auto* pose = ReadGfxPointer<ClientGPUSkinPoseBuffer>(stream);
            const int32_t boneCount = ReadPayload<int32_t>(stream);
            // The largest count whose byte size still fits in 32 bits. With 64-byte matrices that
            // is 67,108,863 bones, or 4,294,967,232 bytes; one more would wrap the product to 0.
            constexpr int32_t kMostBones = int32_t(UINT32_MAX / sizeof(Matrix4x4f));
            // A count that is zero, negative or above the limit gives size 0, which leaves the
            // matrix pointer null and skips the update. For 50 bones of 64 bytes the size is
            // 3,200.
            const uint32_t size =
                boneCount > 0 && boneCount <= kMostBones ? uint32_t(boneCount) * uint32_t(sizeof(Matrix4x4f)) : 0u;
            const void* matrices = size != 0 ? ReadDataBlock(stream, size, false) : nullptr;
            // A stream cut short sets nothing rather than reading past what arrived.
            if (matrices != nullptr && pose != nullptr)
                device.UpdateSkinPoseBuffer(pose->backend, static_cast<const Matrix4x4f*>(matrices), boneCount);
            // Both releases wait until the device has taken the matrices, because the pointer
            // refers to memory owned by the stream or the scratch buffer.
            stream.ReleaseRead();
            ReleaseScratch();
            return true;
        }
        case kGfxCmd_SkinOnGPU:
        {
            const GfxSkinOnGPUPayload skin = ReadPayload<GfxSkinOnGPUPayload>(stream);
            stream.ReleaseRead();
            // The payload holds client addresses as integers. Source, skin and output buffers and
            // the pose are each resolved to the backend's object; only the strides, offsets and
            // counts pass through as they are.
            const VertexStreamSource source{
                static_cast<VertexBuffer*>(BackendBufferOf(FromAddress<VertexBuffer>(skin.source))), skin.sourceStride,
                skin.sourceOffset};
            device.SkinOnGPU(source, static_cast<VertexBuffer*>(BackendBufferOf(FromAddress<VertexBuffer>(skin.skinBuffer))),
                             BackendPoseOf(FromAddress<GPUSkinPoseBuffer>(skin.pose)),
                             static_cast<VertexBuffer*>(BackendBufferOf(FromAddress<VertexBuffer>(skin.output))),
                             skin.vertexCount, skin.bonesPerVertex, skin.channelMask, skin.last != 0);
            return true;
        }
        case kGfxCmd_ProcessAsyncUploads:
        {
            GfxProcessAsyncUploadsPayload step = ReadPayload<GfxProcessAsyncUploadsPayload>(stream);
            stream.ReleaseRead();
            device.ProcessAsyncUploads(int32_t(step.timeSliceMilliseconds), int32_t(step.bufferSizeMegabytes));
            return true;
        }
        default: return false;
    }
}

// Reads a header, then the vertex streams, then the draw ranges, and issues a single backend draw.
// The two arrays are used where they lie in the stream, so their element sizes and alignments (8
// and 4) have to agree with the writing side.
void GfxDeviceWorker::RunDrawBuffers(StreamRingBuffer& stream)
{
    GfxDrawBuffersHeader header = ReadPayload<GfxDrawBuffersHeader>(stream);
    // Counts arrive signed. A negative one is taken as zero, so that it does not turn into a huge
    // unsigned length below.
    uint32_t streamCount = header.streamCount > 0 ? uint32_t(header.streamCount) : 0;
    uint32_t rangeCount = header.rangeCount > 0 ? uint32_t(header.rangeCount) : 0;
    const auto* written = streamCount != 0 ? static_cast<const GfxDrawBuffersStream*>(stream.ReserveRead(
                                                 streamCount * uint32_t(sizeof(GfxDrawBuffersStream)), 8))
                                           : nullptr;
    // The stream entries name client buffers, so a second array is built with the backend's
    // buffers and the same stride and offset. The ranges need no such change and are passed on
    // directly.
    dynamic_array<VertexStreamSource> streams(kMemTempAlloc);
    for (uint32_t i = 0; written != nullptr && i < streamCount; ++i)
    {
        GfxBuffer* buffer = BackendBufferOf(FromAddress<VertexBuffer>(written[i].buffer));
        streams.push_back(VertexStreamSource{static_cast<VertexBuffer*>(buffer), written[i].stride, written[i].offset});
    }
    const auto* ranges = rangeCount != 0 ? static_cast<const DrawBuffersRange*>(stream.ReserveRead(
                                               rangeCount * uint32_t(sizeof(DrawBuffersRange)), 4))
                                         : nullptr;
    // A stream cut short draws nothing rather than reading past what arrived.
    if ((streamCount == 0 || written != nullptr) && (rangeCount == 0 || ranges != nullptr))
    {
        // With a count of zero the matching pointer is null by design and the draw still goes
        // ahead; only a null pointer with a non-zero count marks missing data.
        auto* indexBuffer = static_cast<IndexBuffer*>(BackendBufferOf(FromAddress<IndexBuffer>(header.indexBuffer)));
        m_Backend->DrawBuffers(indexBuffer, streams.data(), int32_t(streams.size()), ranges, int32_t(rangeCount),
                               BackendDeclarationOf(FromAddress<VertexDeclaration>(header.declaration)),
                               header.bindings);
    }
    // The release comes after the draw because the ranges pointer still refers to stream memory
    // until then. It also runs when the draw was skipped.
    stream.ReleaseRead();
}

namespace
{
// The job descriptions that follow a schedule command's count; none when the stream is cut short.
void ReadGeometryJobs(StreamRingBuffer& stream, uint32_t count, dynamic_array<GeometryJobDesc>& jobs)
{
    const void* bytes = count != 0 ? stream.ReserveRead(count * uint32_t(sizeof(GeometryJobDesc)), 8) : nullptr;
    if (bytes == nullptr)
        return;
    // The descriptions are copied out, so callers can release the stream before scheduling and may
    // edit the copies. On the early return above, the array stays empty, which callers take as
    // nothing to schedule.
    jobs.resize(count);
    std::memcpy(static_cast<void*>(jobs.data()), bytes, count * sizeof(GeometryJobDesc));
}
}  // namespace

// Payload order is function, count, then that many job descriptions. An empty list schedules
// nothing.
void GfxDeviceWorker::RunScheduleGeometryJobs(StreamRingBuffer& stream)
{
    auto function = ReadGfxPointer<void(void*)>(stream);
    uint32_t count = ReadPayload<uint32_t>(stream);
    dynamic_array<GeometryJobDesc> jobs(kMemTempAlloc);
    ReadGeometryJobs(stream, count, jobs);
    stream.ReleaseRead();
    // The descriptions still name client buffers at this point; they have to be replaced before
    // the backend sees them.
    ReplaceJobBuffersWithBackend(jobs.data(), int32_t(jobs.size()));
    if (!jobs.empty())
        m_Backend->ScheduleGeometryJobs(function, jobs.data(), int32_t(jobs.size()));
}

// Schedules jobs that write into a dynamic chunk the backend allocates, then files that chunk
// under the ID the client already chose, so that the client need not wait for the allocation.
void GfxDeviceWorker::RunScheduleDynamicVBOGeometryJobs(StreamRingBuffer& stream)
{
    auto function = ReadGfxPointer<void(void*)>(stream);
    uint32_t count = ReadPayload<uint32_t>(stream);
    dynamic_array<GeometryJobDesc> jobs(kMemTempAlloc);
    ReadGeometryJobs(stream, count, jobs);
    // Topology and the client's chunk handle come after the jobs in the stream, so they can be
    // read only once the jobs have been passed.
    uint32_t topology = ReadPayload<uint32_t>(stream);
    DynamicVBOChunkHandle clientChunk = ReadPayload<DynamicVBOChunkHandle>(stream);
    stream.ReleaseRead();
    if (jobs.empty())
        return;
    DynamicVBOChunkHandle chunk;
    m_Backend->ScheduleDynamicVBOGeometryJobs(function, jobs.data(), int32_t(jobs.size()), int32_t(topology), chunk);
    // With neither vertex nor index memory there is no chunk to record. One of the two is enough,
    // as for a chunk without indices.
    if (chunk.vertexData == nullptr && chunk.indexData == nullptr)
        return;
    // Drawn later by the client's ID, like a chunk the client filled itself.
    const GeometryJobChunkSize size = MeasureGeometryJobChunk(jobs.data(), int32_t(jobs.size()));
    // The jobs fill the chunk from its start, so the range begins at 0 for both vertices and
    // indices. Jobs measuring 120 vertices and 180 indices in total give {stride, 0, 120, 0, 180}.
    DynamicVBODrawRange committed{size.stride, 0, size.vertexCount, 0, size.indexCount};
    m_GrantedChunks.push_back(GrantedChunk{clientChunk.chunkID, chunk, committed});
}

// Blocks the render thread in the backend until the upload wait returns, with the texture,
// request, counter and buffer size taken from three consecutive payloads.
void GfxDeviceWorker::RunWaitForAsyncUpload(StreamRingBuffer& stream)
{
    uint32_t textureID = ReadPayload<uint32_t>(stream);
    GfxAsyncUploadWaitPayload wait = ReadPayload<GfxAsyncUploadWaitPayload>(stream);
    uint32_t bufferSizeMegabytes = ReadPayload<uint32_t>(stream);
    m_Backend->WaitForAsyncUpload(int32_t(textureID), FromAddress<TextureUploadRequest>(wait.request),
                                  int32_t(int64_t(wait.counter)), int32_t(bufferSizeMegabytes));
    // Signalled only after the backend's wait has returned; any earlier, and a thread waiting on
    // the signal could go on before the upload wait was over.
    Signal();
}
