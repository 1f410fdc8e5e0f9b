// Header, block list and directory parsing of ArchiveStorageReader. Every count, size and
// offset read from the file is checked against the bytes that remain before it is used.
#include <algorithm>
#include <cstring>

#include "Runtime/AssetLoading/Archive/ArchiveFieldReader.h"
#include "Runtime/AssetLoading/Archive/ArchiveStorageReader.h"
#include "Runtime/AssetLoading/Compression/CompressionFactory.h"
#include "Runtime/AssetLoading/Compression/CompressionType.h"
#include "Runtime/AssetLoading/Compression/IDecompressor.h"
#include "Runtime/CoreServices/Strings/PathNames.h"
#include "Runtime/CoreServices/Logging/LogAssert.h"
#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/CoreServices/Strings/FormatString.h"

// ParseArchive compares the stored signature with these strings whole and picks the layout parser
// from the match. IsArchiveSignature and CouldBeginAnArchiveSignature test the same four, so a new
// signature has to be added in all three places.
const char* const kArchiveSignatureFS = "OrvexFS";
const char* const kArchiveSignatureWeb = "OrvexWeb";
const char* const kArchiveSignatureRaw = "OrvexRaw";
const char* const kArchiveSignatureArchive = "OrvexArchive";

namespace
{
// Two 32-bit sizes and 16-bit flags, as ParseBlocksInfo reads them. The smallest entry sizes here
// bound a count from the file before a vector is sized from it.
const uint64_t kArchiveBlockInfoBytes = 10;
const uint64_t kArchiveSmallestNodeBytes = 21;       // offset, size, flags, an empty path
const uint64_t kArchiveSmallestLegacyNodeBytes = 9;  // an empty path, offset, size
const uint64_t kArchiveIndexedBoundaryBytes = 24;    // one uncompressed and one stored boundary
const uint32_t kArchiveMostLegacyLevels = 4096;
// The twelve characters of kArchiveSignatureArchive and their terminator fill bytes 0 to 12, so
// the next field starts at 13.
const uint64_t kArchiveIndexedHeaderPosition = 13;

// A short read means the data is incomplete; what was read is invalid only when it is complete.
int ArchiveShortRead()
{
    return kArchiveReadIncomplete;
}

// The legacy directory stores no node flags, so ParseLegacyDirectory derives them from the name.
// "level0" and "main.assets" count as serialized files, "music.resource" does not. Folders are cut
// off first, so a dot in a folder name has no effect.
bool IsLegacySerializedFileName(const std::string& path)
{
    std::string name = GetLastPathComponent(path);
    size_t dot = name.rfind('.');
    if (dot == std::string::npos)
        return true;
    std::string extension = name.substr(dot + 1);
    return extension.empty() || extension == "assets" || extension == "sharedAssets";
}

// Whether the bytes up to the end of the file could still grow into a signature.
bool CouldBeginAnArchiveSignature(ArchiveFieldReader& reader)
{
    uint8_t head[16] = {};
    uint64_t length = std::min<uint64_t>(reader.Remaining(), sizeof(head));
    if (!reader.ReadBytes(head, length))
        return true;
    std::string text(reinterpret_cast<const char*>(head), size_t(length));
    // The bytes must be a prefix of a signature, or the whole of one. "Orvex" passes, "OrvexX"
    // fails, and no bytes at all match every signature, which makes an empty file incomplete and
    // not invalid.
    for (const char* signature : {kArchiveSignatureFS, kArchiveSignatureWeb, kArchiveSignatureRaw, kArchiveSignatureArchive})
        if (std::string(signature).compare(0, text.size(), text) == 0 && text.size() < std::string(signature).size() + 1)
            return true;
    return false;
}

// LZ4 never expands data more than about 255 times; a larger claim is a corrupt size.
bool ExceedsLz4Expansion(int compression, uint64_t storedSize, uint64_t decodedSize)
{
    bool lz4 = compression == kCompressionLz4 || compression == kCompressionLz4HC;
    // 100 stored bytes may claim at most 100 * 255 + 16 = 25516 decoded bytes. The product is
    // taken in 64 bits, so a 32-bit stored size cannot wrap it.
    return lz4 && decodedSize > storedSize * 255 + 16;
}

// A block decoded in one piece is held whole in memory, so its size must be sane.
bool IsUnreasonableWholeBlock(const ArchiveBlockInfo& block)
{
    // Equal sizes mean that the block holds its data as it is, whatever its type says, so the
    // limits do not apply. The writer likewise keeps a chunk raw unless it shrinks.
    bool decodedWhole = !block.IsStreamed() && block.CompressionType() != kCompressionNone &&
                        block.compressedSize != block.uncompressedSize;
    return decodedWhole && (block.uncompressedSize > kMaxArchiveDecodedBlockSize ||
                            ExceedsLz4Expansion(block.CompressionType(), block.compressedSize, block.uncompressedSize));
}

bool AddWouldOverflow(uint64_t a, uint64_t b)
{
    // Unsigned addition wraps, so a sum smaller than one of its operands shows that 64 bits were
    // not enough.
    return a + b < a;
}
}

