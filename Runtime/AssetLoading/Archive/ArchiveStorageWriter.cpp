/*
 * Writes an archive front to back: room for the header, the data blocks, then the block list and
 * directory, and last the header itself. Open reserves the room, BeginBlock sets how the data is
 * stored, and AddData sends it straight to the file or through FlushChunk in chunks. AddNode only
 * records directory entries in memory. Finalize needs a begun block, writes the closing section
 * and goes back to fill in the header. The running totals and the checksum, which covers the
 * uncompressed data only, are kept up to date as data is written.
 */
#include "Runtime/AssetLoading/Archive/ArchiveStorageWriter.h"

#include <algorithm>
#include <cstring>

#include "Runtime/AssetLoading/Compression/CompressionFactory.h"
#include "Runtime/AssetLoading/Compression/CompressionType.h"
#include "Runtime/AssetLoading/Compression/ICompressor.h"
#include "Runtime/CoreServices/Logging/LogAssert.h"
#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/CoreServices/Strings/FormatString.h"
#include "Runtime/CoreServices/Utilities/Crc32.h"

namespace
{
const uint32_t kDefaultCompressionLevel = 5;

// Big-endian fields, as every reader of the container expects them.
class BigEndianBytes
{
public:
    explicit BigEndianBytes(MemoryLabel label) : m_Bytes(label) {}
    void U16(uint16_t value) { Put(value, 2); }
    void U32(uint32_t value) { Put(value, 4); }
    void U64(uint64_t value) { Put(value, 8); }
    // The terminator is written too, since the reader finds the end of a string by it.
    void Text(const std::string& text)
    {
        const uint8_t* bytes = reinterpret_cast<const uint8_t*>(text.c_str());
        m_Bytes.append(bytes, bytes + text.size() + 1);
    }
    void Raw(const uint8_t* bytes, size_t size) { m_Bytes.append(bytes, bytes + size); }
    dynamic_array<uint8_t>& Bytes() { return m_Bytes; }

private:
    void Put(uint64_t value, int count)
    {
        // Starts with the highest byte, so the 16-bit value 0x1234 is written as 0x12, 0x34.
        for (int shift = (count - 1) * 8; shift >= 0; shift -= 8)
            m_Bytes.push_back(uint8_t(value >> shift));
    }
    dynamic_array<uint8_t> m_Bytes;
};

bool RangesIntersect(uint64_t aOffset, uint64_t aSize, uint64_t bOffset, uint64_t bSize)
{
    // Empty ranges hold no byte and so overlap nothing.
    if (aSize == 0 || bSize == 0)
        return false;
    // Both ranges exclude their end, so 0 to 100 and 100 to 150 touch without overlapping.
    return aOffset < bOffset + bSize && bOffset < aOffset + aSize;
}
}

ArchiveStorageWriter::ArchiveStorageWriter() : m_PendingChunk(kMemDynamicArray), m_CompressedChunk(kMemDynamicArray) {}

ArchiveStorageWriter::~ArchiveStorageWriter()
{
    ReleaseCompressor();
}

void ArchiveStorageWriter::ReleaseCompressor()
{
    // The label must match the one BeginBlock creates the compressor with. Clearing the pointer
    // makes the next BeginBlock create a new one.
    DeleteLabeled(m_Compressor, kMemFile);
    m_Compressor = nullptr;
}

bool ArchiveStorageWriter::Open(const char* path)
{
    m_Path = path != nullptr ? path : "";
    m_NodeNames.clear();
    m_Blocks.clear();
    m_Nodes.clear();
    memset(m_BlocksInfoHash, 0, sizeof(m_BlocksInfoHash));
    m_UncompressedTotal = 0;
    m_StoredTotal = 0;
    m_Crc = Crc32Begin();
    m_Header = ArchiveStorageHeader();
    m_Header.flags = kArchiveBlocksInfoAtTheEnd;

    if (!m_Accessor.OpenPath(m_Path.c_str(), kFileOpenWrite))
    {
        ErrorString(FormatString("Unable to open archive file for writing: '%s'", m_Path.c_str()));
        return false;
    }
    // The header's values are not known yet, so its bytes are only reserved and the data goes
    // behind them. The header strings must keep their lengths until Finalize, which writes exactly
    // into this space.
    if (!m_Accessor.SetLength(HeaderLength()) || !m_Accessor.Seek(0, kFileSeekEnd))
    {
        ErrorString(FormatString("Unable to reserve header in the archive file: '%s'", m_Path.c_str()));
        return false;
    }
    return true;
}

