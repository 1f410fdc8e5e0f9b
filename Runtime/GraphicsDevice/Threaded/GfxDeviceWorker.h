#pragma once

#include <atomic>
#include <cstdint>
#include <vector>
#include "Runtime/CoreServices/Threads/Mutex.h"
#include "Runtime/CoreServices/Utilities/dynamic_array.h"
#include "Runtime/GraphicsDevice/DynamicVBO.h"
#include "Runtime/GraphicsDevice/GfxDeviceStats.h"
#include "Runtime/PlatformIOS/Semaphore.h"

class GfxDevice;
class StreamRingBuffer;
class Thread;
class ThreadedDisplayList;

// The reading side of the threaded device: takes commands from the client's stream one at a
// time and performs them on the back-end device, on the render thread it owns (or on the
// caller's thread when none was started). It answers the client's waits through three
// semaphores: results of synchronous commands, presented frames and executed CPU fences.
class GfxDeviceWorker
{
public:
    GfxDeviceWorker(int32_t maxDisplayListDepth, StreamRingBuffer* mainStream);
    virtual ~GfxDeviceWorker();
    GfxDeviceWorker(const GfxDeviceWorker&) = delete;
    GfxDeviceWorker& operator=(const GfxDeviceWorker&) = delete;

    // Creates the back end and, with startThread, hands its context to a new render thread.
    // Null when no back end exists for the renderer code.
    GfxDevice* Startup(int32_t rendererCode, bool startThread, bool creationArgument);
    // As Startup, with a back end made elsewhere (which the worker then owns).
    GfxDevice* StartupWithDevice(GfxDevice* backend, bool startThread);

    void Run();
    // Reads and performs exactly one command.
    void RunCommand(StreamRingBuffer& stream);

    void WaitForSignal();
    void WaitForPresent();
    void WaitOnCPUFence(int32_t fence);
    int32_t GetExecutedFences() const { return m_ExecutedFences.load(std::memory_order_acquire); }
    void GetLastFrameStats(GfxDeviceStats& destination);
    GfxDevice* GetBackend() const { return m_Backend; }
    bool HasRenderThread() const { return m_Thread != nullptr; }
    // True once the stream was found corrupt: the render thread has stopped reading.
    bool HasStopped() const { return m_Stopped.load(std::memory_order_acquire); }
    // Scratch memory of large blocks, kept between commands; emptied after texture uploads.
    size_t GetScratchCapacity() const { return m_Scratch.capacity(); }

    static int32_t GetLastCommand();

    // Plays a display list on the calling thread and drops one of its references.
    void CallDisplayListNow(ThreadedDisplayList& list);

protected:
    virtual void ReportUnhandledCommand(int32_t lastCommand, uint32_t command, StreamRingBuffer& stream);
    virtual int32_t GetThreadProcessorMask() const { return -1; }
    virtual int32_t GetThreadPriority() const { return 2; }

private:
    static void* RenderThreadMain(void* worker);

    const void* ReadDataBlock(StreamRingBuffer& stream, uint32_t size, bool byReference);
    void ReleaseScratch();
    // Inside a display list nobody waits for an answer: the caller that recorded the command
    // did not wait, and its reply memory is long gone by the replay.
    void Signal()
    {
        if (m_ListDepth == 0)
            m_ResultSemaphore.Signal();
    }
    bool CanReply() const { return m_ListDepth == 0; }
    // Stops reading a stream that can no longer be trusted; every waiter is let go.
    void StopOnCorruptStream();
    // The stream read until now goes back to its lender; the main stream is read again.
    void HandBackStream(StreamRingBuffer* stream);

