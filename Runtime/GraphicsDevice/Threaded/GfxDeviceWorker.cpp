/*
 * Performs the graphics commands that a client wrote into a ring buffer, calling the back end
 * device for them. Startup creates the device and can start a render thread, whose loop takes one
 * command at a time from the current stream; RunCommand offers its code to a chain of handlers
 * until one accepts it. A handler must read exactly what the writer wrote, since the next command
 * starts where it stops, and an unknown code ends the loop for good. Results travel back through
 * addresses inside the commands, with semaphores telling the waiting side when to look. Bytes read
 * in place stay valid until the stream is released, so handlers release after the back end has
 * used them.
 */
#include "Runtime/GraphicsDevice/Threaded/GfxDeviceWorker.h"

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

#include "Runtime/CoreServices/Logging/LogAssert.h"
#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/CoreServices/Streams/StreamRingBuffer.h"
#include "Runtime/CoreServices/Strings/FormatString.h"
#include "Runtime/CoreServices/Threads/Thread.h"
#include "Runtime/CoreServices/Utilities/ThreadSharedObject.h"
#include "Runtime/GraphicsDevice/CurrentGfxDevice.h"
#include "Runtime/GraphicsDevice/GfxThreadableDevice.h"
#include "Runtime/GraphicsDevice/InitializeGfxDevice.h"
#include "Runtime/GraphicsDevice/Threaded/ClientDeviceRecords.h"
#include "Runtime/GraphicsDevice/Threaded/GfxCommand.h"
#include "Runtime/GraphicsDevice/Threaded/GfxCommandPayloads.h"
#include "Runtime/GraphicsDevice/Threaded/GfxCommandStream.h"
#include "Runtime/GraphicsDevice/Threaded/ThreadedVertexDeclaration.h"
#include "Runtime/ShaderProperties/ShaderPropertySheet.h"

namespace
{
// Diagnostic only: the command any worker performed last.
std::atomic<int32_t> gLastCommand{0};

// The payload's size decides how much is copied, so m_Data must be at least as large as values.
Matrix4x4f ToMatrix(const GfxMatrixPayload& payload)
{
    Matrix4x4f matrix;
    std::memcpy(matrix.m_Data, payload.values, sizeof(payload.values));
    return matrix;
}

// Takes the next unit by value, so the result stays usable after the stream is released. Each call
// moves the read position, so the order of calls must match the order of writing.
template <typename T>
T ReadUnit(StreamRingBuffer& stream)
{
    T value;
    ReadGfxUnit(stream, value);
    return value;
}

// Flags travel as a whole 32-bit unit; a nonzero value in any bit counts as true.
bool ReadFlag(StreamRingBuffer& stream)
{
    return ReadUnit<uint32_t>(stream) != 0;
}

template <typename Record>
Record* ReadRecord(StreamRingBuffer& stream)
{
    return ReadGfxPointer<Record>(stream);
}

// Commands that are not released on their own would keep their bytes from the writer while
// the render thread sleeps for the data only the writer can add: release before sleeping. No
// command keeps a pointer into the stream across a wait.
void ReleaseBeforeReaderWait(void* ring, int beginWait, double newTotal, double oldTotal)
{
    (void)newTotal, (void)oldTotal;
    // The callback has a flag for the stage of the wait; a release is made just for the value 1,
    // with the ring passed as the callback's user data.
    if (beginWait == 1)
        static_cast<StreamRingBuffer*>(ring)->ReleaseRead();
}

}  // namespace

// The worker comes from plain new and belongs to the caller. Nothing runs until Startup or
// StartupWithDevice is called.
GfxDeviceWorker* CreateGfxDeviceWorker(int32_t maxDisplayListDepth, StreamRingBuffer* mainStream)
{
    return new GfxDeviceWorker(maxDisplayListDepth, mainStream);
}

// Relaxed order is enough because the number is a diagnostic and no other data is published
// through it. It is shared by all workers in the process, so with several of them it may name
// another worker's command.
int32_t GfxDeviceWorker::GetLastCommand()
{
    return gLastCommand.load(std::memory_order_relaxed);
}

// Reading begins on the main stream, which may be null. The wait callback is set on that stream
// here, with the stream itself as its argument.
GfxDeviceWorker::GfxDeviceWorker(int32_t maxDisplayListDepth, StreamRingBuffer* mainStream)
    : m_Scratch(kMemDynamicArray),
      m_GrantedChunks(kMemGfxThread),
      m_ShaderStreams(kMemGfxThread),
      m_CurrentStream(mainStream),
      m_MainStream(mainStream),
      m_MaxDepth(maxDisplayListDepth)
{
    m_StatsCopy.ClearCounters();
    if (mainStream != nullptr)
        mainStream->SetReaderWaitCallback(&ReleaseBeforeReaderWait, mainStream);
}

// The thread must have ended before the back end is destroyed, or it could still be running a
// command on it.
GfxDeviceWorker::~GfxDeviceWorker()
{
    if (m_Thread != nullptr)
    {
        m_Thread->Join(Thread::kJoinRequestQuit);
        DeleteLabeled(m_Thread, kMemGfxThread);
        m_Thread = nullptr;
    }
    if (m_Backend != nullptr)
    {
        // The device was bound to the render thread, if there was one; the destroying thread takes
        // that role before it tears the device down.
        SetBackendGfxDeviceThread();
        DestroyBackendGfxDevice();
        m_Backend = nullptr;
    }
}

// The back end is created on the calling thread, even when a render thread is to follow. If
// creation fails, null is returned and no thread is started.
GfxDevice* GfxDeviceWorker::Startup(int32_t rendererCode, bool startThread, bool creationArgument)
{
    GfxDevice* backend = CreateBackendGfxDevice(rendererCode, creationArgument);
    if (backend == nullptr)
        return nullptr;
    return StartupWithDevice(backend, startThread);
}

// Takes over a device that already exists; the destructor will destroy it. Without startThread
// there is no loop here, and commands are performed by whoever calls RunCommand.
GfxDevice* GfxDeviceWorker::StartupWithDevice(GfxDevice* backend, bool startThread)
{
    m_Backend = backend;
    SetBackendGfxDevice(backend);
    if (startThread)
    {
        m_Thread = NewLabeled<Thread>(kMemGfxThread);
        m_Thread->SetName("OrvexGfxDeviceWorker");
        // Ownership is given up before the thread runs, because the first thing RenderThreadMain
        // does is acquire it. m_Backend is also set by then, as the new thread reads it at once.
        m_Backend->ReleaseThreadOwnership();
        m_Thread->Run(&GfxDeviceWorker::RenderThreadMain, this, 0, GetThreadProcessorMask());
        m_Thread->SetPriority(GetThreadPriority());
    }
    return backend;
}

// Sets up the render thread in a fixed order: own the device, register this thread as the back
// end's, tell a threadable device that a client is attached, and then start on commands.
void* GfxDeviceWorker::RenderThreadMain(void* userData)
{
    GfxDeviceWorker* worker = static_cast<GfxDeviceWorker*>(userData);
    worker->m_Backend->AcquireThreadOwnership();
    SetBackendGfxDeviceThread();
    // IsThreadable guards the cast: other devices are not GfxThreadableDevice objects.
    if (worker->m_Backend->IsThreadable())
        static_cast<GfxThreadableDevice*>(worker->m_Backend)->OnDeviceClientAttached();
    worker->Run();
    return nullptr;
}

// m_CurrentStream is looked up again for each command, so an enter or leave takes effect with the
// very next one. The loop ends after the command that sets m_Quit, whether by request or by
// StopOnCorruptStream.
void GfxDeviceWorker::Run()
{
    while (!m_Quit)
        RunCommand(*m_CurrentStream);
}