// Reads from the accessor's current position and leaves it after the bytes consumed. A terminator,
// a failed read and the end of the file all end the text, so a file that stops right after the
// signature still matches.
bool IsArchiveSignature(FileAccessor& accessor)
{
    std::string text;
    for (;;)
    {
        char c = 0;
        uint64_t bytesRead = 0;
        if (!accessor.Read(1, &c, &bytesRead) || bytesRead != 1 || c == '\0')
            break;
        text.push_back(c);
        // The longest signature has twelve characters. The cap keeps a file without a zero byte
        // from being read to its end.
        if (text.size() > 16)
            return false;
    }
    return text == kArchiveSignatureFS || text == kArchiveSignatureWeb || text == kArchiveSignatureRaw ||
           text == kArchiveSignatureArchive;
}

// Asks for the size anew on each call, as the file may have grown since an earlier attempt.
// ParseArchive later compares the data start with the value remembered here.
uint64_t ArchiveStorageReader::FileEnd()
{
    Mutex::AutoLock lock(m_FileMutex);
    m_KnownFileEnd = m_FileAccessor.Size();
    return m_KnownFileEnd;
}

int ArchiveStorageReader::ReadHeader(const char* path, uint64_t archiveOffset)
{
    FileEntryData entry(path);
    return ReadHeader(entry, archiveOffset);
}

int ArchiveStorageReader::ReadHeader(const FileEntryData& entry, uint64_t archiveOffset)
{
    m_FileEntry.CopyFrom(entry);
    if (!m_FileEntry.IsBound())
    {
        ErrorString(FormatString("Unable to open archive file: %s", entry.GetPath()));
        return kArchiveReadInvalid;
    }
    if (!Open())
    {
        Close();
        return kArchiveReadInvalid;
    }
    int result = ParseArchive(archiveOffset);
    // Only invalid data is logged here. An incomplete archive returns quietly, since the same call
    // can succeed once more bytes have arrived, but the file is closed in both cases and a retry
    // opens it again.
    if (result == kArchiveReadInvalid)
        ErrorString(FormatString("Unable to read header from archive file: %s", m_FileEntry.GetPath()));
    if (result != kArchiveReadOk)
        Close();
    return result;
}

