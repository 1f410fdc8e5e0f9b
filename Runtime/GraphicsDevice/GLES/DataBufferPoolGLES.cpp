/*
 * Lends out GL buffers and takes them back, holding a returned one as pending until the GPU is
 * done with the frame that last used it. Acquire searches the free lists, Release sorts into free
 * or pending, and EndFrame advances the frame numbers, moves finished buffers to the free lists
 * and now and then deletes idle ones. Callers must mark a buffer used before releasing it, or it
 * is free at once. Lent buffers point back to the pool, so they must be released before it is
 * destroyed.
 */
#include "Runtime/GraphicsDevice/GLES/DataBufferPoolGLES.h"

#include <algorithm>

#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/GraphicsDevice/GLES/ApiLayerGLES.h"
#include "Runtime/ShaderProperties/GraphicsCaps.h"

namespace
{
DataBufferPoolGLES* gPool = nullptr;

constexpr int32_t kPruneInterval = 10;
constexpr float kPruneScore = 59.0f;
// About 6,000 bytes weigh as much as one idle frame.
constexpr float kBytesToFrames = 0.00016666666f;
constexpr float kLargestSizeBonus = 50.0f;
// Frames whose GPU work may still be running when a frame ends: the one just ended. Waiting for
// the one before keeps the set of buffers a frame needs the same from frame to frame, instead of
// growing with however far the GPU happens to lag.
constexpr size_t kFramesInFlight = 1;
constexpr uint64_t kFrameWaitNanoseconds = 1000000000ull;
}

DataBufferPoolGLES& GetDataBufferPool()
{
    if (gPool == nullptr)
        gPool = NewLabeled<DataBufferPoolGLES>(kMemGfxDevice);
    return *gPool;
}

void DestroyDataBufferPool()
{
    if (gPool == nullptr)
        return;
    DeleteLabeled(gPool, kMemGfxDevice);
    gPool = nullptr;
}

DataBufferPoolGLES::~DataBufferPoolGLES()
{
    // Buffers still lent out are in neither list and are not deleted here.
    DestroyAll(true);
    if (ApiLayerGLES* api = GetCurrentApiLayerGLES())
        for (const Fence& fence : m_Fences)
            api->glDeleteSync(fence.sync);
    m_Fences.clear();
}

size_t DataBufferPoolGLES::FreeCount() const
{
    size_t count = 0;
    for (const auto& list : m_Free)
        count += list.size();
    return count;
}

DataBufferGLES* DataBufferPoolGLES::Acquire(int32_t capacity, int32_t usage, bool clear)
{
    if (usage >= 0 && usage < DataBufferGLES::kUsageCount)
    {
        auto& list = m_Free[usage];
        auto found = list.lower_bound(capacity);
        // Takes the smallest buffer that fits, if it wastes less than half the request: for 1,000
        // bytes, sizes 1,000 to 1,499 qualify. Unless clear is set, it still holds old contents.
        if (found != list.end() && found->first < capacity * 3 / 2)
        {
            DataBufferGLES* buffer = found->second;
            list.erase(found);
            if (clear)
                GetCurrentApiLayerGLES()->ClearBufferRange(buffer->Name(), buffer->UpdateTarget(), 0, buffer->Capacity());
            return buffer;
        }
    }
    return NewLabeled<DataBufferGLES>(kMemGfxDevice, *this, capacity, usage, clear);
}

void DataBufferPoolGLES::AddFree(DataBufferGLES* buffer)
{
    // An unknown usage has no list of its own; it joins the dynamic one it was created as.
    const int32_t usage = buffer->Usage() >= 0 && buffer->Usage() < DataBufferGLES::kUsageCount ? buffer->Usage() : 1;
    m_Free[usage].emplace(buffer->Capacity(), buffer);
}

void DataBufferPoolGLES::Release(DataBufferGLES* buffer)
{
    if (buffer == nullptr)
        return;
    // Release a buffer once only; a second call would list the same pointer twice.
    if (buffer->IsInFlight())
        m_Pending.push_back(buffer);
    else
        AddFree(buffer);
}

