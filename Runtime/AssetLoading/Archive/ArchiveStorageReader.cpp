/*
 * Serves reads of an archive's uncompressed data stream, which is cut into blocks that may be
 * stored raw, compressed whole or compressed as a stream. Read finds the first block by position
 * and walks forward; ReadFromBlock then reads the file directly, decodes into the caller's buffer,
 * or goes through a cached record. File access, the record list and the decompressor table each
 * have their own mutex. Decoding runs outside the cache mutex, so each record carries a user count
 * against reuse and a locked flag against access while its contents change. Bytes that pass
 * through Read also feed the directory parse until the directory is known.
 */
#include "Runtime/AssetLoading/Archive/ArchiveStorageReader.h"

#include <algorithm>
#include <cstring>

#include "Runtime/AssetLoading/Archive/ArchiveFieldReader.h"
#include "Runtime/AssetLoading/Compression/CompressionFactory.h"
#include "Runtime/AssetLoading/Compression/CompressionType.h"
#include "Runtime/AssetLoading/Compression/IDecompressor.h"
#include "Runtime/AssetLoading/Compression/LzmaDecompressor.h"
#include "Runtime/AssetLoading/FileSystem/FileSystemHandler.h"
#include "Runtime/CoreServices/Logging/LogAssert.h"
#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/CoreServices/Strings/FormatString.h"
#include "Runtime/CoreServices/Threads/Thread.h"

namespace
{
// Marks a record that holds no block. It fails the `blockIndex < m_Blocks.size()` tests, so such a
// record is not used to look up a block or a decompressor.
const uint32_t kNoCachedBlock = 0xFFFFFFFFu;
// 128 KiB, used both for one decoded window and for one chunk of stored input.
const uint64_t kStreamWindowSize = 0x20000;
// A larger request is cut to this size, so the caller has to go by bytesRead and not by the size
// it asked for.
const uint64_t kLargestArchiveReadSize = 0xFFFFFFFFu;
// The sign matters: a positive status means the bytes ran out, which a streamed block can resume
// from later, while negative ones make the record unusable.
const int kDecodeShortRead = 1;
const int kDecodeFailed = -1;
const int kDecodeReadFailed = -2;

void WaitForDecodingThread()
{
    Thread::SleepSeconds(0.01);
}

// Moves the flag from 0 to 1 or gives up at once. As it does not wait, it can be called with the
// cache mutex held while another thread is still decoding.
bool TryLockRecordFlag(std::atomic<int32_t>& locked)
{
    int32_t expected = 0;
    return locked.compare_exchange_strong(expected, 1, std::memory_order_acq_rel);
}
}

// For a whole block, locked is 1 while it is being decoded and 0 afterwards, so several readers
// can share it. For a streamed block it stays 1 during the whole use, because reading on replaces
// the window. A record with users above 0 is not given to another block.
struct ArchiveStorageReader::CachedBlock
{
    uint32_t blockIndex = kNoCachedBlock;
    // Offset within the block's uncompressed data of decoded[0]; 0 for a block decoded whole.
    uint64_t windowStart = 0;
    std::vector<uint8_t> decoded;
    std::atomic<int32_t> users{0};
    std::atomic<int32_t> locked{1};
    int32_t stamp = 0;
    void* streamState = nullptr;
    std::vector<uint8_t> input;
    // How much of input the decoder has taken. The rest is carried over to the next window.
    uint64_t inputConsumed = 0;
    // Stored bytes of the block fetched from the file so far, which is also where the next chunk
    // starts.
    uint64_t storedRead = 0;
};

ArchiveStorageReader::ArchiveStorageReader() = default;

ArchiveStorageReader::~ArchiveStorageReader()
{
    // Goes before the decompressors are deleted, since releasing a record's stream state needs the
    // decompressor for its type.
    FreeCachedBlocks();
    for (IDecompressor*& decompressor : m_Decompressors)
    {
        DeleteLabeled(decompressor, kMemFile);
        decompressor = nullptr;
    }
    if (m_FileAccessor.GetEntry().m_Handle != nullptr && m_FileAccessor.GetEntry().m_Handler != nullptr)
        m_FileAccessor.GetEntry().m_Handler->Lock(m_FileAccessor.GetEntry(), kFileLockUnlock);
    m_FileAccessor.Close();
}