// Reads the signature, hands the rest to one of three layout parsers and then does the work they
// share. Each parser must leave m_Header, m_Blocks and m_DataBase filled when it returns
// kArchiveReadOk, because the start tables and the node check depend on them.
int ArchiveStorageReader::ParseArchive(uint64_t archiveOffset)
{
    uint64_t end = FileEnd();
    if (archiveOffset > end)
        return ArchiveShortRead();
    ArchiveFieldReader reader(m_FileAccessor, archiveOffset, end);
    std::string signature;
    if (!reader.ReadString(signature, 32))
        return CouldBeginAnArchiveSignature(reader) ? ArchiveShortRead() : kArchiveReadInvalid;

    int result = kArchiveReadInvalid;
    if (signature == kArchiveSignatureFS)
    {
        m_Header.signature = signature;
        result = ParseStorageLayout(reader, archiveOffset, false);
    }
    else if (signature == kArchiveSignatureWeb)
    {
        uint64_t versionPosition = reader.Position();
        uint32_t version = 0;
        if (!reader.ReadU32(version))
            return ArchiveShortRead();
        // The version is only peeked at to choose the layout. Both parsers read it again as their
        // first field, so the position must go back.
        reader.SetPosition(versionPosition);
        m_Header.flags &= ~0x7Fu;
        if (version == kArchiveNewestFormatVersion)
        {
            m_Header.signature = kArchiveSignatureFS;
            result = ParseStorageLayout(reader, archiveOffset, true);
        }
        else
        {
            m_Header.signature = signature;
            result = ParseStreamedLayout(reader, archiveOffset, true);
        }
    }
    else if (signature == kArchiveSignatureRaw)
    {
        m_Header.signature = signature;
        m_Header.flags = (m_Header.flags & ~0x7Fu) | kArchiveBlocksInfoAndDirectoryCombined;
        result = ParseStreamedLayout(reader, archiveOffset, false);
    }
    else if (signature == kArchiveSignatureArchive)
    {
        m_Header.signature = signature;
        m_Header.flags = (m_Header.flags & ~0x7Fu) | kArchiveBlocksInfoAndDirectoryCombined;
        result = ParseIndexedLayout(reader, archiveOffset);
    }
    if (result != kArchiveReadOk)
        return result;

    // The data start is computed from header fields and may lie past the bytes present so far,
    // which means incomplete and not invalid.
    if (m_DataBase > m_KnownFileEnd)
        return ArchiveShortRead();
    FillStartTables();
    // For an LZMA stream the directory is still inside the compressed data, so there are no nodes
    // to check yet. The check has to follow FillStartTables, because it asks for the size of the
    // data stream.
    if (IsDirectoryReady() && !AreNodesInsideDataStream())
        return kArchiveReadInvalid;
    return kArchiveReadOk;
}