namespace
{
// Streams lent to the render thread and those it gave back, process-wide: a lent stream outlives
// the worker that read it.
struct LentStreams
{
    Mutex mutex;
    std::vector<StreamRingBuffer*> lent;
    std::vector<StreamRingBuffer*> returned;
};
// The local static is built on first use, and the language makes that safe when two threads arrive
// together.
LentStreams& GetLentStreams()
{
    static LentStreams streams;
    return streams;
}
}  // namespace

// Must happen before the render thread performs the matching leave command. HandBackStream returns
// just the streams it finds in the lent list, so one registered too late would not come back
// through TakeReturnedStreams.
void LendStreamToRenderThread(StreamRingBuffer& stream)
{
    LentStreams& streams = GetLentStreams();
    Mutex::AutoLock lock(streams.mutex);
    streams.lent.push_back(&stream);
}

std::vector<StreamRingBuffer*> TakeReturnedStreams()
{
    LentStreams& streams = GetLentStreams();
    Mutex::AutoLock lock(streams.mutex);
    // The exchange empties the list while the lock is held, so one call hands a returned stream
    // over and the next call does not see it again.
    return std::exchange(streams.returned, {});
}

// Moves the stream from lent to returned and goes back to the main stream. A stream that is not
// listed, null included, is not returned to anyone, but reading still switches back.
void GfxDeviceWorker::HandBackStream(StreamRingBuffer* stream)
{
    // On the main thread nothing else reads the lists.
    auto handBack = [stream](LentStreams& streams) {
        auto found = std::find(streams.lent.begin(), streams.lent.end(), stream);
        if (found == streams.lent.end())
            return;
        // One entry is removed per call, so a stream lent twice needs two leaves before it is gone
        // from the list.
        streams.lent.erase(found);
        streams.returned.push_back(stream);
    };
    LentStreams& streams = GetLentStreams();
    if (HasRenderThread())
    {
        Mutex::AutoLock lock(streams.mutex);
        handBack(streams);
    }
    else
    {
        handBack(streams);
    }
    // The lent stream may already be in use again by whoever took it from the list, so reading
    // must move off it before the next command.
    m_CurrentStream = m_MainStream;
}

void GfxDeviceWorker::WaitForSignal()
{
    m_ResultSemaphore.Wait();
}

void GfxDeviceWorker::WaitForPresent()
{
    m_FrameSemaphore.Wait();
}

// The unsigned subtraction read as signed keeps the comparison right when the counter wraps. Fence
// 5 with 3 executed gives 2 and waits; with 5 executed it gives 0 and returns. Fence -2147483648
// with 2147483647 executed gives 1 and still waits. The test is repeated after each wake, because
// a signal may belong to an earlier fence, and a stopped worker ends the wait.
void GfxDeviceWorker::WaitOnCPUFence(int32_t fence)
{
    while (int32_t(uint32_t(fence) - uint32_t(GetExecutedFences())) > 0 && !HasStopped())
        m_FenceSemaphore.Wait();
}

// Reads the copy made by RunSynchronizeStats, not the live counters, which the executing side
// keeps changing. The numbers are therefore as old as the last synchronize command.
void GfxDeviceWorker::GetLastFrameStats(GfxDeviceStats& destination)
{
    Mutex::AutoLock lock(m_StatsMutex);
    destination.CopyBackendCounters(m_StatsCopy);
}

void GfxDeviceWorker::ReportUnhandledCommand(int32_t lastCommand, uint32_t command, StreamRingBuffer& stream)
{
    (void)stream;
    ErrorString(FormatString("Gfx command not handled: %d (Last command: %d)", int32_t(command), lastCommand));
}

void GfxDeviceWorker::StopOnCorruptStream()
{
    // Every later unit would be read at a position the writer did not use: stop here. The
    // client sees the stop before its next wait; whoever waits right now is released once.
    m_Quit = true;
    // Stored before the signals, so that a waiter woken by them finds the stop when it tests
    // again. WaitOnCPUFence depends on this, because its fence may never be executed.
    m_Stopped.store(true, std::memory_order_release);
    m_ResultSemaphore.Signal();
    m_FrameSemaphore.Signal();
    m_FenceSemaphore.Signal();
}

// Finds a command's bulk data in one of three places: at an address in the client's memory, in
// m_Scratch after being put together from chunks, or in the ring itself. The choice must agree
// with the writer's, as the stream is laid out differently for each. The pointer is good until the
// next release of the stream or change of m_Scratch, so callers use it first and clean up
// afterwards.
const void* GfxDeviceWorker::ReadDataBlock(StreamRingBuffer& stream, uint32_t size, bool byReference)
{
    if (byReference)
    {
        const void* data = ReadGfxPointer<const void>(stream);
        // Only the address was in the stream, so its space can be given back now; the data lies
        // elsewhere.
        stream.ReleaseRead();
        return data;
    }
    if (IsGfxLargeBlock(stream, size, stream.GetMode() != StreamRingBuffer::kModeThreaded))
    {
        // A large block arrives in pieces and is never in the ring as one run of bytes, while the
        // back end wants one pointer.
        m_Scratch.resize(size);
        stream.ReadLargeBlock(m_Scratch.data(), size, 4, kGfxLargeBlockChunkSize);
        return m_Scratch.data();
    }
    // The caller has already copied its header out, so those bytes can go back to the writer
    // before room for the block is awaited. The block itself is read in place and stays
    // unreleased.
    stream.ReleaseRead();
    return stream.ReserveRead(size, 4);
}

// Ends the life of any pointer ReadDataBlock returned into m_Scratch, so it belongs after the back
// end call. When the block was in the ring or passed by reference there is nothing in m_Scratch to
// drop.
void GfxDeviceWorker::ReleaseScratch()
{
    m_Scratch = dynamic_array<uint8_t>(kMemDynamicArray);
}

// Reads one command code and performs that command completely. It works with the stream it was
// given, even if the command itself changes m_CurrentStream.
void GfxDeviceWorker::RunCommand(StreamRingBuffer& stream)
{
    uint32_t command = 0;
    if (!ReadGfxUnit(stream, command))
    {
        StopOnCorruptStream();
        return;
    }
    // The chain stops at the first handler that returns true. A handler must leave the stream
    // untouched when it returns false, or the next one would read its arguments from the wrong
    // place.
    bool handled = RunStateCommand(command, stream) || RunResourceCommand(command, stream) ||
                   RunFrameCommand(command, stream) || RunComputeCommand(command, stream) ||
                   RunComputeProgramCommand(command, stream) ||
                   RunGeometryCommand(command, stream) || RunDisplayListCommand(command, stream);
    if (!handled)
    {
        // The last command is stored after a success, so here it still names the one before the
        // failure, which is the likelier place for a wrong read length.
        ReportUnhandledCommand(GetLastCommand(), command, stream);
        StopOnCorruptStream();
        return;
    }
    gLastCommand.store(int32_t(command), std::memory_order_relaxed);
}

// One body serves the four state kinds: the record type gives the description, and the member
// pointer picks the create function. The back end's state is stored in the client's record, where
// the set commands later fetch it, so the create command has to come earlier in the stream than
// any use.
template <typename Record, typename Description, typename BackendState>
void GfxDeviceWorker::CreateState(StreamRingBuffer& stream, BackendState (GfxDevice::*create)(const Description&))
{
    Record* record = ReadRecord<Record>(stream);
    record->backend = (m_Backend->*create)(record->description);
    stream.ReleaseRead();
}