bool ArchiveStorageReader::Open()
{
    Mutex::AutoLock lock(m_FileMutex);
    // The count rises before the file is opened, so a failed Open has to be closed too.
    if (m_OpenCount++ > 0)
        return true;
    if (m_FileAccessor.Open(m_FileEntry, kFileOpenRead))
    {
        m_KnownFileEnd = m_FileAccessor.Size();
        return true;
    }
    ErrorString(FormatString("Unable to open archive file: %s", m_FileEntry.GetPath()));
    return false;
}

// The file mutex is dropped before the cache is freed, so the two are not held together here. A
// Close without an Open leaves the count at 0 and does nothing.
void ArchiveStorageReader::Close()
{
    {
        Mutex::AutoLock lock(m_FileMutex);
        if (m_OpenCount <= 0 || --m_OpenCount > 0)
            return;
        m_FileAccessor.Close();
    }
    FreeCachedBlocks();
}

// Deletes records whatever their user count, so no Read may be running when the last Close or the
// destructor gets here.
void ArchiveStorageReader::FreeCachedBlocks()
{
    Mutex::AutoLock lock(m_CacheMutex);
    for (CachedBlock* record : m_Cache)
    {
        if (record->streamState != nullptr && record->blockIndex < m_Blocks.size())
            if (IDecompressor* decompressor = DecompressorFor(m_Blocks[record->blockIndex].CompressionType()))
                decompressor->ReleaseStreamState(record->streamState);
        DeleteLabeled(record, kMemFile);
    }
    m_Cache.clear();
}

// Creates each decompressor on first use and shares it between threads; what belongs to one stream
// lives in the record's streamState. Null for uncompressed data and for types above 4, which would
// fall outside the five-slot table.
IDecompressor* ArchiveStorageReader::DecompressorFor(int compressionType)
{
    if (compressionType <= kCompressionNone || compressionType > 4)
        return nullptr;
    Mutex::AutoLock lock(m_DecompressorMutex);
    if (m_Decompressors[compressionType] == nullptr)
        m_Decompressors[compressionType] = CreateDecompressor(compressionType, kMemFile);
    return m_Decompressors[compressionType];
}

// Takes an absolute file position, so callers add m_DataBase; StoredRead adds it by itself.
bool ArchiveStorageReader::FileHolds(uint64_t end)
{
    Mutex::AutoLock lock(m_FileMutex);
    // The file may still be growing (a stream being written); ask again before refusing.
    if (end > m_KnownFileEnd)
        m_KnownFileEnd = m_FileAccessor.Size();
    return end <= m_KnownFileEnd;
}

// The counter is a plain integer, so callers hold the cache mutex.
int32_t ArchiveStorageReader::NextStamp()
{
    return ++m_UseCounter;
}

// Reads stored bytes at a position relative to m_DataBase. Returns the count, which may be short
// at the end of the file, or -1 when the read fails.
int64_t ArchiveStorageReader::StoredRead(uint64_t position, uint64_t size, void* destination)
{
    Mutex::AutoLock lock(m_FileMutex);
    uint8_t* out = static_cast<uint8_t*>(destination);
    int64_t total = 0;
    if (m_SkipStreamSizeField)
    {
        // Stream bytes 5 to 12 hold a size field the decoder must not see.
        if (position <= 4 && size > 0)
        {
            // Example: 20 bytes from position 0 take 5 bytes from file offset 0, then 15 bytes
            // from offset 13, both relative to m_DataBase. The caller sees them as one run.
            uint64_t head = std::min<uint64_t>(size, 5 - position);
            uint64_t bytesRead = 0;
            if (!m_FileAccessor.ReadAt(m_DataBase + position, head, out, &bytesRead))
                return -1;
            total += int64_t(bytesRead);
            // Stops at a short head, as going on would leave a hole in the output.
            if (bytesRead < head)
                return total;
            position += head;
            size -= head;
            out += head;
        }
        position += 8;
    }
    if (size == 0)
        return total;
    uint64_t bytesRead = 0;
    if (!m_FileAccessor.ReadAt(m_DataBase + position, size, out, &bytesRead))
        return -1;
    return total + int64_t(bytesRead);
}