// Reads the header, finds the blocks info section, decodes it if needed and passes it to
// ParseBlocksInfo. With a header of 60 bytes and a section of 200, the section starts at 60 and
// the data at 260. If the section is at the end of an archive of 1000 bytes, it starts at 800 and
// the data at 60.
int ArchiveStorageReader::ParseStorageLayout(ArchiveFieldReader& reader, uint64_t archiveOffset, bool webSigned)
{
    ArchiveStorageHeader& header = m_Header;
    if (!reader.ReadU32(header.formatVersion) || !reader.ReadString(header.engineVersion) ||
        !reader.ReadString(header.engineRevision) || !reader.ReadU64(header.archiveSize) ||
        !reader.ReadU32(header.compressedBlocksInfoSize) || !reader.ReadU32(header.uncompressedBlocksInfoSize) ||
        !reader.ReadU32(header.flags))
        return ArchiveShortRead();
    if (header.formatVersion > kArchiveNewestFormatVersion)
        return kArchiveReadInvalid;
    if (header.compressedBlocksInfoSize > header.uncompressedBlocksInfoSize)
        return kArchiveReadInvalid;
    // Both sizes come from the file and decide the two allocations below, so they are limited
    // before any memory is taken.
    if (header.uncompressedBlocksInfoSize > kMaxArchiveBlocksInfoSize ||
        ExceedsLz4Expansion(int(header.flags & kArchiveCompressionTypeMask), header.compressedBlocksInfoSize,
                            header.uncompressedBlocksInfoSize))
        return kArchiveReadInvalid;
    if (webSigned)
        header.flags |= kArchiveWebSignature;

    // The web-signed variant counts one byte more than its fields.
    uint64_t headerLength = reader.Position() - archiveOffset + (webSigned ? 1 : 0);
    uint64_t compressedSize = header.compressedBlocksInfoSize;
    uint64_t blocksInfoOffset = headerLength;
    uint64_t dataOffset = headerLength + compressedSize;
    if (header.flags & kArchiveBlocksInfoAtTheEnd)
    {
        if (header.archiveSize == 0)
            return ArchiveShortRead();  // the section's place is unknown until the size is
        // Without this check the subtraction below would wrap to a huge offset.
        if (header.archiveSize < headerLength + compressedSize)
            return kArchiveReadInvalid;
        blocksInfoOffset = header.archiveSize - compressedSize;
        dataOffset = headerLength;
    }
    if (AddWouldOverflow(archiveOffset, blocksInfoOffset))
        return ArchiveShortRead();
    if (archiveOffset + blocksInfoOffset + compressedSize > reader.End())
    {
        // A position in the file, not a length within the archive: archiveOffset is included. The
        // file must reach it before another attempt can get past this point.
        m_BytesNeededToParse = archiveOffset + blocksInfoOffset + compressedSize;
        return ArchiveShortRead();
    }

    std::vector<uint8_t> stored(static_cast<size_t>(compressedSize));
    reader.SetPosition(archiveOffset + blocksInfoOffset);
    if (!reader.ReadBytes(stored.data(), compressedSize))
        return ArchiveShortRead();

    int compression = int(header.flags & kArchiveCompressionTypeMask);
    int result;
    if (compression == kCompressionNone)
    {
        result = ParseBlocksInfo(stored.data(), stored.size());
    }
    else
    {
        IDecompressor* decompressor = CreateDecompressor(compression, kMemTempAlloc);
        if (decompressor == nullptr)
            return kArchiveReadInvalid;
        std::vector<uint8_t> section(header.uncompressedBlocksInfoSize);
        uint64_t sourceSize = stored.size();
        uint64_t producedSize = section.size();
        bool decoded = decompressor->Decompress(stored.data(), &sourceSize, section.data(), &producedSize);
        // Released before the result is looked at, so that the failure return below does not leak
        // it. The label must be the one it was created with.
        DeleteLabeled(decompressor, kMemTempAlloc);
        // Every stored byte of the section is here: more input cannot make it decode.
        if (!decoded || producedSize != section.size())
            return kArchiveReadInvalid;
        result = ParseBlocksInfo(section.data(), section.size());
    }
    if (result != kArchiveReadOk)
        return result;
    m_DataBase = archiveOffset + dataOffset;
    return kArchiveReadOk;
}

// Works on a section that is already complete in memory. Running out of bytes is therefore
// reported as invalid, where the parsers that read from the file report it as incomplete.
int ArchiveStorageReader::ParseBlocksInfo(const uint8_t* bytes, uint64_t size)
{
    ArchiveFieldReader section(bytes, size);
    uint32_t blockCount = 0;
    if (!section.ReadBytes(m_BlocksInfoHash, sizeof(m_BlocksInfoHash)) || !section.ReadU32(blockCount))
        return kArchiveReadInvalid;
    // Dividing avoids the overflow that multiplying the count could bring: 95 remaining bytes
    // allow 9 blocks. It also guarantees the bytes for the loop below, which does not check its
    // reads.
    if (blockCount > section.Remaining() / kArchiveBlockInfoBytes)
        return kArchiveReadInvalid;
    m_Blocks.resize(blockCount);
    for (ArchiveBlockInfo& block : m_Blocks)
    {
        section.ReadU32(block.uncompressedSize);
        section.ReadU32(block.compressedSize);
        section.ReadU16(block.flags);
        if (IsUnreasonableWholeBlock(block))
            return kArchiveReadInvalid;
    }
    if (m_Header.flags & kArchiveBlocksInfoAndDirectoryCombined)
    {
        uint32_t nodeCount = 0;
        if (!section.ReadU32(nodeCount) || nodeCount > section.Remaining() / kArchiveSmallestNodeBytes)
            return kArchiveReadInvalid;
        // Nodes are collected in a local list and swapped in at the end, so a bad entry leaves
        // m_Nodes as it was.
        std::vector<ArchiveNode> nodes(nodeCount);
        for (ArchiveNode& node : nodes)
        {
            if (!section.ReadU64(node.offset) || !section.ReadU64(node.size) || !section.ReadU32(node.flags) ||
                !section.ReadString(node.path, section.Remaining()))
                return kArchiveReadInvalid;
        }
        m_Nodes.swap(nodes);
    }
    // The release store comes after the node list is in place, so a thread that sees the flag
    // through an acquire load also sees the nodes.
    m_DirectoryReady.store(true, std::memory_order_release);
    return kArchiveReadOk;
}