bool ArchiveStorageWriter::BeginBlock(bool streamed, int compressionType, uint32_t level, uint32_t chunkSize)
{
    if (m_BlockOpen && !EndBlock(true))
        return false;
    // A compressor is kept for blocks of the same type and dropped on a change. Past the creation
    // step below, m_Compressor is therefore non-null exactly when this block's type compresses,
    // and later code tests only the pointer.
    if (m_Compressor != nullptr && m_Compressor->GetCompressionType() != compressionType)
        ReleaseCompressor();
    if (compressionType != kCompressionNone && m_Compressor == nullptr)
    {
        m_Compressor = CreateCompressor(compressionType, kMemFile);
        if (m_Compressor == nullptr)
            return false;
    }
    // No compressor here has a stream form, so only stored data can be streamed.
    if (streamed && m_Compressor != nullptr)
        return false;
    // A chunked block without a chunk length would never fill a chunk.
    if (!streamed && chunkSize == 0)
        return false;
    m_Level = level;
    m_ChunkSize = chunkSize;
    m_CurrentBlock = ArchiveBlockInfo();
    m_CurrentBlock.flags = uint16_t((compressionType & kStorageBlockCompressionTypeMask) | (streamed ? kStorageBlockStreamed : 0));
    m_BlockOpen = true;
    return true;
}

bool ArchiveStorageWriter::WriteAll(const void* data, uint64_t size)
{
    uint64_t written = 0;
    return m_Accessor.Write(size, data, &written) && written == size;
}

// Streamed data is written at once and grows the current block. Chunked data is cut at
// m_ChunkSize: with a chunk of 100, 30 bytes pending and 250 added, 70 complete the pending chunk,
// 100 go out directly and 80 stay pending for the next call or EndBlock.
bool ArchiveStorageWriter::AddData(const void* data, uint64_t size)
{
    if (!m_BlockOpen)
    {
        ErrorString(FormatString("BeginBlock must be called before adding any data to the archive '%s'!", m_Path.c_str()));
        return false;
    }
    const uint8_t* bytes = static_cast<const uint8_t*>(data);
    if (m_CurrentBlock.IsStreamed())
    {
        // Block sizes are 32-bit fields; a streamed block must not grow past them.
        if (uint64_t(m_CurrentBlock.uncompressedSize) + size > UINT32_MAX || !WriteAll(bytes, size))
        {
            ErrorString(FormatString("Failed to write compressed stream to the archive '%s'!", m_Path.c_str()));
            return false;
        }
        m_Crc = Crc32Update(m_Crc, bytes, size_t(size));
        m_CurrentBlock.uncompressedSize += uint32_t(size);
        // Streamed data is stored unchanged, so both sizes grow by the same amount.
        m_CurrentBlock.compressedSize += uint32_t(size);
        m_UncompressedTotal += size;
        m_StoredTotal += size;
        return true;
    }

    uint64_t remaining = size;
    while (remaining > 0)
    {
        uint64_t take = std::min<uint64_t>(remaining, m_ChunkSize - m_PendingChunk.size());
        if (m_PendingChunk.size() == 0 && take == m_ChunkSize)
        {
            // A whole chunk in the caller's buffer is compressed from where it lies.
            if (!FlushChunk(bytes, m_ChunkSize))
                return false;
        }
        else
        {
            m_PendingChunk.append(bytes, bytes + take);
            if (m_PendingChunk.size() == m_ChunkSize && !FlushChunk(m_PendingChunk.data(), m_ChunkSize))
                return false;
        }
        bytes += take;
        remaining -= take;
    }
    return true;
}

