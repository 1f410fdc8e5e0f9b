/*
 * Moves a stream of aligned items from one writer to one reader through a single block of memory.
 * The writer reserves a place, fills it and publishes its position with SubmitWritten; the reader
 * takes items in the same order and gives the space back with ReleaseRead. Each side works on its
 * own base, offset and limit, and looks at the other's published position when its limit is too
 * small. A threaded ring wraps, spins and sleeps, a growable recording reallocates, and a
 * read-only view serves memory it does not own.
 */
#include "Runtime/CoreServices/Streams/StreamRingBuffer.h"

#include <algorithm>
#include <thread>

#include "Platform/Host/MachTime.h"
#include "Runtime/CoreServices/Logging/LogAssert.h"
#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/CoreServices/Strings/FormatString.h"
#include "Runtime/CoreServices/Threads/AbsoluteTime.h"
#include "Runtime/CoreServices/Threads/CpuYield.h"

namespace
{
// 13 rounded to 8 gives (13 + 7) / 8 * 8 = 16. The multiple need not be a power of two but must
// not be 0.
uint32_t RoundUpStreamSize(uint32_t value, uint32_t multiple)
{
    return (value + multiple - 1) / multiple * multiple;
}

// The signed distance between two wrapping positions.
int32_t PositionDistance(uint32_t to, uint32_t from)
{
    // Stays right when the counter wraps: from 0xFFFFFFFB to 5 the distance is 10. It holds while
    // the positions lie less than 2^31 apart.
    return int32_t(to - from);
}

constexpr uint32_t kLargeBlockHeaderBytes = 4;
}  // namespace

StreamRingBuffer::StreamRingBuffer() = default;

StreamRingBuffer::StreamRingBuffer(Mode mode, uint32_t size)
{
    Create(mode, size);
}

StreamRingBuffer::~StreamRingBuffer()
{
    Destroy();
}

void StreamRingBuffer::Create(Mode mode, uint32_t size)
{
    // Does not free an earlier buffer, so it expects a new or destroyed object.
    m_Mode = mode;
    m_Size = size;
    if (size != 0)
    {
        m_Buffer = static_cast<uint8_t*>(AllocateLabeled(size, kMemUtility, 64, "", __LINE__));
        if (m_Buffer == nullptr)
            m_Size = 0;
    }
    m_PublishedReadPosition.store(0);
    m_PublishedWritePosition.store(0);
    ResetPositions();
    if (mode == kModeThreaded)
    {
        m_WriterSemaphore.Reset();
        m_ReaderSemaphore.Reset();
    }
}

void StreamRingBuffer::CreateOverMemory(const void* memory, uint32_t size)
{
    Destroy();
    m_Mode = kModeReadOnlyView;
    m_Buffer = static_cast<uint8_t*>(const_cast<void*>(memory));
    m_Size = size;
    ResetPositions();
    // The zero limit sends a write of any bytes to WaitForSpace, which refuses it in this mode, so
    // the borrowed const memory is not written.
    m_Writer.limit = 0;
    m_Reader.limit = size;
    // Keeps the limit at size when a read past the end recomputes it.
    m_PublishedWritePosition.store(size);
}

void StreamRingBuffer::Destroy()
{
    // A view's memory belongs to the caller. Neither side may still be using the buffer.
    if (m_Mode != kModeReadOnlyView && m_Buffer != nullptr)
        FreeLabeled(m_Buffer, kMemUtility);
    m_Mode = kModeReadOnlyView;
    m_Buffer = nullptr;
    m_Size = 0;
    // Tuning values and callbacks fall back to defaults, so set them after CreateOverMemory, which
    // starts with Destroy.
    m_GrowStep = 8192;
    m_SpinCount = 10000;
    m_WriterWaiting.store(0);
    m_ReaderWaiting.store(0);
    m_ReaderWaitSeconds = 0;
    m_WriterWaitSeconds = 0;
    m_PublishedReadPosition.store(0);
    m_PublishedWritePosition.store(0);
    m_Reader = Side();
    m_Writer = Side();
    m_ReaderWaitCallback = nullptr;
    m_WriterWaitCallback = nullptr;
    m_DataPump = nullptr;
}

void StreamRingBuffer::ResetPositions()
{
    m_Reader = Side();
    m_Writer = Side();
    m_Writer.limit = m_Size;
}

uint32_t StreamRingBuffer::GetCurrentSize() const
{
    return m_Mode == kModeGrowable ? m_Writer.offset : m_Size;
}

