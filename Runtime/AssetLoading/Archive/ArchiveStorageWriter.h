#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "Runtime/AssetLoading/Archive/ArchiveFormat.h"
#include "Runtime/AssetLoading/FileSystem/FileAccessor.h"
#include "Runtime/CoreServices/Utilities/dynamic_array.h"

class ICompressor;

// Writes an "OrvexFS" archive front to back: the header's room is reserved, blocks of data
// follow (each chunk of a chunked block is a block of its own, compressed when that makes it
// smaller), and Finalize appends the block-info section with the directory and writes the
// header last. Used once: Open, BeginBlock/AddData/EndBlock, AddNode, Finalize.
// Every failure logs an error naming the archive and answers false.
class ArchiveStorageWriter
{
public:
    ArchiveStorageWriter();
    ~ArchiveStorageWriter();
    ArchiveStorageWriter(const ArchiveStorageWriter&) = delete;
    ArchiveStorageWriter& operator=(const ArchiveStorageWriter&) = delete;

    bool Open(const char* path);
    // A streamed block is written as stored bytes in one piece; a chunked block is cut into
    // chunks of chunkSize uncompressed bytes. An open block is ended first.
    bool BeginBlock(bool streamed, int compressionType, uint32_t level, uint32_t chunkSize);
    bool AddData(const void* data, uint64_t size);
    // Writes what is pending; the block stays open with its settings for more data.
    bool EndBlock(bool final);
    // Names the range [offset, offset + size) of the data stream.
    bool AddNode(const char* path, uint32_t flags, uint64_t offset, uint64_t size);
    // Completes and closes the file; crc receives the CRC-32 of every data byte added.
    bool Finalize(uint32_t* crc);

    uint64_t GetUncompressedTotal() const { return m_UncompressedTotal; }
    uint64_t GetStoredTotal() const { return m_StoredTotal; }

private:
    bool FlushChunk(const uint8_t* data, uint32_t size);
    bool WriteAll(const void* data, uint64_t size);
    void ReleaseCompressor();
    bool WriteBlocksInfo(uint64_t& sectionSize);
    uint64_t HeaderLength() const;
    std::vector<uint8_t> SerializeHeader() const;

    std::string m_Path;
    FileAccessor m_Accessor;
    std::map<std::string, uint32_t> m_NodeNames;
    ArchiveStorageHeader m_Header;
    uint8_t m_BlocksInfoHash[16] = {};
    std::vector<ArchiveBlockInfo> m_Blocks;
    std::vector<ArchiveNode> m_Nodes;
    uint64_t m_UncompressedTotal = 0;
    uint64_t m_StoredTotal = 0;
    uint32_t m_Crc = 0;
    uint32_t m_Level = 5;
    uint32_t m_ChunkSize = 0;
    ICompressor* m_Compressor = nullptr;
    dynamic_array<uint8_t> m_PendingChunk;
    dynamic_array<uint8_t> m_CompressedChunk;
    ArchiveBlockInfo m_CurrentBlock;
    bool m_BlockOpen = false;
};