// Turns one chunk into one entry of m_Blocks. The checksum is taken before compression, so it does
// not depend on the type or on whether the chunk shrank.
bool ArchiveStorageWriter::FlushChunk(const uint8_t* data, uint32_t size)
{
    m_Crc = Crc32Update(m_Crc, data, size);
    const uint8_t* stored = data;
    uint64_t storedSize = size;
    if (m_Compressor != nullptr)
    {
        m_CompressedChunk.resize(size);
        uint64_t produced = size;
        // The size passed in is the room available, and the one that comes back is what was
        // produced. 100 bytes packed into 60 are kept packed, while a result of 100 is discarded.
        if (m_Compressor->Compress(data, size, m_CompressedChunk.data(), &produced) && produced < size)
        {
            stored = m_CompressedChunk.data();
            storedSize = produced;
        }
        else
        {
            // Data that does not shrink is kept as it is and marked stored.
            m_CurrentBlock.flags &= uint16_t(~kStorageBlockCompressionTypeMask);
        }
    }
    if (!WriteAll(stored, storedSize))
    {
        ErrorString(FormatString("Failed to write compressed chunk to the archive '%s'!", m_Path.c_str()));
        return false;
    }
    m_UncompressedTotal += size;
    m_StoredTotal += storedSize;
    m_CurrentBlock.uncompressedSize += size;
    m_CurrentBlock.compressedSize += uint32_t(storedSize);
    m_Blocks.push_back(m_CurrentBlock);
    m_CurrentBlock.uncompressedSize = 0;
    m_CurrentBlock.compressedSize = 0;
    // The next chunk starts with the block's own type again.
    if (m_Compressor != nullptr)
        m_CurrentBlock.flags = uint16_t((m_CurrentBlock.flags & ~kStorageBlockCompressionTypeMask) |
                                        (m_Compressor->GetCompressionType() & kStorageBlockCompressionTypeMask));
    m_PendingChunk.resize(0);
    return true;
}

// Flushes a chunked block's remainder as a last, shorter chunk, or adds a streamed block's single
// entry. An empty block adds nothing, and a repeated call finds nothing left to add.
bool ArchiveStorageWriter::EndBlock(bool final)
{
    if (!m_BlockOpen)
    {
        ErrorString(FormatString("BeginBlock must be called before adding any data to the archive '%s'!", m_Path.c_str()));
        return false;
    }
    if (!m_CurrentBlock.IsStreamed())
        return m_PendingChunk.size() == 0 || FlushChunk(m_PendingChunk.data(), uint32_t(m_PendingChunk.size()));
    if (m_CurrentBlock.uncompressedSize > 0)
    {
        m_Blocks.push_back(m_CurrentBlock);
        m_CurrentBlock.uncompressedSize = 0;
        m_CurrentBlock.compressedSize = 0;
    }
    return true;
}

bool ArchiveStorageWriter::AddNode(const char* path, uint32_t flags, uint64_t offset, uint64_t size)
{
    std::string name = path != nullptr ? path : "";
    // The map finds a repeated name without a search. A null path counts as the empty name, so a
    // second one is a duplicate.
    auto [position, inserted] = m_NodeNames.emplace(name, uint32_t(m_Nodes.size()));
    if (!inserted)
    {
        ErrorString(FormatString("Node '%s' already exists in the archive", name.c_str()));
        return false;
    }
    for (const ArchiveNode& node : m_Nodes)
    {
        if (RangesIntersect(offset, size, node.offset, node.size))
        {
            ErrorString(FormatString("Node '%s' overlaps with existing node '%s' in the archive", name.c_str(), node.path.c_str()));
            return false;
        }
    }
    ArchiveNode node;
    node.offset = offset;
    node.size = size;
    node.flags = flags;
    node.path = name;
    m_Nodes.push_back(node);
    return true;
}

// Must match SerializeHeader byte for byte, because a longer header would overwrite the first
// data. "OrvexFS" with two engine strings of 6 characters gives 8 + 4 + 7 + 7 + 8 + 12 = 46.
uint64_t ArchiveStorageWriter::HeaderLength() const
{
    return m_Header.signature.size() + 1 + 4 + m_Header.engineVersion.size() + 1 + m_Header.engineRevision.size() + 1 + 8 + 4 + 4 + 4;
}