void StreamRingBuffer::SetReaderWaitCallback(WaitCallback callback, void* userData)
{
    m_ReaderWaitCallback = callback;
    m_ReaderWaitUserData = userData;
}

void StreamRingBuffer::SetWriterWaitCallback(WaitCallback callback, void* userData)
{
    m_WriterWaitCallback = callback;
    m_WriterWaitUserData = userData;
}

void StreamRingBuffer::SetDataPumpCallback(DataPumpCallback callback, void* userData)
{
    m_DataPump = callback;
    m_DataPumpUserData = userData;
}

StreamRingBuffer::Reservation StreamRingBuffer::Reserve(uint32_t offset, uint32_t bytes, uint32_t alignment)
{
    // Sizes are padded to at least 4, so with power-of-two alignments offsets stay multiples of 4
    // and small alignments need no rounding of the start. Offset 4 with 5 bytes aligned to 8 gives
    // start 8 and end 16. Both sides compute places here, so a read must repeat the size and
    // alignment of its write.
    uint32_t granule = std::max<uint32_t>(alignment, 4);
    uint32_t start = alignment <= 4 ? offset : RoundUpStreamSize(offset, alignment);
    return {start, start + RoundUpStreamSize(bytes, granule)};
}

// ---- Writer side ----

void StreamRingBuffer::UpdateWritableLimit(uint32_t publishedRead)
{
    // The writer may run one buffer length ahead of the released read position. With size 64, the
    // reader at 40 and a writer base of 64, it may fill up to offset 40; with base 128 the room is
    // -24 and the limit becomes 0.
    int32_t room = PositionDistance(publishedRead + m_Size, m_Writer.base);
    m_Writer.limit = std::min<uint32_t>(m_Size, uint32_t(std::max(0, room)));
}

bool StreamRingBuffer::GrowFor(uint32_t itemBytes)
{
    // Grows by the larger of the step and the item. The block may move, so places handed out
    // earlier must not be used afterwards.
    uint32_t newSize = m_Size + std::max(m_GrowStep, itemBytes);
    void* grown = ReallocateLabeled(m_Buffer, newSize, 16, kMemUtility, 0, "", __LINE__);
    if (grown == nullptr)
        return false;
    m_Buffer = static_cast<uint8_t*>(grown);
    m_Size = newSize;
    m_Writer.limit = newSize;
    return true;
}

bool StreamRingBuffer::WaitForSpace(uint32_t& offset, uint32_t& end)
{
    if (m_Mode == kModeGrowable)
        return GrowFor(end - offset);
    if (m_Mode == kModeReadOnlyView || end - offset > m_Size)
        return false;
    if (end > m_Size)
    {
        // The item does not fit before the end, so it moves to the start of the next lap and the
        // tail stays unused. With size 64, offset 56 and 16 bytes, end 72 becomes 16 and the base
        // rises by 64.
        end -= offset;
        offset = 0;
        m_Writer.offset = 0;
        m_Writer.base += m_Size;
    }
    uint32_t publishedRead = m_PublishedReadPosition.load();
    UpdateWritableLimit(publishedRead);
    int32_t spins = 0;
    while (end > m_Writer.limit)
    {
        if (spins < m_SpinCount)
        {
            ++spins;
            CpuYield();
        }
        else
        {
            // The spin count is not reset, so a wake-up that brings too little room leads straight
            // back to sleep.
            SleepAsWriter(publishedRead);
        }
        publishedRead = m_PublishedReadPosition.load();
        UpdateWritableLimit(publishedRead);
    }
    return true;
}

// The place stays hidden from the reader until SubmitWritten. A threaded writer must submit before
// it fills a lap, or the reader has nothing to release and the wait does not end.
void* StreamRingBuffer::ReserveWrite(uint32_t bytes, uint32_t alignment)
{
    Reservation item = Reserve(m_Writer.offset, bytes, alignment);
    if (item.end > m_Writer.limit && !WaitForSpace(item.offset, item.end))
    {
        ErrorString(FormatString("Stream ring buffer cannot take an item of %u bytes", bytes));
        return nullptr;
    }
    m_Writer.offset = item.end;
    return m_Buffer + item.offset;
}

bool StreamRingBuffer::WriteBytes(const void* data, uint32_t bytes, uint32_t alignment)
{
    void* place = ReserveWrite(bytes, alignment);
    if (place == nullptr)
        return false;
    if (bytes != 0)
        std::memcpy(place, data, bytes);
    return true;
}