// May succeed with fewer bytes than asked for. On failure bytesRead stays 0, although part of the
// destination may have been written.
bool ArchiveStorageReader::Read(uint64_t position, uint64_t size, void* destination, uint64_t* bytesRead)
{
    if (bytesRead != nullptr)
        *bytesRead = 0;
    if (m_Blocks.empty() || position >= GetDataStreamSize())
        return false;
    size = std::min(size, kLargestArchiveReadSize);
    // The last block starting at or before the position. With starts 0, 100, 100, 250, position
    // 100 gives index 3 minus 1, so block 2 is taken and the empty block 1 is passed over.
    size_t block = size_t(std::upper_bound(m_UncompressedStarts.begin(), m_UncompressedStarts.end(), position) -
                          m_UncompressedStarts.begin()) - 1;
    uint8_t* out = static_cast<uint8_t*>(destination);
    uint64_t total = 0;
    uint64_t offset = position - m_UncompressedStarts[block];
    for (; total < size && block < m_Blocks.size(); ++block, offset = 0)
    {
        uint64_t length = std::min<uint64_t>(size - total, m_Blocks[block].uncompressedSize - offset);
        if (length == 0)
            continue;
        int64_t copied = ReadFromBlock(uint32_t(block), offset, length, out + total);
        if (copied < 0)
            return false;
        total += uint64_t(copied);
        // A short block ends the read, since the next block's bytes would otherwise land at the
        // wrong place.
        if (uint64_t(copied) < length)
            break;
    }
    if (total > 0 && !IsDirectoryReady())
        AccumulateDirectory(position, out, total);
    if (bytesRead != nullptr)
        *bytesRead = total;
    return true;
}

int64_t ArchiveStorageReader::ReadFromBlock(uint32_t blockIndex, uint64_t offset, uint64_t length,
                                            uint8_t* destination)
{
    const ArchiveBlockInfo& block = m_Blocks[blockIndex];
    // Uncompressed blocks bypass the cache.
    if (block.CompressionType() == kCompressionNone && !block.IsStreamed())
        return StoredRead(m_StoredStarts[blockIndex] + offset, length, destination);
    // A whole compressed block wanted at once is decoded straight into the caller's buffer.
    if (!block.IsStreamed() && offset == 0 && length == block.uncompressedSize &&
        block.compressedSize != block.uncompressedSize)
        return DecodeBlockInto(blockIndex, destination);
    // What remains is streamed blocks, partial reads of compressed blocks, and blocks with a
    // compression type whose two sizes are equal.
    int status = 0;
    CachedBlock* record = FindOrAcquire(blockIndex, offset, status);
    if (record == nullptr)
        return status < 0 ? -1 : 0;

    uint64_t copied = 0;
    int result = 0;
    // For a streamed block, a read of 200 bytes at offset 131000 copies 72 from the first window,
    // finds 131072 at the window's end, decodes the next window and copies the other 128.
    while (copied < length)
    {
        uint64_t wanted = offset + copied;
        uint64_t windowEnd = record->windowStart + record->decoded.size();
        if (wanted >= windowEnd)
        {
            if (!block.IsStreamed())
                break;
            result = DecodeStreamWindow(*record);
            // Bytes decoded before a short result stay in the record, where a later read at this
            // offset finds them.
            if (result != 0 || record->decoded.empty())
                break;
            continue;
        }
        uint64_t piece = std::min(length - copied, windowEnd - wanted);
        memcpy(destination + copied, record->decoded.data() + (wanted - record->windowStart), size_t(piece));
        copied += piece;
    }
    if (result < 0)
    {
        // A stream that failed midway must not be found by a later read, so the record is emptied
        // instead of released.
        FailRecord(*record);
        return -1;
    }
    ReleaseRecord(*record);
    return int64_t(copied);
}