// The field order is the one ParseArchive and ParseStorageLayout read.
std::vector<uint8_t> ArchiveStorageWriter::SerializeHeader() const
{
    BigEndianBytes header(kMemTempAlloc);
    header.Text(m_Header.signature);
    header.U32(m_Header.formatVersion);
    header.Text(m_Header.engineVersion);
    header.Text(m_Header.engineRevision);
    header.U64(m_Header.archiveSize);
    header.U32(m_Header.compressedBlocksInfoSize);
    header.U32(m_Header.uncompressedBlocksInfoSize);
    header.U32(m_Header.flags);
    return std::vector<uint8_t>(header.Bytes().begin(), header.Bytes().end());
}

// Writes the layout that ParseBlocksInfo reads, uncompressed. Two blocks and one node with a path
// of 5 characters take 4 + 20 + 4 + 26 = 54 bytes after the hash.
bool ArchiveStorageWriter::WriteBlocksInfo(uint64_t& sectionSize)
{
    BigEndianBytes section(kMemTempAlloc);
    section.Raw(m_BlocksInfoHash, sizeof(m_BlocksInfoHash));
    section.U32(uint32_t(m_Blocks.size()));
    for (const ArchiveBlockInfo& block : m_Blocks)
    {
        section.U32(block.uncompressedSize);
        section.U32(block.compressedSize);
        section.U16(block.flags);
    }
    section.U32(uint32_t(m_Nodes.size()));
    for (const ArchiveNode& node : m_Nodes)
    {
        section.U64(node.offset);
        section.U64(node.size);
        section.U32(node.flags);
        section.Text(node.path);
    }
    sectionSize = section.Bytes().size();
    // The header stores this size in 32-bit fields, so a larger section is refused before it is
    // written.
    return sectionSize <= UINT32_MAX && WriteAll(section.Bytes().data(), sectionSize);
}

// The order matters: the last chunk must be out before the section is written behind it, and the
// header needs the section's size. The checksum is handed out only on success.
bool ArchiveStorageWriter::Finalize(uint32_t* crc)
{
    if (!EndBlock(true))
    {
        ErrorString(FormatString("Unable to process final block of to archive file: '%s'", m_Path.c_str()));
        return false;
    }
    uint32_t finalCrc = Crc32End(m_Crc);

    uint64_t sectionSize = 0;
    m_Header.flags = (m_Header.flags & ~0x7Fu) | kArchiveBlocksInfoAndDirectoryCombined;
    if (!WriteBlocksInfo(sectionSize))
    {
        ErrorString(FormatString("Unable to write directory to archive file: '%s'", m_Path.c_str()));
        return false;
    }
    m_Header.compressedBlocksInfoSize = uint32_t(sectionSize);
    m_Header.uncompressedBlocksInfoSize = uint32_t(sectionSize);
    // With a header of 46 bytes, 1000 stored and a section of 70, the size is 1116. The reader
    // takes 1116 - 70 = 1046 as the section's start, which is where the data ends.
    m_Header.archiveSize = sectionSize + HeaderLength() + m_StoredTotal;

    if (!m_Accessor.Seek(0, kFileSeekBegin))
    {
        ErrorString(FormatString("Unable to seek archive file: '%s'", m_Path.c_str()));
        return false;
    }
    std::vector<uint8_t> header = SerializeHeader();
    if (!WriteAll(header.data(), header.size()))
    {
        ErrorString(FormatString("Unable to write header to archive file: '%s'", m_Path.c_str()));
        return false;
    }
    uint64_t fileSize = m_Accessor.Size();
    // Rewriting the header does not change the file's length, so a difference here means that the
    // totals and the bytes on disk disagree.
    if (fileSize != m_Header.archiveSize)
    {
        ErrorString(FormatString("Mismatching archive size: '%s'. Expected %llu, got %llu", m_Path.c_str(),
                                 (unsigned long long)m_Header.archiveSize, (unsigned long long)fileSize));
        return false;
    }
    if (!m_Accessor.Close())
    {
        ErrorString(FormatString("Failed to close archive file: '%s'", m_Path.c_str()));
        return false;
    }
    if (crc != nullptr)
        *crc = finalCrc;
    return true;
}