void DataBufferPoolGLES::RetireCompletedFences()
{
    ApiLayerGLES& api = *GetCurrentApiLayerGLES();
    // Polls with a zero timeout, oldest first, and stops at the first unfinished fence, since
    // fences complete in the order they were issued.
    while (!m_Fences.empty() && api.glClientWaitSync(m_Fences.front().sync, 0, 0) == GL_ALREADY_SIGNALED)
    {
        m_LastCompletedFrame = m_Fences.front().frame;
        api.glDeleteSync(m_Fences.front().sync);
        m_Fences.pop_front();
    }
    // Carries the number of the frame now ending, so it must be issued before EndFrame raises the
    // counter.
    m_Fences.push_back(Fence{api.glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0), m_CurrentFrame});
    WaitForFramesBeyondTheLimit(api);
}

void DataBufferPoolGLES::WaitForFramesBeyondTheLimit(ApiLayerGLES& api)
{
    // At the end of frame 10 the queue holds 9 and 10: this waits for 9, so buffers last used in 9
    // become free while those used in 10 stay pending.
    while (m_Fences.size() > kFramesInFlight)
    {
        // The flush bit makes sure the fence has been submitted; an unsubmitted one might never
        // signal. The wait lasts at most one second.
        const GLenum result = api.glClientWaitSync(m_Fences.front().sync, GL_SYNC_FLUSH_COMMANDS_BIT, kFrameWaitNanoseconds);
        // A GPU that does not finish in time is not waited for again: its buffers stay pending.
        if (result != GL_ALREADY_SIGNALED && result != GL_CONDITION_SATISFIED)
            return;
        m_LastCompletedFrame = m_Fences.front().frame;
        api.glDeleteSync(m_Fences.front().sync);
        m_Fences.pop_front();
    }
}

void DataBufferPoolGLES::MovePendingToFree()
{
    for (size_t i = 0; i < m_Pending.size();)
    {
        if (m_Pending[i]->IsInFlight())
        {
            ++i;
            continue;
        }
        AddFree(m_Pending[i]);
        // The last element fills the gap, so i stays put to test it next.
        m_Pending[i] = m_Pending.back();
        m_Pending.pop_back();
    }
}

void DataBufferPoolGLES::Prune()
{
    for (auto& list : m_Free)
    {
        for (auto it = list.begin(); it != list.end();)
        {
            DataBufferGLES* buffer = it->second;
            // Large idle buffers go sooner: their memory matters more than a reallocation.
            const float score = static_cast<float>(m_CurrentFrame - buffer->LastUseFrame()) +
                                std::min(static_cast<float>(buffer->Capacity()) * kBytesToFrames, kLargestSizeBonus);
            if (score >= kPruneScore && !buffer->IsInFlight())
            {
                DeleteLabeled(buffer, kMemGfxDevice);
                it = list.erase(it);
            }
            else
                ++it;
        }
    }
}

void DataBufferPoolGLES::EndFrame()
{
    ApiLayerGLES* api = GetCurrentApiLayerGLES();
    if (api != nullptr && api->Caps().gles.hasSyncObjects)
        RetireCompletedFences();
    else
        ++m_LastCompletedFrame;
    ++m_CurrentFrame;
    // Must follow the update of the last completed frame, which decides what is still in flight.
    MovePendingToFree();
    if (m_CurrentFrame % kPruneInterval == 0)
        Prune();
}

void DataBufferPoolGLES::DestroyAll(bool deleteGLObjects)
{
    auto destroy = [deleteGLObjects](DataBufferGLES* buffer) {
        // Zeroes the name so that the destructor makes no GL call for an object lost with its
        // context.
        if (!deleteGLObjects)
            buffer->ForgetGLObject();
        DeleteLabeled(buffer, kMemGfxDevice);
    };
    for (DataBufferGLES* buffer : m_Pending)
        destroy(buffer);
    m_Pending.clear();
    for (auto& list : m_Free)
    {
        for (auto& entry : list)
            destroy(entry.second);
        list.clear();
    }
}

void DataBufferPoolGLES::ForgetGLObjects()
{
    DestroyAll(false);
    // The sync objects went with the context, so they are dropped without glDeleteSync.
    m_Fences.clear();
}