// Returns a record with the caller counted as a user, to be given back through ReleaseRecord or
// FailRecord. Null comes with a negative status.
ArchiveStorageReader::CachedBlock* ArchiveStorageReader::FindOrAcquire(uint32_t blockIndex, uint64_t offset,
                                                                       int& status)
{
    const ArchiveBlockInfo& block = m_Blocks[blockIndex];
    if (block.IsStreamed())
    {
        CachedBlock* record = nullptr;
        {
            Mutex::AutoLock lock(m_CacheMutex);
            if (CachedBlock* found = FindStreamedLocked(blockIndex, offset))
                return found;
            record = AcquireRecordLocked(blockIndex);
        }
        // Runs without the cache mutex; the record is still locked from being acquired. A short
        // first window is accepted, so a read can return what has arrived.
        status = DecodeStreamWindow(*record);
        if (status < 0)
        {
            FailRecord(*record);
            return nullptr;
        }
        return record;
    }

    // Locked by hand because the mutex must be released midway, before waiting or decoding.
    m_CacheMutex.Lock();
    // Looking up and claiming happen under one lock, so a block is decoded by one thread only.
    for (CachedBlock* record : m_Cache)
    {
        if (record->blockIndex != blockIndex)
            continue;
        // Counted before the mutex is released, so the record can't be given to another block
        // during the wait.
        record->users.fetch_add(1, std::memory_order_acq_rel);
        m_CacheMutex.Unlock();
        // Waits without the cache mutex, because a failing decoder needs that mutex to reset the
        // record and unlock it.
        while (record->locked.load(std::memory_order_acquire) != 0)
            WaitForDecodingThread();
        Mutex::AutoLock lock(m_CacheMutex);
        if (record->blockIndex != blockIndex)
        {
            // Its decode failed meanwhile.
            record->users.fetch_sub(1, std::memory_order_acq_rel);
            status = kDecodeFailed;
            return nullptr;
        }
        record->stamp = NextStamp();
        return record;
    }
    CachedBlock* record = AcquireRecordLocked(blockIndex);
    m_CacheMutex.Unlock();
    // The record is already in the cache and locked, so other threads wanting this block wait for
    // this decode.
    status = DecodeWholeBlock(*record);
    if (status != 0)
    {
        FailRecord(*record);
        // Part of a whole block can't be served, so running short counts as failure here.
        if (status == kDecodeShortRead)
            status = kDecodeFailed;
        return nullptr;
    }
    // The release store pairs with the acquire load in the waiting loop, making the decoded bytes
    // visible to the waiters.
    record->locked.store(0, std::memory_order_release);
    return record;
}

// Returns a matching record still locked. One that another thread holds is skipped, so two readers
// of one streamed block work on separate records.
ArchiveStorageReader::CachedBlock* ArchiveStorageReader::FindStreamedLocked(uint32_t blockIndex, uint64_t offset)
{
    for (CachedBlock* record : m_Cache)
    {
        if (record->blockIndex != blockIndex || !TryLockRecordFlag(record->locked))
            continue;
        // The window's end is included because a sequential read continues exactly there. An
        // offset outside the range gets a record that decodes from the block's start again.
        if (record->blockIndex == blockIndex && record->windowStart <= offset &&
            offset <= record->windowStart + record->decoded.size())
        {
            record->users.fetch_add(1, std::memory_order_acq_rel);
            record->stamp = NextStamp();
            return record;
        }
        record->locked.store(0, std::memory_order_release);
    }
    return nullptr;
}

// Takes the least recently used free record (or a new one), locked, with one user, and
// retargets it to the block. The caller holds the cache mutex.
ArchiveStorageReader::CachedBlock* ArchiveStorageReader::AcquireRecordLocked(uint32_t blockIndex)
{
    // The best candidate so far stays locked during the scan and is unlocked when an older one
    // turns up. With free records stamped 7, 3 and 5, the first is taken, swapped for the second,
    // and the third let go.
    CachedBlock* chosen = nullptr;
    for (CachedBlock* record : m_Cache)
    {
        if (!TryLockRecordFlag(record->locked))
            continue;
        if (record->users.load(std::memory_order_acquire) == 0 && (chosen == nullptr || record->stamp < chosen->stamp))
        {
            if (chosen != nullptr)
                chosen->locked.store(0, std::memory_order_release);
            chosen = record;
        }
        else
        {
            record->locked.store(0, std::memory_order_release);
        }
    }
    // The cache grows only when no record is free, so its size follows the number of records in
    // use at once. A new record starts out locked, like a claimed one.
    if (chosen == nullptr)
    {
        chosen = NewLabeled<CachedBlock>(kMemFile);
        m_Cache.push_back(chosen);
    }
    Retarget(*chosen, blockIndex);
    chosen->users.store(1, std::memory_order_release);
    return chosen;
}

