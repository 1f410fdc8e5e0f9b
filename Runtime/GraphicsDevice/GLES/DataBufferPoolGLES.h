#pragma once

#include <cstddef>
#include <cstdint>
#include <list>
#include <map>
#include <vector>

#include "Runtime/GraphicsDevice/GLES/DataBufferGLES.h"

class ApiLayerGLES;
struct __GLsync;

// Recycles data buffers by usage and size, handing out only those the GPU has finished
// with: fences tell when it has where sync objects exist, else a fixed frame latency. With
// fences, the end of a frame waits until the GPU has finished the frame before it.
class DataBufferPoolGLES
{
public:
    static constexpr int32_t kFirstFrame = 4;

    DataBufferPoolGLES() = default;
    ~DataBufferPoolGLES();
    DataBufferPoolGLES(const DataBufferPoolGLES&) = delete;
    DataBufferPoolGLES& operator=(const DataBufferPoolGLES&) = delete;

    DataBufferGLES* Acquire(int32_t capacity, int32_t usage, bool clear);
    void Release(DataBufferGLES* buffer);
    void EndFrame();
    void ForgetGLObjects();

    int32_t CurrentFrame() const { return m_CurrentFrame; }
    int32_t LastCompletedFrame() const { return m_LastCompletedFrame; }
    bool IsInFlight(int32_t lastUseFrame) const
    {
        return lastUseFrame <= m_CurrentFrame && lastUseFrame > m_LastCompletedFrame;
    }
    size_t FreeCount() const;
    size_t PendingCount() const { return m_Pending.size(); }

private:
    void AddFree(DataBufferGLES* buffer);
    void RetireCompletedFences();
    void WaitForFramesBeyondTheLimit(ApiLayerGLES& api);
    void MovePendingToFree();
    void Prune();
    void DestroyAll(bool deleteGLObjects);

    int32_t m_CurrentFrame = kFirstFrame;
    std::vector<DataBufferGLES*> m_Pending;
    std::multimap<int32_t, DataBufferGLES*> m_Free[DataBufferGLES::kUsageCount];
    struct Fence
    {
        __GLsync* sync;
        int32_t frame;
    };
    std::list<Fence> m_Fences;
    int32_t m_LastCompletedFrame = 0;
};

// The process-wide pool, created on first use.
DataBufferPoolGLES& GetDataBufferPool();
void DestroyDataBufferPool();