// Handles render state, shader properties, stream switching, batching and statistics. Many cases
// do not release the stream; their bytes go back with a later release or when the reader is about
// to sleep.
bool GfxDeviceWorker::RunStateCommand(uint32_t command, StreamRingBuffer& stream)
{
    GfxDevice& device = *m_Backend;
    switch (command)
    {
        case kGfxCmd_InvalidateState: device.InvalidateState(); return true;
        case kGfxCmd_SetDeviceValue: device.SetDeviceValue(ReadUnit<int32_t>(stream)); return true;
        case kGfxCmd_Clear:
        {
            // Copied out as a whole, so the release after the call cannot pull the values away.
            GfxClearPayload clear = ReadUnit<GfxClearPayload>(stream);
            device.Clear(clear.clearFlags, clear.color, clear.depth, clear.stencil);
            stream.ReleaseRead();
            return true;
        }
        case kGfxCmd_SetInvertCulling: device.SetInvertCulling(ReadFlag(stream)); return true;
        case kGfxCmd_SetForcedCullMode: device.SetForcedCullMode(ReadUnit<int32_t>(stream)); return true;
        case kGfxCmd_SetInvertProjectionMatrix: device.SetInvertProjectionMatrix(ReadFlag(stream)); return true;
        case kGfxCmd_BlendBarrier: device.BlendBarrier(); return true;
        case kGfxCmd_CreateBlendState:
            CreateState<ClientDeviceBlendState>(stream, &GfxDevice::CreateBlendState);
            return true;
        case kGfxCmd_CreateDepthState:
            CreateState<ClientDeviceDepthState>(stream, &GfxDevice::CreateDepthState);
            return true;
        case kGfxCmd_CreateStencilState:
            CreateState<ClientDeviceStencilState>(stream, &GfxDevice::CreateStencilState);
            return true;
        case kGfxCmd_CreateRasterState:
            CreateState<ClientDeviceRasterState>(stream, &GfxDevice::CreateRasterState);
            return true;
        case kGfxCmd_SetBlendState:
            device.SetBlendState(ReadRecord<ClientDeviceBlendState>(stream)->backend);
            return true;
        case kGfxCmd_SetDepthState:
            device.SetDepthState(ReadRecord<ClientDeviceDepthState>(stream)->backend);
            return true;
        case kGfxCmd_SetStencilState:
        {
            // The record is read in a statement of its own because C++ does not fix the order in
            // which arguments are evaluated. Two reads inside one call could swap the record and
            // the number that follows it. Other cases with several units do the same.
            ClientDeviceStencilState* state = ReadRecord<ClientDeviceStencilState>(stream);
            device.SetStencilState(state->backend, ReadUnit<int32_t>(stream));
            return true;
        }
        case kGfxCmd_SetRasterState:
            device.SetRasterState(ReadRecord<ClientDeviceRasterState>(stream)->backend);
            return true;
        case kGfxCmd_SetSRGBWrite: device.SetSRGBWrite(ReadFlag(stream)); return true;
        case kGfxCmd_SetWorldMatrix: device.SetWorldMatrix(ToMatrix(ReadUnit<GfxMatrixPayload>(stream))); return true;
        case kGfxCmd_SetViewMatrix: device.SetViewMatrix(ToMatrix(ReadUnit<GfxMatrixPayload>(stream))); return true;
        case kGfxCmd_SetProjectionMatrix:
            device.SetProjectionMatrix(ToMatrix(ReadUnit<GfxMatrixPayload>(stream)));
            return true;
        case kGfxCmd_SetLODFade: device.SetLODFade(ReadUnit<float>(stream)); return true;
        // Just the low byte decides: 0x01 gives true, while 0x100 gives false.
        case kGfxCmd_SetMirroredWorld: device.SetMirroredWorld((ReadUnit<uint32_t>(stream) & 0xFF) != 0); return true;
        case kGfxCmd_SetViewport: device.SetViewport(ReadUnit<GfxRect>(stream)); return true;
        case kGfxCmd_SetScissorRect: device.SetScissorRect(ReadUnit<GfxRect>(stream)); return true;
        case kGfxCmd_DisableScissor: device.DisableScissor(); return true;
        case kGfxCmd_SetTextures:
        {
            GfxTexturesHeader header = ReadUnit<GfxTexturesHeader>(stream);
            // The bindings are used where they lie in the ring, and the pointer is meant for this
            // call alone. With a count of 3, the bytes taken are three times the size of one
            // binding, straight after the header.
            const void* bindings = stream.ReserveRead(header.count * uint32_t(sizeof(GfxTextureBinding)), 4);
            device.SetTextures(int32_t(header.programType), int32_t(header.count),
                               static_cast<const GfxTextureBinding*>(bindings));
            return true;
        }
        case kGfxCmd_SetTextureParams:
        {
            GfxTextureParamsPayload payload = ReadUnit<GfxTextureParamsPayload>(stream);
            GfxTextureParams params;
            params.filterMode = int32_t(payload.filterMode);
            params.wrapMode = int32_t(payload.wrapMode);
            params.anisotropy = payload.anisotropy;
            params.mipBias = payload.mipBias;
            params.hasMipMaps = payload.hasMipMaps != 0;
            params.colorSpace = int32_t(payload.colorSpace);
            params.shadowSamplingMode = int32_t(payload.furtherSampling);
            device.SetTextureParams(int32_t(payload.textureID), int32_t(payload.dimension), params);
            stream.ReleaseRead();
            return true;
        }
        case kGfxCmd_SetShaderPropertiesCopied: RunSetShaderPropertiesCopied(stream); return true;
        case kGfxCmd_SetShaderPropertiesShared: RunSetShaderPropertiesShared(stream); return true;
        case kGfxCmd_DestroySubProgram: device.DestroySubProgram(ReadGfxPointer<ShaderSubProgram>(stream)); return true;
        case kGfxCmd_RegisterConstantBuffer:
        {
            int32_t nameID = ReadUnit<int32_t>(stream);
            device.RegisterConstantBuffer(nameID, ReadUnit<int32_t>(stream));
            return true;
        }
        case kGfxCmd_SetGlobalDepthBias:
        {
            float bias = ReadUnit<float>(stream);
            device.SetGlobalDepthBias(bias, ReadUnit<float>(stream));
            return true;
        }
        case kGfxCmd_SetWireframe: device.SetWireframe(ReadFlag(stream)); return true;
        case kGfxCmd_SetStereoTarget: device.SetStereoTarget(ReadUnit<int32_t>(stream)); return true;
        case kGfxCmd_IssuePluginEvent: device.IssuePluginEvent(ReadUnit<int32_t>(stream)); return true;
        case kGfxCmd_VRForwardFirst: device.VRForwardFirst(ReadUnit<int32_t>(stream)); return true;
        case kGfxCmd_VRForwardSecond: device.VRForwardSecond(ReadUnit<int32_t>(stream)); return true;
        case kGfxCmd_VRForwardThird: device.VRForwardThird(ReadUnit<int32_t>(stream)); return true;
        case kGfxCmd_HandleInvalidState:
        {
            // The reply address points into the waiting side's memory, so it is written just while
            // CanReply() holds, and before Signal() lets that side read it.
            auto* reply = ReadGfxPointer<uint8_t>(stream);
            const bool handled = device.HandleInvalidState();
            if (reply != nullptr && CanReply())
                *reply = handled ? 1 : 0;
            Signal();
            return true;
        }
        case kGfxCmd_EnterStream:
            // A null stream is read but ignored, and reading goes on where it was. Otherwise the
            // next command comes from the lent stream until a leave command is met there.
            if (StreamRingBuffer* lent = ReadGfxPointer<StreamRingBuffer>(stream))
                m_CurrentStream = lent;
            return true;
        case kGfxCmd_LeaveStream: HandBackStream(ReadGfxPointer<StreamRingBuffer>(stream)); return true;
        case kGfxCmd_IssuePluginEventCallback:
        {
            auto callback = ReadGfxPointer<void(int32_t)>(stream);
            device.IssuePluginEventCallback(callback, ReadUnit<int32_t>(stream));
            return true;
        }
        case kGfxCmd_BeginDynamicBatching:
        {
            GfxBeginDynamicBatchingPayload batch = ReadUnit<GfxBeginDynamicBatchingPayload>(stream);
            // Opens a batch that the mesh commands after it add to and the end command closes. The
            // declaration is the client's record and is turned into the back end's here.
            device.BeginDynamicBatching(batch.bindings, batch.channelValue, batch.stride,
                                        BackendDeclarationOf(FromAddress<VertexDeclaration>(batch.declaration)),
                                        uint32_t(batch.vertexCount), uint32_t(batch.indexCount), batch.topology);
            return true;
        }
        case kGfxCmd_DynamicBatchMesh:
        {
            // Matrix values are inside the command, but vertices and indices are passed as
            // addresses. That memory has to stay alive until this command has been performed.
            GfxDynamicBatchMeshPayload mesh = ReadUnit<GfxDynamicBatchMeshPayload>(stream);
            device.DynamicBatchMesh(ToMatrix(mesh.matrix), FromAddress<const uint8_t>(mesh.vertexSource),
                                    mesh.firstVertex, mesh.vertexCount, FromAddress<const uint16_t>(mesh.indices),
                                    mesh.indexCount, mesh.channelFlags);
            stream.ReleaseRead();
            return true;
        }
        case kGfxCmd_EndDynamicBatching:
            device.EndDynamicBatching(ReadUnit<int32_t>(stream));
            stream.ReleaseRead();
            return true;
        case kGfxCmd_AddBatchedDrawStats:
        case kGfxCmd_AddDynamicBatchStats:
        {
            GfxStatsPayload stats = ReadUnit<GfxStatsPayload>(stream);
            // Both commands share one payload layout, and the code alone decides which counters
            // grow.
            if (command == kGfxCmd_AddBatchedDrawStats)
                device.AddBatchedDrawStats(stats.primitives, stats.vertices, stats.objects);
            else
                device.AddDynamicBatchStats(stats.primitives, stats.vertices, stats.objects);
            stream.ReleaseRead();
            return true;
        }
        case kGfxCmd_AddSetPassCall: device.AddSetPassCall(); return true;
        case kGfxCmd_ReleaseSharedVertexData:
            // Commands before this one may still have read the data: only now is it let go.
            if (ThreadSharedObject* data = ReadGfxPointer<ThreadSharedObject>(stream))
                data->Release(kMemVertexData);
            return true;
        // The three release commands differ in the memory label they pass along. Their place in
        // the stream is what protects the data, so they must be written after the last command
        // that uses it.
        case kGfxCmd_ReleaseAsyncCommandArg:
            if (ThreadSharedObject* argument = ReadGfxPointer<ThreadSharedObject>(stream))
                argument->Release(kMemTempJobAlloc);
            return true;
        case kGfxCmd_ReleaseSharedTextureData:
            if (ThreadSharedObject* data = ReadGfxPointer<ThreadSharedObject>(stream))
                data->Release(kMemTexture);
            return true;
        default: return false;
    }
}