// Binds the record to another block, or to none with kNoCachedBlock. The old stream state is dealt
// with first, because its decompressor is found through the old block index.
void ArchiveStorageReader::Retarget(CachedBlock& record, uint32_t blockIndex)
{
    if (record.streamState != nullptr && record.blockIndex < m_Blocks.size())
    {
        const ArchiveBlockInfo& old = m_Blocks[record.blockIndex];
        // A state is kept when the next block is streamed with the same compression;
        // CreateStreamState below then receives the existing pointer.
        bool reusable = blockIndex < m_Blocks.size() && m_Blocks[blockIndex].IsStreamed() &&
                        m_Blocks[blockIndex].CompressionType() == old.CompressionType();
        if (!reusable)
        {
            if (IDecompressor* decompressor = DecompressorFor(old.CompressionType()))
                decompressor->ReleaseStreamState(record.streamState);
            record.streamState = nullptr;
        }
    }
    record.blockIndex = blockIndex;
    record.windowStart = 0;
    record.decoded.clear();
    if (blockIndex < m_Blocks.size() && m_Blocks[blockIndex].IsStreamed())
        if (IDecompressor* decompressor = DecompressorFor(m_Blocks[blockIndex].CompressionType()))
            decompressor->CreateStreamState(&record.streamState);
    record.input.clear();
    record.inputConsumed = 0;
    record.storedRead = 0;
    record.stamp = NextStamp();
}

// The decoded data stays cached for later reads. Only a streamed record needs unlocking, as a
// whole block was unlocked once decoded.
void ArchiveStorageReader::ReleaseRecord(CachedBlock& record)
{
    Mutex::AutoLock lock(m_CacheMutex);
    record.stamp = NextStamp();
    record.users.fetch_sub(1, std::memory_order_acq_rel);
    if (record.blockIndex < m_Blocks.size() && m_Blocks[record.blockIndex].IsStreamed())
        record.locked.store(0, std::memory_order_release);
}

// The block index is cleared before the flag, so waiting threads wake to a changed index and give
// up. The count is lowered by one, not zeroed, because those threads are counted too.
void ArchiveStorageReader::FailRecord(CachedBlock& record)
{
    Mutex::AutoLock lock(m_CacheMutex);
    Retarget(record, kNoCachedBlock);
    record.users.fetch_sub(1, std::memory_order_acq_rel);
    record.locked.store(0, std::memory_order_release);
}

int ArchiveStorageReader::DecodeWholeBlock(CachedBlock& record)
{
    m_BlockDecodeCount.fetch_add(1, std::memory_order_relaxed);
    const ArchiveBlockInfo& block = m_Blocks[record.blockIndex];
    uint64_t storedStart = m_StoredStarts[record.blockIndex];
    IDecompressor* decompressor = DecompressorFor(block.CompressionType());
    // Equal sizes mean the bytes are stored raw, whatever the compression type says, so no
    // decompressor is needed.
    bool storedAsIs = block.compressedSize == block.uncompressedSize;
    if (decompressor == nullptr && !storedAsIs)
        return kDecodeFailed;
    // Never allocate for bytes the file does not hold.
    if (!FileHolds(m_DataBase + storedStart + block.compressedSize))
        return kDecodeShortRead;

    record.decoded.resize(block.uncompressedSize);
    record.windowStart = 0;
    if (storedAsIs)
    {
        int64_t read = StoredRead(storedStart, block.compressedSize, record.decoded.data());
        if (read < 0)
            return kDecodeReadFailed;
        return uint64_t(read) < block.compressedSize ? kDecodeShortRead : 0;
    }
    record.input.resize(block.compressedSize);
    int64_t read = StoredRead(storedStart, block.compressedSize, record.input.data());
    if (read < 0)
        return kDecodeReadFailed;
    if (uint64_t(read) < block.compressedSize)
        return kDecodeShortRead;
    // Both sizes go in as what is available and come back as what was used and produced.
    uint64_t sourceSize = record.input.size();
    uint64_t producedSize = record.decoded.size();
    bool decoded = decompressor->Decompress(record.input.data(), &sourceSize, record.decoded.data(), &producedSize);
    // Only the decoded bytes are worth keeping in the cache for a whole block.
    record.input.clear();
    record.input.shrink_to_fit();
    if (!decoded || producedSize != block.uncompressedSize)
        return kDecodeFailed;
    return 0;
}

