#pragma once

#include <atomic>
#include <cstdint>
#include <cstring>

#include "Runtime/PlatformIOS/Semaphore.h"

// Carries a byte stream from one writer to one reader. Threaded: the two sides run on
// different threads, spin briefly when they catch up with each other and then sleep; a
// block larger than the whole ring passes in chunks. The same type also records into a
// growable buffer on one thread, and reads back a recorded stream from caller memory.
//
// Both sides reserve the same sequence of sizes and alignments: an item that does not fit
// before the end of the buffer goes to the start of the next lap on both sides, and the
// bytes left at the end are skipped. Positions are byte counts since creation that wrap at
// 2^32; only their differences matter.
class StreamRingBuffer
{
public:
    enum Mode : int32_t
    {
        kModeThreaded = 0,      // owned buffer, one writer thread and one reader thread
        kModeReadOnlyView = 1,  // caller memory holding a recorded stream
        kModeGrowable = 2,      // owned buffer that grows as one thread records
    };

    // beginWait 1 before sleeping; 0 after waking, with the new and old accumulated wait in
    // seconds.
    using WaitCallback = void (*)(void* userData, int beginWait, double newTotal, double oldTotal);
    // Called when the reader finds no data; true when it produced some.
    using DataPumpCallback = bool (*)(void* userData);

    static constexpr uint32_t kLargeBlockChunkMarker = 1234;

    StreamRingBuffer();
    StreamRingBuffer(Mode mode, uint32_t size);
    ~StreamRingBuffer();
    StreamRingBuffer(const StreamRingBuffer&) = delete;
    StreamRingBuffer& operator=(const StreamRingBuffer&) = delete;

    void Create(Mode mode, uint32_t size);
    // Not owned: the whole content is ready to read.
    void CreateOverMemory(const void* memory, uint32_t size);
    void Destroy();
    // Back to the start of the buffer; only while neither side is active.
    void ResetPositions();

    Mode GetMode() const { return m_Mode; }
    // Growable: the bytes recorded; otherwise the buffer size.
    uint32_t GetCurrentSize() const;
    void* GetBuffer() const { return m_Buffer; }
    uint32_t GetBufferSize() const { return m_Size; }
    uint32_t GetHalfSize() const { return m_Size / 2; }
    void SetSpinCount(int32_t spins) { m_SpinCount = spins; }

    // Writer side. Null when the item can never fit (larger than a threaded ring, a
    // read-only view, or a growable buffer out of memory).
    void* ReserveWrite(uint32_t bytes, uint32_t alignment);
    bool WriteBytes(const void* data, uint32_t bytes, uint32_t alignment);
    template <typename T>
    bool WriteValue(const T& value)
    {
        return WriteBytes(&value, sizeof(T), alignof(T));
    }
    void SubmitWritten();
    void WriteLargeBlock(const void* data, uint32_t size, uint32_t alignment, uint32_t chunkSize);

    // Reader side. Null when the data is not there and never will be (past the end of a
    // recording); a threaded reader waits instead.
    const void* ReserveRead(uint32_t bytes, uint32_t alignment);
    // Zero-fills what it cannot read.
    bool ReadBytes(void* destination, uint32_t bytes, uint32_t alignment);
    template <typename T>
    T ReadValue()
    {
        T value{};
        ReadBytes(&value, sizeof(T), alignof(T));
        return value;
    }
    void ReleaseRead();
    // A null destination skips the block.
    void ReadLargeBlock(void* destination, uint32_t size, uint32_t alignment, uint32_t chunkSize);

    // Move an item that passes the limit: wrap to the next lap when it does not fit before
    // the end, then wait (or grow) until [offset, end) is free or filled. False when it never
    // will be.
    bool WaitForSpace(uint32_t& offset, uint32_t& end);
    bool WaitForData(uint32_t& offset, uint32_t& end);

    void WakeReader();
    void WakeWriter();

    void SetReaderWaitCallback(WaitCallback callback, void* userData);
    void SetWriterWaitCallback(WaitCallback callback, void* userData);
    void SetDataPumpCallback(DataPumpCallback callback, void* userData);
    double GetReaderWaitSeconds() const { return m_ReaderWaitSeconds; }
    double GetWriterWaitSeconds() const { return m_WriterWaitSeconds; }
    uint32_t GetPublishedReadPosition() const { return m_PublishedReadPosition.load(); }
    uint32_t GetPublishedWritePosition() const { return m_PublishedWritePosition.load(); }

private:
    struct alignas(64) Side
    {
        uint32_t offset = 0;
        uint32_t limit = 0;
        uint32_t base = 0;
    };

    struct Reservation
    {
        uint32_t offset;
        uint32_t end;
    };
    static Reservation Reserve(uint32_t offset, uint32_t bytes, uint32_t alignment);
    void UpdateReadableLimit(uint32_t publishedWrite);
    void UpdateWritableLimit(uint32_t publishedRead);
    bool GrowFor(uint32_t itemBytes);
    // Sleeps on the side's own semaphore; the side first wakes itself when the other side
    // published meanwhile, and wakes the other side so both never sleep at once.
    void SleepAsReader(uint32_t publishedWriteSeen);
    void SleepAsWriter(uint32_t publishedReadSeen);
    static void AccumulateWait(uint64_t startTicks, double& total, WaitCallback callback, void* userData);
    uint32_t FittingChunkSize(uint32_t chunkSize, uint32_t alignment) const;

    Mode m_Mode = kModeReadOnlyView;
    uint8_t* m_Buffer = nullptr;
    uint32_t m_Size = 0;
    uint32_t m_GrowStep = 8192;
    int32_t m_SpinCount = 10000;
    Semaphore m_WriterSemaphore;
    Semaphore m_ReaderSemaphore;
    std::atomic<int32_t> m_WriterWaiting{0};
    std::atomic<int32_t> m_ReaderWaiting{0};
    double m_ReaderWaitSeconds = 0;
    double m_WriterWaitSeconds = 0;
    std::atomic<uint32_t> m_PublishedReadPosition{0};
    std::atomic<uint32_t> m_PublishedWritePosition{0};
    Side m_Reader;
    Side m_Writer;
    WaitCallback m_ReaderWaitCallback = nullptr;
    void* m_ReaderWaitUserData = nullptr;
    WaitCallback m_WriterWaitCallback = nullptr;
    void* m_WriterWaitUserData = nullptr;
    DataPumpCallback m_DataPump = nullptr;
    void* m_DataPumpUserData = nullptr;
};