void StreamRingBuffer::SubmitWritten()
{
    std::atomic_thread_fence(std::memory_order_seq_cst);
    // The item's bytes must be visible before the position that covers them, hence the fence ahead
    // of the store.
    m_PublishedWritePosition.store(m_Writer.base + m_Writer.offset);
    std::atomic_thread_fence(std::memory_order_seq_cst);
    WakeReader();
}

uint32_t StreamRingBuffer::FittingChunkSize(uint32_t chunkSize, uint32_t alignment) const
{
    // A chunk, its alignment padding and its marker must fit in one lap of a threaded ring,
    // or the writer would wait for room that never comes. Both sides apply the same rule.
    if (m_Mode != kModeThreaded || chunkSize == 0)
        return chunkSize == 0 ? 1 : chunkSize;
    uint32_t granule = std::max<uint32_t>(alignment, 4);
    uint64_t needed = uint64_t(RoundUpStreamSize(chunkSize, granule)) + granule + 4;
    if (needed <= m_Size)
        return chunkSize;
    // With size 1024, alignment 16 and a chunk of 4096, room is 1024 - 16 - 4 = 1004, cut to 992.
    // The lower bound of 1 keeps the chunk loops advancing.
    uint32_t room = m_Size > granule + 4 ? m_Size - granule - 4 : 0;
    return std::max<uint32_t>(room / granule * granule, 1);
}

void StreamRingBuffer::WriteLargeBlock(const void* data, uint32_t size, uint32_t alignment, uint32_t chunkSize)
{
    // The block is laid out as its size, then chunks with a marker after each. Submitting per
    // chunk lets a block longer than the ring pass through while the reader drains it.
    WriteValue<uint32_t>(size);
    chunkSize = FittingChunkSize(chunkSize, alignment);
    const uint8_t* source = static_cast<const uint8_t*>(data);
    uint32_t remaining = size;
    while (remaining > 0)
    {
        uint32_t bytes = std::min(chunkSize, remaining);
        if (!WriteBytes(source, bytes, alignment) || !WriteValue<uint32_t>(kLargeBlockChunkMarker))
            return;
        SubmitWritten();
        source += bytes;
        remaining -= bytes;
    }
    // Publishes the size of an empty block, for which the loop does not run.
    SubmitWritten();
}

// ---- Reader side ----

void StreamRingBuffer::UpdateReadableLimit(uint32_t publishedWrite)
{
    // With size 64 and 80 bytes published, a reader with base 64 may read up to offset 16, one
    // with base 0 up to 64. A reader that wrapped ahead of the writer gets 0.
    int32_t available = PositionDistance(publishedWrite, m_Reader.base);
    m_Reader.limit = std::min<uint32_t>(m_Size, uint32_t(std::max(0, available)));
}

bool StreamRingBuffer::WaitForData(uint32_t& offset, uint32_t& end)
{
    bool threaded = m_Mode == kModeThreaded;
    if (threaded && end - offset > m_Size)
        return false;
    // Only a threaded ring wraps; a recording is one straight run.
    if (threaded && end > m_Size)
    {
        // Repeats the writer's wrap by the same test, so the reader skips the same unused tail
        // without being told.
        end -= offset;
        offset = 0;
        m_Reader.offset = 0;
        m_Reader.base += m_Size;
    }
    uint32_t publishedWrite = m_PublishedWritePosition.load();
    UpdateReadableLimit(publishedWrite);
    int32_t spins = 0;
    while (end > m_Reader.limit)
    {
        bool pumped = m_DataPump != nullptr && m_DataPump(m_DataPumpUserData);
        if (pumped)
        {
            spins = 0;
        }
        else if (!threaded)
        {
            // Nobody else will ever add to a recording.
            return false;
        }
        else
        {
            if (m_DataPump != nullptr)
                std::this_thread::yield();
            if (spins < m_SpinCount)
                ++spins;
            else
                SleepAsReader(publishedWrite);
        }
        publishedWrite = m_PublishedWritePosition.load();
        UpdateReadableLimit(publishedWrite);
    }
    return true;
}

// The pointer leads into the buffer and is good until ReleaseRead, after which the writer may
// overwrite the item.
const void* StreamRingBuffer::ReserveRead(uint32_t bytes, uint32_t alignment)
{
    Reservation item = Reserve(m_Reader.offset, bytes, alignment);
    if (item.end > m_Reader.limit && !WaitForData(item.offset, item.end))
        return nullptr;
    m_Reader.offset = item.end;
    return m_Buffer + item.offset;
}