// Describes the whole data stream as a single streamed block. An uncompressed stream has its
// directory parsed at once. A compressed one returns without marking the directory ready, since
// its bytes must be decoded first.
int ArchiveStorageReader::ParseStreamedLayout(ArchiveFieldReader& reader, uint64_t archiveOffset, bool compressed)
{
    ArchiveStorageHeader& header = m_Header;
    uint32_t version = 0;
    if (!reader.ReadU32(version) || !reader.ReadString(header.engineVersion) ||
        !reader.ReadString(header.engineRevision))
        return ArchiveShortRead();
    header.formatVersion = version;
    if (version >= 4 && !reader.Skip(16 + 4))
        return ArchiveShortRead();
    uint32_t reserved = 0;
    uint32_t headerSize = 0;
    uint32_t firstLevelCount = 0;
    uint32_t levelCount = 0;
    if (!reader.ReadU32(reserved) || !reader.ReadU32(headerSize) || !reader.ReadU32(firstLevelCount) ||
        !reader.ReadU32(levelCount))
        return ArchiveShortRead();
    if (firstLevelCount > levelCount || levelCount > kArchiveMostLegacyLevels)
        return kArchiveReadInvalid;
    uint32_t storedSize = 0;
    uint32_t uncompressedSize = 0;
    // Each pass overwrites the last pair, so only the final level's sizes reach the block. Levels
    // of 100/300, 250/700 and 400/1200 give 400 stored and 1200 uncompressed bytes. With no levels
    // both stay 0.
    for (uint32_t i = 0; i < levelCount; ++i)
        if (!reader.ReadU32(storedSize) || !reader.ReadU32(uncompressedSize))
            return ArchiveShortRead();
    uint32_t completeSize = 0;
    if (version >= 2 && !reader.ReadU32(completeSize))
        return ArchiveShortRead();
    if (version >= 3 && !reader.ReadU32(reserved))
        return ArchiveShortRead();
    // headerSize counts from the start of the archive, signature included. A value below what was
    // already read would place the data inside the header.
    if (headerSize < reader.Position() - archiveOffset)
        return kArchiveReadInvalid;

    header.archiveSize = completeSize;
    header.compressedBlocksInfoSize = headerSize;
    header.uncompressedBlocksInfoSize = headerSize;
    ArchiveBlockInfo block;
    block.uncompressedSize = uncompressedSize;
    block.compressedSize = storedSize;
    block.flags = uint16_t((compressed ? kCompressionLzma : kCompressionNone) | kStorageBlockStreamed);
    m_Blocks.assign(1, block);
    m_DataBase = archiveOffset + headerSize;

    if (compressed)
    {
        // The LZMA stream carries an 8-byte size field after its properties; the decoder
        // must not see it.
        if (m_Blocks[0].compressedSize >= 9)
        {
            m_SkipStreamSizeField = true;
            // A stored size of 1000 becomes 992. ParseArchive fills the start tables after this
            // return, so they are built from the reduced size.
            m_Blocks[0].compressedSize -= 8;
        }
        return kArchiveReadOk;
    }
    // The uncompressed stream begins with its directory.
    uint64_t streamEnd = m_DataBase + storedSize;
    // The reader stops at the end of the stream or of the file, whichever comes first, so a
    // directory cannot run on into bytes behind the stream.
    ArchiveFieldReader directory(m_FileAccessor, m_DataBase, std::min(streamEnd, reader.End()));
    // ParseLegacyDirectory asks for the data stream size, so the tables are needed here already
    // and not only at the end of ParseArchive.
    FillStartTables();
    return ParseLegacyDirectory(directory);
}