// Creates, fills, names and deletes buffers, surfaces, textures and programs. The client's records
// get their backend pointers here, so a create has to be performed before other commands unwrap
// the same record.
bool GfxDeviceWorker::RunResourceCommand(uint32_t command, StreamRingBuffer& stream)
{
    GfxDevice& device = *m_Backend;
    switch (command)
    {
        case kGfxCmd_CreateIndexBuffer:
            ReadRecord<ThreadedIndexBuffer>(stream)->backend = device.CreateIndexBuffer();
            stream.ReleaseRead();
            return true;
        case kGfxCmd_CreateVertexBuffer:
            ReadRecord<ThreadedVertexBuffer>(stream)->backend = device.CreateVertexBuffer();
            stream.ReleaseRead();
            return true;
        case kGfxCmd_DeleteBuffer:
        {
            GfxBuffer* buffer = ReadRecord<GfxBuffer>(stream);
            // The back end's buffer is looked up through the record, so it must be deleted before
            // the record is destroyed.
            device.DeleteBuffer(BackendBufferOf(buffer));
            DestroyThreadedBuffer(buffer);
            stream.ReleaseRead();
            return true;
        }
        case kGfxCmd_UpdateBuffer: RunUpdateBuffer(stream); return true;
        case kGfxCmd_EndBufferWrite: RunEndBufferWrite(stream); return true;
        case kGfxCmd_AllocRenderSurface:
        {
            ClientDeviceRenderSurface* surface = ReadRecord<ClientDeviceRenderSurface>(stream);
            // The low byte alone carries the flag. The surface made here has no platform storage
            // yet; the create commands for color and depth add it.
            surface->backend = device.AllocRenderSurface((ReadUnit<uint32_t>(stream) & 0xFF) != 0);
            stream.ReleaseRead();
            return true;
        }
        case kGfxCmd_CreateColorSurfacePlatform: RunCreateSurfacePlatform(stream, true); return true;
        case kGfxCmd_CreateDepthSurfacePlatform: RunCreateSurfacePlatform(stream, false); return true;
        case kGfxCmd_DestroyRenderSurfacePlatform:
            device.DestroyRenderSurfacePlatform(BackendSurfaceOf(ReadRecord<ClientDeviceRenderSurface>(stream)));
            stream.ReleaseRead();
            return true;
        case kGfxCmd_FreeRenderSurface:
        {
            ClientDeviceRenderSurface* surface = ReadRecord<ClientDeviceRenderSurface>(stream);
            // Same order as for buffers: the back end's surface first, then the client's record
            // that holds the pointer to it.
            device.FreeRenderSurface(surface->backend);
            ORVEX_FREE(kMemGfxDevice, surface);
            stream.ReleaseRead();
            return true;
        }
        case kGfxCmd_DiscardContents:
        {
            RenderSurface* backend = BackendSurfaceOf(ReadRecord<ClientDeviceRenderSurface>(stream));
            device.DiscardContents(backend);
            stream.ReleaseRead();
            return true;
        }
        case kGfxCmd_SetRenderTargets: RunSetRenderTargets(stream); return true;
        case kGfxCmd_ResolveColorSurface:
        {
            RenderSurface* source = BackendSurfaceOf(ReadRecord<ClientDeviceRenderSurface>(stream));
            device.ResolveColorSurface(source, BackendSurfaceOf(ReadRecord<ClientDeviceRenderSurface>(stream)));
            stream.ReleaseRead();
            return true;
        }
        case kGfxCmd_ResolveDepthIntoTexture:
        {
            GfxSurfacePairPayload pair = ReadUnit<GfxSurfacePairPayload>(stream);
            device.ResolveDepthIntoTexture(BackendSurfaceOf(FromAddress<RenderSurface>(pair.first)),
                                           BackendSurfaceOf(FromAddress<RenderSurface>(pair.second)));
            stream.ReleaseRead();
            return true;
        }
        case kGfxCmd_CopyRenderSurfaceDesc:
        {
            RenderSurface* destination = BackendSurfaceOf(ReadRecord<ClientDeviceRenderSurface>(stream));
            device.CopyRenderSurfaceDesc(destination, BackendSurfaceOf(ReadRecord<ClientDeviceRenderSurface>(stream)));
            stream.ReleaseRead();
            return true;
        }
        case kGfxCmd_SetSurfaceHint:
        {
            GfxSurfaceHintPayload hint = ReadUnit<GfxSurfaceHintPayload>(stream);
            device.SetSurfaceHint(BackendSurfaceOf(FromAddress<RenderSurface>(hint.surface)), hint.first, hint.second);
            stream.ReleaseRead();
            return true;
        }
        case kGfxCmd_SetBackBufferColorDepthSurface:
        {
            RenderSurface* color = BackendSurfaceOf(ReadRecord<ClientDeviceRenderSurface>(stream));
            RenderSurface* depth = BackendSurfaceOf(ReadRecord<ClientDeviceRenderSurface>(stream));
            device.SetBackBufferColorDepthSurface(color, depth);
            return true;
        }
        case kGfxCmd_RegisterNativeTexture:
        {
            GfxRegisterNativeTexturePayload native = ReadUnit<GfxRegisterNativeTexturePayload>(stream);
            device.RegisterNativeTexture(int32_t(native.textureID), intptr_t(native.nativeTexture), native.dimension);
            return true;
        }
        case kGfxCmd_UnregisterNativeTexture: device.UnregisterNativeTexture(ReadUnit<int32_t>(stream)); return true;
        case kGfxCmd_UploadTexture2D: RunUploadTexture2D(stream); return true;
        case kGfxCmd_UploadTextureSubData2D: RunUploadTextureSubData2D(stream); return true;
        case kGfxCmd_UploadTextureCube: RunUploadTextureCube(stream); return true;
        case kGfxCmd_UploadTexture3D: RunUploadTexture3D(stream); return true;
        case kGfxCmd_DeleteTexture:
            device.DeleteTexture(ReadUnit<int32_t>(stream));
            stream.ReleaseRead();
            return true;
        case kGfxCmd_CreateGpuProgram: RunCreateGpuProgram(stream); return true;
        case kGfxCmd_SetShaders: RunSetShaders(stream); return true;
        case kGfxCmd_DestroyGpuProgram: device.DestroyGpuProgram(ReadGfxPointer<GpuProgram>(stream)); return true;
        case kGfxCmd_SetTextureName:
        {
            GfxTextureNamePayload name = ReadUnit<GfxTextureNamePayload>(stream);
            // The length counts the closing zero, so "Sky" is sent as 4 bytes and can be used as a
            // C string directly in the ring.
            const void* text = stream.ReserveRead(name.lengthWithTerminator, 4);
            device.SetTextureName(name.textureID, static_cast<const char*>(text));
            return true;
        }
        case kGfxCmd_SetRenderSurfaceName:
        case kGfxCmd_SetBufferName:
        case kGfxCmd_SetGpuProgramName:
        {
            GfxNamedObjectPayload named = ReadUnit<GfxNamedObjectPayload>(stream);
            const char* name = static_cast<const char*>(stream.ReserveRead(named.lengthWithTerminator, 4));
            // Surfaces and buffers are client records and must be unwrapped, while a program's
            // address is already the back end's own, as RunCreateGpuProgram hands that out.
            if (command == kGfxCmd_SetRenderSurfaceName)
                device.SetRenderSurfaceName(BackendSurfaceOf(FromAddress<RenderSurface>(named.object)), name);
            else if (command == kGfxCmd_SetBufferName)
                device.SetBufferName(BackendBufferOf(FromAddress<GfxBuffer>(named.object)), name);
            else
                device.SetGpuProgramName(FromAddress<GpuProgram>(named.object), name);
            return true;
        }
        default: return false;
    }
}