// Decodes without a cache record, so two threads may decode the same block at once. The
// destination must have room for the whole block, which ReadFromBlock ensures by coming here only
// when the full length is wanted.
int64_t ArchiveStorageReader::DecodeBlockInto(uint32_t blockIndex, uint8_t* destination)
{
    m_BlockDecodeCount.fetch_add(1, std::memory_order_relaxed);
    const ArchiveBlockInfo& block = m_Blocks[blockIndex];
    uint64_t storedStart = m_StoredStarts[blockIndex];
    IDecompressor* decompressor = DecompressorFor(block.CompressionType());
    if (decompressor == nullptr)
        return -1;
    if (!FileHolds(m_DataBase + storedStart + block.compressedSize))
        return -1;
    // Scratch for the stored bytes, reused by the calling thread; large ones are not kept.
    thread_local std::vector<uint8_t> storedScratch;
    storedScratch.resize(block.compressedSize);
    int64_t read = StoredRead(storedStart, block.compressedSize, storedScratch.data());
    bool decoded = false;
    uint64_t producedSize = block.uncompressedSize;
    if (read == int64_t(block.compressedSize))
    {
        uint64_t sourceSize = block.compressedSize;
        decoded = decompressor->Decompress(storedScratch.data(), &sourceSize, destination, &producedSize);
    }
    // Above 1 MiB (8 times 128 KiB) the memory is given back by swapping with an empty vector;
    // clearing would keep the capacity for the thread's lifetime.
    if (storedScratch.capacity() > kStreamWindowSize * 8)
        std::vector<uint8_t>().swap(storedScratch);
    if (!decoded || producedSize != block.uncompressedSize)
        return -1;
    return int64_t(block.uncompressedSize);
}