bool StreamRingBuffer::ReadBytes(void* destination, uint32_t bytes, uint32_t alignment)
{
    const void* place = ReserveRead(bytes, alignment);
    if (place == nullptr)
    {
        // A failed read yields zeros rather than leftovers. A null destination is how callers skip
        // an item.
        if (destination != nullptr && bytes != 0)
            std::memset(destination, 0, bytes);
        return false;
    }
    if (destination != nullptr && bytes != 0)
        std::memcpy(destination, place, bytes);
    return true;
}

void StreamRingBuffer::ReleaseRead()
{
    std::atomic_thread_fence(std::memory_order_seq_cst);
    m_PublishedReadPosition.store(m_Reader.base + m_Reader.offset);
    std::atomic_thread_fence(std::memory_order_seq_cst);
    WakeWriter();
}

void StreamRingBuffer::ReadLargeBlock(void* destination, uint32_t size, uint32_t alignment, uint32_t chunkSize)
{
    // Skips the stored size. The caller must pass the same size, alignment and chunk size as the
    // writer, or chunks and markers fall out of step.
    ReadBytes(nullptr, kLargeBlockHeaderBytes, 4);
    chunkSize = FittingChunkSize(chunkSize, alignment);
    uint8_t* target = static_cast<uint8_t*>(destination);
    uint32_t remaining = size;
    while (remaining > 0)
    {
        uint32_t bytes = std::min(chunkSize, remaining);
        bool read = ReadBytes(target, bytes, alignment);
        read = ReadBytes(nullptr, 4, 4) && read;
        ReleaseRead();
        if (!read)
        {
            // ReadBytes has already zeroed a chunk it could not read; this clears the part not yet
            // tried.
            if (target != nullptr && remaining > bytes)
                std::memset(target + bytes, 0, remaining - bytes);
            return;
        }
        if (target != nullptr)
            target += bytes;
        remaining -= bytes;
    }
}

// ---- Sleeping and waking ----

void StreamRingBuffer::WakeReader()
{
    // Whoever turns the flag from 1 to 0 sends the signal, so one sleep gets one signal even if
    // both threads try.
    int32_t waiting = 1;
    if (m_ReaderWaiting.compare_exchange_strong(waiting, 0))
        m_ReaderSemaphore.Signal();
}

void StreamRingBuffer::WakeWriter()
{
    int32_t waiting = 1;
    if (m_WriterWaiting.compare_exchange_strong(waiting, 0))
        m_WriterSemaphore.Signal();
}

void StreamRingBuffer::AccumulateWait(uint64_t startTicks, double& total, WaitCallback callback, void* userData)
{
    uint64_t elapsed = AbsoluteTimeToNanoseconds(mach_absolute_time() - startTicks);
    double oldTotal = total;
    total += double(float(double(elapsed) * 1e-9));
    if (callback != nullptr)
        callback(userData, 0, total, oldTotal);
}

void StreamRingBuffer::SleepAsReader(uint32_t publishedWriteSeen)
{
    // The flag goes up before the position is checked again. If the writer published in between,
    // it may have seen no sleeper and sent no signal; the changed position reveals this, and the
    // reader signals itself so that the wait below returns.
    m_ReaderWaiting.fetch_add(1);
    std::atomic_thread_fence(std::memory_order_seq_cst);
    if (m_PublishedWritePosition.load() != publishedWriteSeen)
        WakeReader();
    // Lets a writer asleep for room look again before this side blocks.
    WakeWriter();
    if (m_ReaderWaitCallback != nullptr)
        m_ReaderWaitCallback(m_ReaderWaitUserData, 1, m_ReaderWaitSeconds, m_ReaderWaitSeconds);
    uint64_t start = mach_absolute_time();
    m_ReaderSemaphore.Wait();
    AccumulateWait(start, m_ReaderWaitSeconds, m_ReaderWaitCallback, m_ReaderWaitUserData);
}

void StreamRingBuffer::SleepAsWriter(uint32_t publishedReadSeen)
{
    // The mirror image of SleepAsReader: raise the flag, compare the read position with the one
    // the limit came from, wake the other side, then wait.
    m_WriterWaiting.fetch_add(1);
    std::atomic_thread_fence(std::memory_order_seq_cst);
    if (m_PublishedReadPosition.load() != publishedReadSeen)
        WakeWriter();
    WakeReader();
    if (m_WriterWaitCallback != nullptr)
        m_WriterWaitCallback(m_WriterWaitUserData, 1, m_WriterWaitSeconds, m_WriterWaitSeconds);
    uint64_t start = mach_absolute_time();
    m_WriterSemaphore.Wait();
    AccumulateWait(start, m_WriterWaitSeconds, m_WriterWaitCallback, m_WriterWaitUserData);
}