// Covers frames, fences, readback, timing and ownership. Where the client waits for an answer, the
// work and the reply come first and Signal() last.
bool GfxDeviceWorker::RunFrameCommand(uint32_t command, StreamRingBuffer& stream)
{
    GfxDevice& device = *m_Backend;
    switch (command)
    {
        case kGfxCmd_BeginFrame: device.BeginFrame(); return true;
        case kGfxCmd_EndFrame: device.EndFrame(); return true;
        case kGfxCmd_PresentFrameRequest: RunPresentFrame(stream); return true;
        case kGfxCmd_FinishRendering:
            device.FinishRendering();
            Signal();
            return true;
        case kGfxCmd_InsertCPUFence:
            stream.ReleaseRead();
            // Counted before the signal: a waiter that wakes compares against this count and would
            // go back to sleep if it had not yet grown.
            m_ExecutedFences.fetch_add(1, std::memory_order_acq_rel);
            m_FenceSemaphore.Signal();
            return true;
        case kGfxCmd_CaptureScreenshot:
        {
            GfxCaptureScreenshotPayload capture = ReadUnit<GfxCaptureScreenshotPayload>(stream);
            // The pixels go straight into the client's memory, so the capture is not even tried
            // unless a reply is possible; the result then counts as not captured.
            bool captured = CanReply() && device.CaptureScreenshot(capture.x, capture.y, capture.width, capture.height,
                                                     FromAddress<uint8_t>(capture.destination));
            if (CanReply())
                *FromAddress<uint8_t>(capture.reply) = captured ? 1 : 0;
            stream.ReleaseRead();
            Signal();
            return true;
        }
        case kGfxCmd_ReadbackImage:
        {
            GfxReadbackImagePayload readback = ReadUnit<GfxReadbackImagePayload>(stream);
            // The image is the client's object and is dereferenced here, so the CanReply() test
            // has to stand first in the expression.
            bool read = CanReply() && device.ReadbackImage(*FromAddress<ImageReference>(readback.image), readback.left,
                                             readback.bottom, readback.width, readback.height, readback.destinationX,
                                             readback.destinationY);
            if (CanReply())
                *FromAddress<uint8_t>(readback.reply) = read ? 1 : 0;
            Signal();
            return true;
        }
        case kGfxCmd_GrabIntoRenderTexture:
        {
            GfxGrabPayload grab = ReadUnit<GfxGrabPayload>(stream);
            device.GrabIntoRenderTexture(BackendSurfaceOf(FromAddress<RenderSurface>(grab.color)),
                                         BackendSurfaceOf(FromAddress<RenderSurface>(grab.depth)), grab.x, grab.y,
                                         grab.width, grab.height);
            stream.ReleaseRead();
            return true;
        }
        case kGfxCmd_SetActiveContext:
            device.SetActiveContext(FromAddress<void>(ReadUnit<uint64_t>(stream)));
            Signal();
            return true;
        case kGfxCmd_ResetFrameStats: device.ResetFrameStats(); return true;
        case kGfxCmd_BeginFrameStatsTimer:
            device.GetFrameStats().BeginTimer();
            // Remembers the wait total so far, so that the end command can work out how much
            // waiting fell inside the timed stretch.
            m_ReaderWaitAtTimerStart = stream.GetReaderWaitSeconds();
            return true;
        case kGfxCmd_EndFrameStatsTimer:
        {
            GfxDeviceStats& stats = device.GetFrameStats();
            stats.EndTimer();
            // Time spent asleep for lack of commands is not work and is taken out. If the timer
            // shows 0.016 s and the wait total grew by 0.005 s since the start, 0.011 s remains.
            double waited = stream.GetReaderWaitSeconds() - m_ReaderWaitAtTimerStart;
            double executing = double(stats.Recorder().timedDuration) - waited;
            stats.Recorder().timedDuration = float(executing);
            return true;
        }
        case kGfxCmd_SaveStats: device.SaveStats(); return true;
        case kGfxCmd_RestoreStats: device.RestoreStats(); return true;
        case kGfxCmd_SynchronizeStats: RunSynchronizeStats(); return true;
        case kGfxCmd_Quit:
            // The loop in Run ends once this command returns, so commands written after it are not
            // performed by that loop.
            m_Quit = true;
            Signal();
            return true;
        case kGfxCmd_AcquireThreadOwnership:
            // The command is named from the client's side: for the client to acquire the device,
            // this thread must first let go. The signal comes afterwards, so the client does not
            // take it too early.
            device.ReleaseThreadOwnership();
            Signal();
            return true;
        case kGfxCmd_ReleaseThreadOwnership:
            // The reverse case: the client has let go, so this thread takes the device back and
            // registers itself again before it signals.
            device.AcquireThreadOwnership();
            SetBackendGfxDeviceThread();
            Signal();
            return true;
        case kGfxCmd_EndDynamicVBOFrame:
            // Grants last for one frame. A draw that names a chunk from before this point finds no
            // entry and is skipped.
            m_GrantedChunks.clear();
            device.EndDynamicVBOFrame(uint16_t(ReadUnit<uint32_t>(stream)));
            stream.ReleaseRead();
            return true;
        case kGfxCmd_SelectDisplay: device.SelectDisplay(ReadUnit<int32_t>(stream)); return true;
        default: return false;
    }
}