int ArchiveStorageReader::ParseLegacyDirectory(ArchiveFieldReader& reader)
{
    uint32_t nodeCount = 0;
    if (!reader.ReadU32(nodeCount))
        return ArchiveShortRead();
    // The stream size tells a wrong count from missing bytes. In a stream of 90 bytes 11 nodes can
    // never fit, which is invalid. 10 nodes with only 40 bytes left to read are incomplete.
    if (nodeCount > GetDataStreamSize() / kArchiveSmallestLegacyNodeBytes)
        return kArchiveReadInvalid;
    if (nodeCount > reader.Remaining() / kArchiveSmallestLegacyNodeBytes)
        return ArchiveShortRead();
    std::vector<ArchiveNode> nodes(nodeCount);
    for (ArchiveNode& node : nodes)
    {
        uint32_t offset = 0;
        uint32_t size = 0;
        if (!reader.ReadString(node.path, reader.Remaining()) || !reader.ReadU32(offset) || !reader.ReadU32(size))
            return ArchiveShortRead();
        node.offset = offset;
        node.size = size;
        node.flags = IsLegacySerializedFileName(node.path) ? kArchiveNodeSerializedFile : 0;
    }
    {
        // Only the swap runs under the lock. The old list ends up in the local vector and is freed
        // after the lock is released.
        Mutex::AutoLock lock(m_DirectoryMutex);
        m_Nodes.swap(nodes);
    }
    if (!AreNodesInsideDataStream())
    {
        m_Nodes.clear();
        return kArchiveReadInvalid;
    }
    m_DirectoryReady.store(true, std::memory_order_release);
    return kArchiveReadOk;
}