    // Fills the client's record named in the stream with the back end's state object.
    template <typename Record, typename Description, typename BackendState>
    void CreateState(StreamRingBuffer& stream, BackendState (GfxDevice::*create)(const Description&));
    bool RunStateCommand(uint32_t command, StreamRingBuffer& stream);
    bool RunResourceCommand(uint32_t command, StreamRingBuffer& stream);
    bool RunFrameCommand(uint32_t command, StreamRingBuffer& stream);
    bool RunComputeCommand(uint32_t command, StreamRingBuffer& stream);
    bool RunComputeProgramCommand(uint32_t command, StreamRingBuffer& stream);
    void RunCreateComputeProgram(StreamRingBuffer& stream);
    void RunCreateComputeConstantBuffers(StreamRingBuffer& stream);
    void RunDestroyComputeConstantBuffers(StreamRingBuffer& stream);
    void RunUpdateComputeConstantBuffers(StreamRingBuffer& stream);
    void RunUpdateComputeResources(StreamRingBuffer& stream);
    bool RunGeometryCommand(uint32_t command, StreamRingBuffer& stream);
    void RunDrawBuffers(StreamRingBuffer& stream);
    void RunScheduleGeometryJobs(StreamRingBuffer& stream);
    void RunScheduleDynamicVBOGeometryJobs(StreamRingBuffer& stream);
    void RunWaitForAsyncUpload(StreamRingBuffer& stream);
    void RunSetShaderPropertiesCopied(StreamRingBuffer& stream);
    void RunSetShaderPropertiesShared(StreamRingBuffer& stream);
    bool RunDisplayListCommand(uint32_t command, StreamRingBuffer& stream);
    void RunReleaseDynamicChunk(StreamRingBuffer& stream);
    void RunDrawDynamicChunk(StreamRingBuffer& stream);
    void RunUploadSparseTextureTile(StreamRingBuffer& stream);

    void RunUploadTexture2D(StreamRingBuffer& stream);
    void RunUploadTextureSubData2D(StreamRingBuffer& stream);
    void RunUploadTextureCube(StreamRingBuffer& stream);
    void RunUploadTexture3D(StreamRingBuffer& stream);
    void RunUpdateBuffer(StreamRingBuffer& stream);
    void RunEndBufferWrite(StreamRingBuffer& stream);
    void RunCreateSurfacePlatform(StreamRingBuffer& stream, bool color);
    void RunSetRenderTargets(StreamRingBuffer& stream);
    void RunPresentFrame(StreamRingBuffer& stream);
    void RunCreateGpuProgram(StreamRingBuffer& stream);
    void RunSetShaders(StreamRingBuffer& stream);
    void RunSynchronizeStats();

    // A chunk the client filled, as the back end's own buffer granted it for the frame.
    struct GrantedChunk
    {
        int32_t clientChunkID;
        DynamicVBOChunkHandle backend;
        DynamicVBODrawRange committed;
    };

    dynamic_array<uint8_t> m_Scratch;
    dynamic_array<GrantedChunk> m_GrantedChunks;
    // The parameter value streams of a shader binding, reused.
    dynamic_array<uint8_t> m_ShaderStreams;
    Semaphore m_FrameSemaphore;
    Semaphore m_FenceSemaphore;
    Semaphore m_ResultSemaphore;
    Mutex m_StatsMutex;
    GfxDeviceStats m_StatsCopy;
    GfxDevice* m_Backend = nullptr;
    Thread* m_Thread = nullptr;
    StreamRingBuffer* m_CurrentStream;
    StreamRingBuffer* m_MainStream;
    int32_t m_MaxDepth;
    std::atomic<int32_t> m_ExecutedFences{0};
    // The stream's accumulated waiting when the frame timer began: only executing time counts.
    double m_ReaderWaitAtTimerStart = 0;
    bool m_Quit = false;
    int32_t m_ListDepth = 0;
    bool m_ListEnded = false;
    std::atomic<bool> m_Stopped{false};
};

GfxDeviceWorker* CreateGfxDeviceWorker(int32_t maxDisplayListDepth, StreamRingBuffer* mainStream);

// A stream the render thread may be told to read (with an enter-stream command) and later hands
// back (leave-stream); the returned ones are taken here.
void LendStreamToRenderThread(StreamRingBuffer& stream);
std::vector<StreamRingBuffer*> TakeReturnedStreams();