// The payload is copied out, then the data is fetched by reference, from the scratch array or from
// the ring. Release and cleanup wait until the back end has returned, since it may be reading
// either place.
void GfxDeviceWorker::RunUploadTexture2D(StreamRingBuffer& stream)
{
    GfxUploadTexture2DPayload upload = ReadUnit<GfxUploadTexture2DPayload>(stream);
    const void* data = ReadDataBlock(stream, upload.dataSize, (upload.uploadFlags & kGfxDataByReference) != 0);
    m_Backend->UploadTexture2D(upload.textureID, upload.dimension, static_cast<const uint8_t*>(data), upload.dataSize,
                               upload.width, upload.height, upload.format, upload.mipCount, upload.uploadFlags,
                               upload.usageMode, upload.colorSpace);
    stream.ReleaseRead();
    ReleaseScratch();
}

void GfxDeviceWorker::RunUploadTextureSubData2D(StreamRingBuffer& stream)
{
    GfxUploadTextureSubData2DPayload upload = ReadUnit<GfxUploadTextureSubData2DPayload>(stream);
    // Partial uploads have no by-reference form here: the bytes always travel with the command.
    const void* data = ReadDataBlock(stream, upload.dataSize, false);
    m_Backend->UploadTextureSubData2D(upload.textureID, static_cast<const uint8_t*>(data), upload.dataSize,
                                      upload.mipLevel, upload.x, upload.y, upload.width, upload.height, upload.format,
                                      upload.colorSpace);
    stream.ReleaseRead();
    ReleaseScratch();
}

void GfxDeviceWorker::RunUploadTextureCube(StreamRingBuffer& stream)
{
    GfxUploadTextureCubePayload upload = ReadUnit<GfxUploadTextureCubePayload>(stream);
    // A single block holds the data of the whole cube; faceDataSize goes along so that the back
    // end can tell the faces apart.
    const void* data = ReadDataBlock(stream, upload.dataSize, (upload.uploadFlags & kGfxDataByReference) != 0);
    m_Backend->UploadTextureCube(upload.textureID, static_cast<const uint8_t*>(data), upload.dataSize,
                                 upload.faceDataSize, upload.faceWidth, upload.format, upload.mipCount,
                                 upload.uploadFlags, upload.colorSpace);
    stream.ReleaseRead();
    ReleaseScratch();
}

void GfxDeviceWorker::RunUploadTexture3D(StreamRingBuffer& stream)
{
    GfxUploadTexture3DPayload upload = ReadUnit<GfxUploadTexture3DPayload>(stream);
    // The flag is tested here to find the data, and uploadFlags is still passed on unchanged.
    const void* data = ReadDataBlock(stream, upload.dataSize, (upload.uploadFlags & kGfxDataByReference) != 0);
    m_Backend->UploadTexture3D(upload.textureID, static_cast<const uint8_t*>(data), upload.dataSize, upload.width,
                               upload.height, upload.depth, upload.format, upload.mipCount, upload.uploadFlags);
    stream.ReleaseRead();
    ReleaseScratch();
}

// A command without data is valid: the back end gets a null pointer together with the full size,
// and no block is read from the stream. The writer must set hasData to match what it wrote.
void GfxDeviceWorker::RunUpdateBuffer(StreamRingBuffer& stream)
{
    GfxUpdateBufferPayload update = ReadUnit<GfxUpdateBufferPayload>(stream);
    const void* data = nullptr;
    if (update.hasData != 0)
        data = ReadDataBlock(stream, uint32_t(update.size), (update.flags & kGfxDataByReference) != 0);
    m_Backend->UpdateBuffer(BackendBufferOf(FromAddress<GfxBuffer>(update.buffer)), update.usage,
                            update.strideOrFormat, uint32_t(update.size), data, update.flags);
}

// The client's write is replayed as one step: map the range, copy the bytes, unmap. The block is
// read before any check, so a rejected write still leaves the stream at the next command.
void GfxDeviceWorker::RunEndBufferWrite(StreamRingBuffer& stream)
{
    GfxEndBufferWritePayload write = ReadUnit<GfxEndBufferWritePayload>(stream);
    const void* data = ReadDataBlock(stream, uint32_t(write.size), false);
    GfxBuffer* buffer = BackendBufferOf(FromAddress<GfxBuffer>(write.buffer));
    uint64_t bufferSize = buffer != nullptr ? buffer->GetSize() : 0;
    // Testing offset and size on their own first keeps their sum from wrapping past 64 bits. For a
    // buffer of 256 bytes, offset 200 with size 100 passes both single tests and fails on the sum
    // of 300.
    if (write.offset > bufferSize || write.size > bufferSize || write.offset + write.size > bufferSize)
    {
        ErrorString("Illegal offset/size in BeginBufferWrite()");
        return;
    }
    void* mapped = m_Backend->BeginBufferWrite(buffer, size_t(write.offset), size_t(write.size));
    if (mapped == nullptr)
        return;
    if (write.size != 0)
        std::memcpy(mapped, data, size_t(write.size));
    m_Backend->EndBufferWrite(buffer, size_t(write.size));
}

// Gives storage to a surface made earlier by the alloc command. The outcome is kept as a flag on
// the surfaces, since no reply is sent to the client.
void GfxDeviceWorker::RunCreateSurfacePlatform(StreamRingBuffer& stream, bool color)
{
    ClientDeviceRenderSurface* surface = ReadRecord<ClientDeviceRenderSurface>(stream);
    int32_t format = ReadUnit<int32_t>(stream);
    RenderSurface* backend = surface->backend;
    bool created = false;
    if (backend != nullptr)
    {
        // The client filled in its own record, so its RenderSurface part is copied over the back
        // end's object before creation. The record's backend pointer lies outside that part. The
        // copy also overwrites the flags, which is why the failure flag is set after it.
        std::memcpy(static_cast<void*>(backend), static_cast<const RenderSurface*>(surface), sizeof(RenderSurface));
        created = color ? m_Backend->CreateColorSurfacePlatform(backend, format)
                        : m_Backend->CreateDepthSurfacePlatform(backend, format);
        if (!created)
            backend->flags |= RenderSurface::kFlagNoStorage;
    }
    // Also reached when there is no back end surface at all: the client's record is then marked as
    // having no storage.
    if (!created)
        surface->flags |= RenderSurface::kFlagNoStorage;
    stream.ReleaseRead();
}

// Rebuilds the setup with back end surfaces in place of the client's records.
void GfxDeviceWorker::RunSetRenderTargets(StreamRingBuffer& stream)
{
    GfxRenderTargetsPayload targets = ReadUnit<GfxRenderTargetsPayload>(stream);
    RenderTargetSetup setup;
    setup.colorCount = targets.colorCount;
    setup.mipLevel = targets.mipLevel;
    setup.cubeFace = targets.cubeFace;
    setup.flags = targets.flags;
    // Limits the loop to the slots that exist: -1 becomes 0, and a count above kMaxColorSurfaces
    // becomes kMaxColorSurfaces.
    int32_t colorCount = targets.colorCount < 0 ? 0 : targets.colorCount;
    if (colorCount > RenderTargetSetup::kMaxColorSurfaces)
        colorCount = RenderTargetSetup::kMaxColorSurfaces;
    for (int32_t i = 0; i < colorCount; ++i)
    {
        RenderSurface* backend = BackendSurfaceOf(FromAddress<RenderSurface>(targets.color[i]));
        // A color target without a back end surface stands for the back buffer; depth is treated
        // the same way below.
        setup.color[i] = backend != nullptr ? backend : m_Backend->GetBackBufferColorSurface();
    }
    RenderSurface* depth = BackendSurfaceOf(FromAddress<RenderSurface>(targets.depth));
    setup.depth = depth != nullptr ? depth : m_Backend->GetBackBufferDepthSurface();
    m_Backend->SetRenderTargets(setup);
    stream.ReleaseRead();
}