// Follows a chain of positions: a fixed field gives the header, the header gives the table, and
// the table gives nodes, blocks and the data start. Members for blocks and nodes change only after
// all checks have passed.
int ArchiveStorageReader::ParseIndexedLayout(ArchiveFieldReader& reader, uint64_t archiveOffset)
{
    ArchiveStorageHeader& header = m_Header;
    uint64_t headerPosition = 0;
    reader.SetPosition(archiveOffset + kArchiveIndexedHeaderPosition);
    if (!reader.ReadU64(headerPosition))
        return ArchiveShortRead();
    if (headerPosition > reader.End() - archiveOffset)
        return ArchiveShortRead();
    reader.SetPosition(archiveOffset + headerPosition);
    uint32_t tableOffset = 0;
    if (!reader.ReadU32(header.formatVersion))
        return ArchiveShortRead();
    if (header.formatVersion != kArchiveIndexedFormatVersion)
        return kArchiveReadInvalid;
    if (!reader.ReadString(header.engineVersion) || !reader.ReadString(header.engineRevision) ||
        !reader.Skip(16 + 8) || !reader.ReadU32(tableOffset))
        return ArchiveShortRead();
    // The table offset counts from the header, not from the archive. A header at 4096 with a table
    // offset of 64 puts the table at 4160 in an archive that starts at 0.
    uint64_t tablePosition = archiveOffset + headerPosition + tableOffset;
    if (tablePosition > reader.End())
        return ArchiveShortRead();
    reader.SetPosition(tablePosition);

    uint32_t dataOffset = 0;
    uint32_t nodeCount = 0;
    if (!reader.ReadU32(dataOffset) || !reader.ReadU32(nodeCount))
        return ArchiveShortRead();
    if (nodeCount > reader.Remaining() / kArchiveSmallestNodeBytes)
        return ArchiveShortRead();
    std::vector<ArchiveNode> nodes(nodeCount);
    for (ArchiveNode& node : nodes)
        if (!reader.ReadU64(node.offset) || !reader.ReadU64(node.size) || !reader.ReadU32(node.flags) ||
            !reader.ReadString(node.path, reader.Remaining()))
            return ArchiveShortRead();

    uint32_t blockCount = 0;
    if (!reader.ReadU32(blockCount))
        return ArchiveShortRead();
    // Blocks are given by their edges, so there is one boundary more than blocks. The sum is
    // 64-bit because a count of 0xFFFFFFFF would wrap to 0 in 32 bits.
    uint64_t boundaryCount = uint64_t(blockCount) + 1;
    if (boundaryCount > reader.Remaining() / kArchiveIndexedBoundaryBytes)
        return ArchiveShortRead();
    std::vector<uint64_t> uncompressedBoundaries(boundaryCount);
    for (uint64_t& boundary : uncompressedBoundaries)
        reader.ReadU64(boundary);
    std::vector<ArchiveBlockInfo> blocks(blockCount);
    uint64_t previousStored = 0;
    // Block sizes are the differences between neighbouring boundaries. Uncompressed boundaries 0,
    // 1000, 1500 with stored ones 0, 400, 900 give blocks of 1000/400 and 500/500. A falling
    // boundary is rejected, since its difference would wrap.
    for (uint64_t i = 0; i < boundaryCount; ++i)
    {
        uint64_t storedBoundary = 0;
        uint32_t type = 0;
        uint32_t streamed = 0;
        reader.ReadU64(storedBoundary);
        reader.ReadU32(type);
        reader.ReadU32(streamed);
        if (i > 0)
        {
            if (storedBoundary < previousStored || uncompressedBoundaries[i] < uncompressedBoundaries[i - 1])
                return kArchiveReadInvalid;
            ArchiveBlockInfo& block = blocks[i - 1];
            block.uncompressedSize = uint32_t(uncompressedBoundaries[i] - uncompressedBoundaries[i - 1]);
            block.compressedSize = uint32_t(storedBoundary - previousStored);
        }
        // Type and streamed flag belong to the block that begins at this boundary. The last
        // boundary begins none, so its values are read and dropped.
        if (i < blockCount)
            blocks[i].flags = uint16_t((type & kStorageBlockCompressionTypeMask) |
                                       ((streamed & 1u) ? kStorageBlockStreamed : 0));
        previousStored = storedBoundary;
    }
    for (const ArchiveBlockInfo& block : blocks)
        if (IsUnreasonableWholeBlock(block))
            return kArchiveReadInvalid;

    header.compressedBlocksInfoSize = dataOffset;
    header.uncompressedBlocksInfoSize = dataOffset;
    m_Blocks.swap(blocks);
    m_Nodes.swap(nodes);
    m_DataBase = archiveOffset + dataOffset;
    m_DirectoryReady.store(true, std::memory_order_release);
    return kArchiveReadOk;
}

bool ArchiveStorageReader::AreNodesInsideDataStream() const
{
    uint64_t streamSize = GetDataStreamSize();
    // The size is compared with what is left after the offset, because offset + size could wrap.
    // In a stream of 1000 bytes a node at 900 may hold 100 bytes, and an empty node may sit at
    // 1000.
    for (const ArchiveNode& node : m_Nodes)
        if (node.offset > streamSize || node.size > streamSize - node.offset)
            return false;
    return true;
}

// Builds running sums with one entry more than there are blocks, so entry i is where block i
// starts and the last entry is the total. Blocks of 1000/400 and 500/500 give 0, 1000, 1500 and 0,
// 400, 900. It must run again whenever m_Blocks changes.
void ArchiveStorageReader::FillStartTables()
{
    m_UncompressedStarts.assign(m_Blocks.size() + 1, 0);
    m_StoredStarts.assign(m_Blocks.size() + 1, 0);
    for (size_t i = 0; i < m_Blocks.size(); ++i)
    {
        m_UncompressedStarts[i + 1] = m_UncompressedStarts[i] + m_Blocks[i].uncompressedSize;
        m_StoredStarts[i + 1] = m_StoredStarts[i] + m_Blocks[i].compressedSize;
    }
}

// Streamed blocks that are merely stored do not count.
bool ArchiveStorageReader::HasCompressedStreamedBlocks() const
{
    for (const ArchiveBlockInfo& block : m_Blocks)
        if (block.IsStreamed() && block.CompressionType() != kCompressionNone)
            return true;
    return false;
}