// Replaces the record's window with the one right after it, so the caller must have copied what it
// needs. The record must be locked by the calling thread.
int ArchiveStorageReader::DecodeStreamWindow(CachedBlock& record)
{
    const ArchiveBlockInfo& block = m_Blocks[record.blockIndex];
    int compression = block.CompressionType();
    IDecompressor* decompressor = DecompressorFor(compression);
    if (compression != kCompressionNone && decompressor == nullptr)
        return kDecodeFailed;
    if (record.windowStart == 0 && record.decoded.empty() && record.storedRead == 0)
        m_BlockDecodeCount.fetch_add(1, std::memory_order_relaxed);

    // A block of 0x50000 bytes gives windows of 0x20000, 0x20000 and 0x10000; the next call finds
    // capacity 0 and leaves the window empty, which the caller takes as the end.
    uint64_t start = record.windowStart + record.decoded.size();
    uint64_t capacity = std::min<uint64_t>(block.uncompressedSize - std::min<uint64_t>(start, block.uncompressedSize),
                                           kStreamWindowSize);
    record.windowStart = start;
    record.decoded.resize(size_t(capacity));
    if (capacity == 0)
        return 0;
    bool windowReachesEnd = start + capacity == block.uncompressedSize;
    bool finalCallMade = false;
    uint64_t produced = 0;
    int status = 0;
    while (produced < capacity)
    {
        // Fetches more once the previous chunk is used up, so input left over from the last window
        // goes first.
        if (record.inputConsumed == record.input.size() && record.storedRead < block.compressedSize)
        {
            uint64_t chunk = std::min<uint64_t>(block.compressedSize - record.storedRead, kStreamWindowSize);
            record.input.resize(size_t(chunk));
            int64_t read = StoredRead(m_StoredStarts[record.blockIndex] + record.storedRead, chunk, record.input.data());
            if (read < 0)
            {
                status = kDecodeReadFailed;
                break;
            }
            record.input.resize(size_t(read));
            // LZMA properties are one byte plus a four-byte dictionary size at the front of the
            // stream, so just the first chunk is passed on, and only if it has all five bytes.
            if (compression == kCompressionLzma && record.storedRead == 0 && read >= 5)
                CapLzmaDictionarySize(record.input.data(), block.uncompressedSize);
            record.storedRead += uint64_t(read);
            record.inputConsumed = 0;
        }
        uint64_t unused = record.input.size() - record.inputConsumed;
        // Only uncompressed data gets here without a decompressor; other types were refused at the
        // top.
        if (decompressor == nullptr)
        {
            if (unused == 0)
            {
                status = kDecodeShortRead;
                break;
            }
            uint64_t piece = std::min(unused, capacity - produced);
            memcpy(record.decoded.data() + produced, record.input.data() + record.inputConsumed, size_t(piece));
            record.inputConsumed += piece;
            produced += piece;
            continue;
        }
        bool allStoredUsed = record.storedRead >= block.compressedSize;
        if (unused == 0)
        {
            // With all input used, the decoder may still hold output, so the last window allows
            // one call with no input. A second would risk looping without end.
            if (!(allStoredUsed && windowReachesEnd && !finalCallMade))
            {
                status = kDecodeShortRead;
                break;
            }
            finalCallMade = true;
        }
        uint64_t sourceSize = unused;
        uint64_t outputSize = capacity - produced;
        if (!decompressor->DecompressStream(record.streamState, record.input.data() + record.inputConsumed, &sourceSize,
                                            record.decoded.data() + produced, &outputSize, windowReachesEnd))
        {
            status = kDecodeFailed;
            break;
        }
        // No progress despite input on hand would repeat forever, so it ends the window as short.
        if (sourceSize == 0 && outputSize == 0 && unused > 0)
        {
            status = kDecodeShortRead;
            break;
        }
        record.inputConsumed += sourceSize;
        produced += outputSize;
    }
    // Trimmed to what was really produced, because lookups and the next window's start are
    // computed from this size.
    record.decoded.resize(size_t(produced));
    return status;
}

void ArchiveStorageReader::AccumulateDirectory(uint64_t position, const uint8_t* bytes, uint64_t size)
{
    Mutex::AutoLock lock(m_DirectoryMutex);
    // Checked again under the mutex, as another thread may have completed the directory since Read
    // looked.
    if (IsDirectoryReady())
        return;
    // A read from the front may hold the whole directory, so it is parsed in place before anything
    // is copied.
    if (position == 0 && m_DirectoryAccumulator.empty())
    {
        ArchiveFieldReader direct(bytes, size);
        if (ParseLegacyDirectory(direct) == kArchiveReadOk)
            return;
    }
    // Only bytes that continue the front of the stream help; a gap would parse as zeros.
    uint64_t held = m_DirectoryAccumulator.size();
    // With 100 bytes held, a read of 50 at position 80 skips 20 and appends 30. One at 120 would
    // leave a gap and one of 60 at 20 brings nothing new, so both are dropped.
    if (position > held || position + size <= held)
        return;
    uint64_t skip = held - position;
    m_DirectoryAccumulator.insert(m_DirectoryAccumulator.end(), bytes + skip, bytes + size);
    ArchiveFieldReader accumulated(m_DirectoryAccumulator.data(), m_DirectoryAccumulator.size());
    // Each addition is parsed again from the start; until that succeeds the bytes are kept for the
    // next read to extend.
    if (ParseLegacyDirectory(accumulated) == kArchiveReadOk)
    {
        m_DirectoryAccumulator.clear();
        m_DirectoryAccumulator.shrink_to_fit();
    }
}