void GfxDeviceWorker::RunPresentFrame(StreamRingBuffer& stream)
{
    GfxPresentPayload present = ReadUnit<GfxPresentPayload>(stream);
    // The frame record is read in place, so the stream is released after the present call and not
    // before.
    if (present.hasFrameRecord != 0)
        m_Backend->PresentFrameRequest(stream.ReserveRead(kGfxFrameRecordSize, 4));
    else
        m_Backend->PresentFrame();
    stream.ReleaseRead();
    // Signalled once the frame has been presented, and just when the client asked for it; an
    // unasked signal would let a later WaitForPresent return too soon.
    if (present.signal != 0)
        m_FrameSemaphore.Signal();
}

// The client waits for the result, and both the program pointer and the outputs are written
// through addresses it supplied. A null source address leaves the source empty and the back end is
// still called.
void GfxDeviceWorker::RunCreateGpuProgram(StreamRingBuffer& stream)
{
    GfxCreateGpuProgramPayload create = ReadUnit<GfxCreateGpuProgramPayload>(stream);
    dynamic_array<uint8_t> source(kMemDynamicArray);
    const uint8_t* bytes = FromAddress<const uint8_t>(create.source);
    if (bytes != nullptr)
        source.append(bytes, bytes + create.sourceSize);
    GpuProgram* program = m_Backend->CreateGpuProgram(int32_t(create.programType), source.data(), source.size(),
                                                      *FromAddress<GpuProgramOutputs>(create.outputs));
    *FromAddress<GpuProgram*>(create.reply) = program;
    // The program pointer has to be visible to the other thread before the signal wakes it. After
    // the signal the reply and outputs are not touched again, because the client may let them go.
    std::atomic_thread_fence(std::memory_order_seq_cst);
    Signal();
    stream.ReleaseRead();
}

// Refreshes the live counters and copies them under the lock GetLastFrameStats also takes, so a
// reader cannot see a copy that is half old and half new.
void GfxDeviceWorker::RunSynchronizeStats()
{
    Mutex::AutoLock lock(m_StatsMutex);
    GfxDeviceStats& stats = m_Backend->GetFrameStats();
    stats.Refresh();
    m_StatsCopy = stats;
}

// Handles the chunks of dynamic geometry, sparse textures, compute buffers and draws without
// geometry.
bool GfxDeviceWorker::RunComputeCommand(uint32_t command, StreamRingBuffer& stream)
{
    GfxDevice& device = *m_Backend;
    switch (command)
    {
        case kGfxCmd_ReleaseDynamicVBOChunk: RunReleaseDynamicChunk(stream); return true;
        case kGfxCmd_DrawDynamicVBOChunk: RunDrawDynamicChunk(stream); return true;
        case kGfxCmd_CreateSparseTexture:
        {
            GfxCreateSparseTexturePayload create = ReadUnit<GfxCreateSparseTexturePayload>(stream);
            GfxRect tile = device.CreateSparseTexture(create.textureID, create.width, create.height, create.format,
                                                      create.mipCount, create.colorSpace);
            // The client's reply is an array of two numbers, width first and then height. The
            // signal is sent even when no reply can be written, so the waiting side is not left
            // hanging.
            if (int32_t* reply = CanReply() ? FromAddress<int32_t>(create.reply) : nullptr)
            {
                reply[0] = tile.width;
                reply[1] = tile.height;
            }
            stream.ReleaseRead();
            Signal();
            return true;
        }
        case kGfxCmd_UploadSparseTextureTile: RunUploadSparseTextureTile(stream); return true;
        case kGfxCmd_SetComputeBufferData:
        {
            int32_t bufferID = ReadUnit<int32_t>(stream);
            uint32_t size = uint32_t(ReadUnit<uint64_t>(stream));
            // This data always comes as a large block, whatever its size, so it goes through
            // m_Scratch without the choice ReadDataBlock makes.
            m_Scratch.resize(size);
            stream.ReadLargeBlock(m_Scratch.data(), size, 4, kGfxLargeBlockChunkSize);
            device.SetComputeBufferData(bufferID, m_Scratch.data(), size);
            return true;
        }
        case kGfxCmd_GetComputeBufferData:
        {
            int32_t bufferID = ReadUnit<int32_t>(stream);
            uint64_t size = ReadUnit<uint64_t>(stream);
            void* destination = ReadGfxPointer<void>(stream);
            if (CanReply())
                device.GetComputeBufferData(bufferID, destination, size_t(size));
            stream.ReleaseRead();
            Signal();
            return true;
        }
        case kGfxCmd_CopyComputeBufferCount:
        {
            int32_t source = ReadUnit<int32_t>(stream);
            int32_t destination = ReadUnit<int32_t>(stream);
            device.CopyComputeBufferCount(source, destination, ReadUnit<uint32_t>(stream));
            return true;
        }
        case kGfxCmd_SetRandomWriteTargetTexture:
        case kGfxCmd_SetRandomWriteTargetBuffer:
        {
            // Textures and buffers share the layout of index and then ID; the command code tells
            // what the ID refers to.
            int32_t index = ReadUnit<int32_t>(stream);
            int32_t id = ReadUnit<int32_t>(stream);
            if (command == kGfxCmd_SetRandomWriteTargetTexture)
                device.SetRandomWriteTargetTexture(index, id);
            else
                device.SetRandomWriteTargetBuffer(index, id);
            return true;
        }
        case kGfxCmd_ClearRandomWriteTargets: device.ClearRandomWriteTargets(); return true;
        case kGfxCmd_CreateComputeBuffer:
        {
            int32_t bufferID = ReadUnit<int32_t>(stream);
            uint64_t count = ReadUnit<uint64_t>(stream);
            uint64_t stride = ReadUnit<uint64_t>(stream);
            device.CreateComputeBuffer(bufferID, uint32_t(count), uint32_t(stride), ReadUnit<uint32_t>(stream));
            return true;
        }
        case kGfxCmd_DestroyComputeBuffer: device.DestroyComputeBuffer(ReadUnit<int32_t>(stream)); return true;
        case kGfxCmd_DrawNullGeometry:
        case kGfxCmd_DrawNullGeometryIndirect:
        {
            // Both commands carry three numbers, and the last two mean different things to the two
            // calls. The indirect call takes the third as unsigned.
            int32_t topology = ReadUnit<int32_t>(stream);
            int32_t second = ReadUnit<int32_t>(stream);
            int32_t third = ReadUnit<int32_t>(stream);
            if (command == kGfxCmd_DrawNullGeometry)
                device.DrawNullGeometry(topology, second, third);
            else
                device.DrawNullGeometryIndirect(topology, second, uint32_t(third));
            return true;
        }
        default: return false;
    }
}

void GfxDeviceWorker::RunUploadSparseTextureTile(StreamRingBuffer& stream)
{
    GfxUploadSparseTilePayload tile = ReadUnit<GfxUploadSparseTilePayload>(stream);
    // A tile may come without data. No block is then in the stream, and reading one would eat into
    // the next command.
    const void* data = tile.dataSize != 0 ? ReadDataBlock(stream, tile.dataSize, false) : nullptr;
    m_Backend->UploadSparseTextureTile(tile.textureID, tile.tileX, tile.tileY, tile.mipLevel,
                                       static_cast<const uint8_t*>(data), tile.dataSize, tile.pitch);
    stream.ReleaseRead();
    ReleaseScratch();
}

