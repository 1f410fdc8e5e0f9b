#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "Runtime/AssetLoading/Archive/ArchiveFormat.h"
#include "Runtime/AssetLoading/FileSystem/FileAccessor.h"
#include "Runtime/AssetLoading/FileSystem/SharedFileObject.h"
#include "Runtime/CoreServices/Threads/Mutex.h"

class IDecompressor;
class ArchiveFieldReader;

// Results of ReadHeader.
enum ArchiveReadResult : int
{
    kArchiveReadOk = 0,
    kArchiveReadIncomplete = 1,  // a read came back short: truncated, or more data is still to come
    kArchiveReadInvalid = -1,
};

// Largest block-info section and largest block decoded in one piece that a reader accepts;
// larger values in a header are treated as corrupt before anything is allocated.
constexpr uint32_t kMaxArchiveBlocksInfoSize = 64u << 20;
constexpr uint32_t kMaxArchiveDecodedBlockSize = 256u << 20;

// Reads archive containers at any engine path and serves reads of their uncompressed data
// stream from any thread, decoding compressed blocks on demand into a shared cache.
// Reference counted: the last Release (label File) destroys it.
class ArchiveStorageReader : public SharedFileObject
{
public:
    ArchiveStorageReader();
    ~ArchiveStorageReader() override;

    // Opens the file and parses the archive at the offset. After success the file stays open
    // (open count 1) until the caller's Close; after a failure it is closed.
    int ReadHeader(const char* path, uint64_t archiveOffset);
    int ReadHeader(const FileEntryData& entry, uint64_t archiveOffset);

    // Open and Close nest; the file is open while the count is above 0. A failed Open is
    // logged and still counts, so every Open is paired with a Close.
    bool Open();
    // At 0 the file is closed and every cached block freed.
    void Close();

    // Reads the data stream; false for a position at or beyond its end.
    bool Read(uint64_t position, uint64_t size, void* destination, uint64_t* bytesRead);

    bool HasCompressedStreamedBlocks() const;
    const ArchiveStorageHeader& GetHeader() const { return m_Header; }
    const std::vector<ArchiveBlockInfo>& GetBlocks() const { return m_Blocks; }
    const std::vector<ArchiveNode>& GetNodes() const { return m_Nodes; }
    bool IsDirectoryReady() const { return m_DirectoryReady.load(std::memory_order_acquire); }
    // Where the stored blocks begin in the file.
    uint64_t GetDataOffset() const { return m_DataBase; }
    uint64_t GetDataStreamSize() const { return m_UncompressedStarts.empty() ? 0 : m_UncompressedStarts.back(); }
    const std::string& GetMountPoint() const { return m_MountPoint; }
    void SetMountPoint(const std::string& mountPoint) { m_MountPoint = mountPoint; }
    // After ReadHeader came back incomplete: how many bytes of the file it needs, when the
    // header already tells (0 otherwise), so a stream need not be parsed again before then.
    uint64_t GetBytesNeededToParse() const { return m_BytesNeededToParse; }
    // How many times a block (or a first window of a streamed block) was decoded; diagnostics.
    uint32_t GetBlockDecodeCount() const { return m_BlockDecodeCount.load(); }

private:
    struct CachedBlock;

    int ParseArchive(uint64_t archiveOffset);
    int ParseStorageLayout(ArchiveFieldReader& reader, uint64_t archiveOffset, bool webSigned);
    int ParseBlocksInfo(const uint8_t* bytes, uint64_t size);
    int ParseStreamedLayout(ArchiveFieldReader& reader, uint64_t archiveOffset, bool compressed);
    int ParseIndexedLayout(ArchiveFieldReader& reader, uint64_t archiveOffset);
    int ParseLegacyDirectory(ArchiveFieldReader& reader);
    bool AreNodesInsideDataStream() const;
    void FillStartTables();
    uint64_t FileEnd();
    // Whether the file holds bytes up to the position (the end known so far, else asked again).
    bool FileHolds(uint64_t end);

    int64_t StoredRead(uint64_t position, uint64_t size, void* destination);
    int64_t ReadFromBlock(uint32_t blockIndex, uint64_t offset, uint64_t length, uint8_t* destination);
    CachedBlock* FindOrAcquire(uint32_t blockIndex, uint64_t offset, int& status);
    CachedBlock* FindStreamedLocked(uint32_t blockIndex, uint64_t offset);
    CachedBlock* AcquireRecordLocked(uint32_t blockIndex);
    void Retarget(CachedBlock& record, uint32_t blockIndex);
    void ReleaseRecord(CachedBlock& record);
    void FailRecord(CachedBlock& record);
    int DecodeWholeBlock(CachedBlock& record);
    int64_t DecodeBlockInto(uint32_t blockIndex, uint8_t* destination);
    int DecodeStreamWindow(CachedBlock& record);
    IDecompressor* DecompressorFor(int compressionType);
    void FreeCachedBlocks();
    void AccumulateDirectory(uint64_t position, const uint8_t* bytes, uint64_t size);
    int32_t NextStamp();

    ArchiveStorageHeader m_Header;
    uint8_t m_BlocksInfoHash[16] = {};
    std::vector<ArchiveBlockInfo> m_Blocks;
    std::vector<ArchiveNode> m_Nodes;
    std::vector<uint64_t> m_UncompressedStarts;
    std::vector<uint64_t> m_StoredStarts;
    std::vector<uint8_t> m_DirectoryAccumulator;
    std::atomic<bool> m_DirectoryReady{false};
    Mutex m_DirectoryMutex;

    FileEntryData m_FileEntry;
    FileAccessor m_FileAccessor;
    uint64_t m_DataBase = 0;
    uint64_t m_KnownFileEnd = 0;
    uint64_t m_BytesNeededToParse = 0;
    int32_t m_OpenCount = 0;
    Mutex m_FileMutex;

    std::string m_MountPoint;
    bool m_SkipStreamSizeField = false;

    std::vector<CachedBlock*> m_Cache;
    Mutex m_CacheMutex;
    int32_t m_UseCounter = 0;
    std::atomic<uint32_t> m_BlockDecodeCount{0};

    IDecompressor* m_Decompressors[5] = {};
    Mutex m_DecompressorMutex;
};