// Brings a chunk the client has filled into the back end's dynamic buffer. It asks the back end
// for a chunk of the same size, reads the bytes straight into it, and remembers the pair so that a
// later draw can find it by the client's ID.
void GfxDeviceWorker::RunReleaseDynamicChunk(StreamRingBuffer& stream)
{
    GfxReleaseDynamicChunkPayload release = ReadUnit<GfxReleaseDynamicChunkPayload>(stream);
    // Indices are 2 bytes each: 100 vertices with a stride of 32 and 150 indices make 3200 and 300
    // bytes.
    uint32_t vertexBytes = release.vertexCount * release.stride;
    uint32_t indexBytes = release.indexCount * 2;
    DynamicVBO* vbo = m_Backend->IsValidState() ? m_Backend->GetDynamicVBO() : nullptr;
    // The back end's own chunk: the client's handle names a chunk of the client's numbering.
    DynamicVBOChunkHandle chunk;
    bool granted = vbo != nullptr &&
                   vbo->GetChunk(release.stride, release.vertexCount, release.indexCount, release.topology, chunk);
    // A grant without the memory asked for cannot take the bytes either.
    granted = granted && (release.vertexCount == 0 || chunk.vertexData != nullptr) &&
              (release.indexCount == 0 || chunk.indexData != nullptr);
    // The blocks are read even without a grant, with a null target, because the stream must move
    // past them to the next command. The index block is in the stream just when there are indices.
    stream.ReadLargeBlock(granted ? chunk.vertexData : nullptr, vertexBytes, 4, kGfxLargeBlockChunkSize);
    if (release.indexCount != 0)
        stream.ReadLargeBlock(granted ? chunk.indexData : nullptr, indexBytes, 4, kGfxLargeBlockChunkSize);
    if (granted)
    {
        vbo->ReleaseChunk(chunk, release.vertexCount, release.indexCount);
        // The range covers the whole chunk from its start, for draws that bring no ranges of their
        // own.
        DynamicVBODrawRange committed{release.stride, 0, release.vertexCount, 0, release.indexCount};
        m_GrantedChunks.push_back(GrantedChunk{release.chunk.chunkID, chunk, committed});
    }
    stream.ReleaseRead();
}

// Draws a chunk that an earlier release command filled. If the back end has no dynamic buffer or
// the ID has no grant, the draw is dropped, but its bytes are still consumed.
void GfxDeviceWorker::RunDrawDynamicChunk(StreamRingBuffer& stream)
{
    GfxDrawDynamicChunkPayload draw = ReadUnit<GfxDrawDynamicChunkPayload>(stream);
    const void* ranges = draw.rangeCount != 0
                             ? stream.ReserveRead(draw.rangeCount * uint32_t(sizeof(DynamicVBODrawRange)), 4)
                             : nullptr;
    const GrantedChunk* granted = nullptr;
    // Searched from the newest entry back, so a repeated client ID finds its latest grant. With
    // three entries the indices tested are 2, 1 and 0; with none, the loop is not entered.
    for (size_t i = m_GrantedChunks.size(); i-- > 0;)
    {
        if (m_GrantedChunks[i].clientChunkID == draw.chunk.chunkID)
        {
            granted = &m_GrantedChunks[i];
            break;
        }
    }
    DynamicVBO* vbo = m_Backend->IsValidState() ? m_Backend->GetDynamicVBO() : nullptr;
    if (vbo != nullptr && granted != nullptr)
    {
        // Without ranges the chunk is drawn as it was released.
        const DynamicVBODrawRange* drawn =
            ranges != nullptr ? static_cast<const DynamicVBODrawRange*>(ranges) : &granted->committed;
        vbo->DrawChunk(granted->backend, draw.bindings, draw.channelMask,
                       BackendDeclarationOf(FromAddress<VertexDeclaration>(draw.declaration)), drawn,
                       ranges != nullptr ? int32_t(draw.rangeCount) : 1);
    }
    // The ranges lie in the ring and are read by DrawChunk, so the release has to wait until here.
    stream.ReleaseRead();
}

// Rebuilds a property sheet from its flat bytes. A missing block or one that ReadFlat refuses
// leaves the back end's properties as they were.
void GfxDeviceWorker::RunSetShaderPropertiesCopied(StreamRingBuffer& stream)
{
    const uint64_t size = ReadUnit<uint64_t>(stream);
    const void* data = ReadDataBlock(stream, uint32_t(size), false);
    // The sheet refers to its block and may write into it: it gets a copy of its own.
    dynamic_array<uint8_t> block(kMemTempAlloc);
    if (data != nullptr)
        block.append(static_cast<const uint8_t*>(data), static_cast<const uint8_t*>(data) + size);
    // The block now has its own copy, so the ring space and scratch can go back before the back
    // end does its work.
    stream.ReleaseRead();
    ReleaseScratch();
    // Declared after the block on purpose: locals are destroyed in reverse order, so the sheet is
    // gone before the bytes it refers to.
    ShaderPropertySheet sheet(kMemTempAlloc);
    if (data != nullptr && sheet.ReadFlat(block.data(), block.size()))
        m_Backend->SetShaderPropertiesCopied(sheet);
}

// The sheet itself is shared by address, and the command carries one reference to it. That
// reference is dropped after the back end call; releasing earlier could free the sheet while it is
// in use.
void GfxDeviceWorker::RunSetShaderPropertiesShared(StreamRingBuffer& stream)
{
    auto* sheet = ReadGfxPointer<ShaderPropertySheet>(stream);
    if (sheet == nullptr)
        return;
    m_Backend->SetShaderPropertiesShared(*sheet);
    sheet->Release(sheet->GetMemoryLabel());
}

// Collects the programs, parameter sets and parameter bytes of all stages, and then hands them
// over in one call. The bytes are gathered in m_ShaderStreams, which is kept between calls and
// just emptied at the start.
void GfxDeviceWorker::RunSetShaders(StreamRingBuffer& stream)
{
    GfxSetShadersPayload shaders = ReadUnit<GfxSetShadersPayload>(stream);
    GpuProgram* programs[kGpuProgramStageCount] = {};
    const GpuProgramParameterSet* sets[kGpuProgramStageCount] = {};
    const uint8_t* streams[kGpuProgramStageCount] = {};
    size_t offsets[kGpuProgramStageCount] = {};
    bool hasStream[kGpuProgramStageCount] = {};
    m_ShaderStreams.clear();
    for (int32_t type = 0; type < kGpuProgramStageCount; ++type)
    {
        programs[type] = FromAddress<GpuProgram>(shaders.programs[type]);
        // A stage without a program has neither length nor bytes in the stream, so nothing may be
        // read for it. Its entries stay null.
        if (programs[type] == nullptr)
            continue;
        sets[type] = FromAddress<const GpuProgramParameterSet>(shaders.parameters[type]);
        uint32_t length = ReadUnit<uint32_t>(stream);
        // Copied out: waiting for the next stage's bytes may hand these back to the writer.
        offsets[type] = m_ShaderStreams.size();
        const uint8_t* bytes = static_cast<const uint8_t*>(stream.ReserveRead(length, 4));
        if (bytes != nullptr)
            m_ShaderStreams.append(bytes, bytes + length);
        hasStream[type] = bytes != nullptr;
    }
    // The array has stopped growing, so offsets can now become pointers. hasStream keeps a stage
    // without bytes at null, which an offset of 0 could not express.
    for (int32_t type = 0; type < kGpuProgramStageCount; ++type)
        streams[type] = hasStream[type] ? m_ShaderStreams.data() + offsets[type] : nullptr;
    // The stream has been read by now, so a device that is not threadable skips the call without
    // upsetting later commands.
    if (m_Backend->IsThreadable())
        static_cast<GfxThreadableDevice*>(m_Backend)->SetShadersThreadable(programs, sets, streams);
}
