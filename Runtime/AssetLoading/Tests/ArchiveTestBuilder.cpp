/*
 * Builds complete archives in memory in three container layouts. The storage and indexed builders
 * take a data stream with its nodes plus a list of blocks, turn each block into its stored form,
 * and write header, tables and data through TestByteWriter; the streamed builder takes content
 * from MakeLegacyContent, whose directory is part of the stream. Sizes and offsets that are not
 * known yet are written as zero and patched once the bytes they measure are in place.
 */
#include "Runtime/AssetLoading/Tests/ArchiveTestBuilder.h"

#include <algorithm>
#include <stdexcept>

#include "Runtime/AssetLoading/Tests/ExternalCompressors.h"

void TestByteWriter::U16(uint16_t value)
{
    m_Bytes.push_back(uint8_t(value >> 8));
    m_Bytes.push_back(uint8_t(value));
}

void TestByteWriter::U32(uint32_t value)
{
    // Shifts of 24, 16, 8 and 0 put the high byte first; the cast drops the higher bits, so
    // 0x12345678 becomes 12 34 56 78.
    for (int shift = 24; shift >= 0; shift -= 8)
        m_Bytes.push_back(uint8_t(value >> shift));
}

void TestByteWriter::U64(uint64_t value)
{
    U32(uint32_t(value >> 32));
    U32(uint32_t(value));
}

void TestByteWriter::String(const std::string& text)
{
    m_Bytes.insert(m_Bytes.end(), text.begin(), text.end());
    m_Bytes.push_back(0);
}

void TestByteWriter::Bytes(const std::vector<uint8_t>& bytes)
{
    m_Bytes.insert(m_Bytes.end(), bytes.begin(), bytes.end());
}

void TestByteWriter::Zeros(size_t count)
{
    m_Bytes.insert(m_Bytes.end(), count, 0);
}

// Overwrites four bytes that must already be there, since it writes by index and does not grow the
// buffer. Callers reserve them with a zero field and remember its position.
void TestByteWriter::PatchU32(size_t position, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        m_Bytes[position + i] = uint8_t(value >> (24 - 8 * i));
}

void TestByteWriter::PatchU64(size_t position, uint64_t value)
{
    PatchU32(position, uint32_t(value >> 32));
    PatchU32(position + 4, uint32_t(value));
}

void TestArchiveContent::AddFile(const std::string& path, const std::vector<uint8_t>& bytes, uint32_t flags)
{
    // The node has to be recorded before the bytes are appended, because the stream's current size
    // is the file's offset. Files of 10 and 20 bytes get offsets 0 and 10.
    nodes.push_back({path, dataStream.size(), bytes.size(), flags});
    dataStream.insert(dataStream.end(), bytes.begin(), bytes.end());
}

void TestArchiveContent::AddDirectory(const std::string& path)
{
    // Flag 1 marks the directory; its range is empty and the data stream does not change.
    nodes.push_back({path, 0, 0, 1});
}

std::vector<TestArchiveBlock> CutIntoTestBlocks(uint64_t total, uint32_t blockSize, int compression, bool streamed)
{
    std::vector<TestArchiveBlock> blocks;
    // A total of 10 with blocks of 4 gives 4, 4 and 2, and a total of 0 gives no blocks. blockSize
    // must not be zero, or the loop would never advance.
    for (uint64_t at = 0; at < total; at += blockSize)
    {
        TestArchiveBlock block;
        // The minimum is taken in 64 bits, so a remainder above 4 GB is cut to blockSize before
        // the narrowing cast.
        block.uncompressedSize = uint32_t(std::min<uint64_t>(blockSize, total - at));
        block.compression = compression;
        block.streamed = streamed;
        blocks.push_back(block);
    }
    return blocks;
}

std::vector<uint8_t> StoredTestBlock(const std::vector<uint8_t>& bytes, const TestArchiveBlock& block)
{
    // storedAsIs wins over the compression type here, while TestBlockFlags still reports that
    // type.
    if (block.compression == 0 || block.storedAsIs)
        return bytes;
    if (block.compression == 1)
        return LzmaBlockFromXz(bytes);
    std::vector<uint8_t> compressed = Lz4CompressBlock(bytes, block.compression == 3);
    if (compressed.size() == bytes.size())
        throw std::runtime_error("an LZ4 block as large as its data reads as stored; pick other test data");
    return compressed;
}

namespace
{
std::vector<uint8_t> CompressTestSection(const std::vector<uint8_t>& section, int compression)
{
    switch (compression)
    {
        case 0: return section;
        case 1: return LzmaBlockFromXz(section);
        // Types 2 and 3 both land here, and 3 selects high compression.
        default: return Lz4CompressBlock(section, compression == 3);
    }
}

void WriteTestNodes(TestByteWriter& writer, const std::vector<TestArchiveNode>& nodes)
{
    // After the count, a node takes 20 bytes of numbers plus its path and terminator, so "CAB-x"
    // needs 26. The storage section and the indexed table share this layout.
    writer.U32(uint32_t(nodes.size()));
    for (const TestArchiveNode& node : nodes)
    {
        writer.U64(node.offset);
        writer.U64(node.size);
        writer.U32(node.flags);
        writer.String(node.path);
    }
}

std::vector<std::vector<uint8_t>> StoreTestBlocks(const TestArchiveContent& content,
                                                  const std::vector<TestArchiveBlock>& blocks)
{
    std::vector<std::vector<uint8_t>> stored;
    uint64_t at = 0;
    for (const TestArchiveBlock& block : blocks)
    {
        // Blocks take consecutive ranges, so their sizes may not add up to more than the data
        // stream holds. The result keeps the order of the blocks, and the builders pair stored[i]
        // with blocks[i].
        std::vector<uint8_t> bytes(content.dataStream.begin() + long(at),
                                   content.dataStream.begin() + long(at + block.uncompressedSize));
        stored.push_back(StoredTestBlock(bytes, block));
        at += block.uncompressedSize;
    }
    return stored;
}

uint16_t TestBlockFlags(const TestArchiveBlock& block)
{
    return uint16_t(block.compression | (block.streamed ? 0x40 : 0));
}
}

std::vector<uint8_t> BuildStorageArchive(const TestArchiveContent& content, const std::vector<TestArchiveBlock>& blocks,
                                         const TestStorageOptions& options)
{
    std::vector<std::vector<uint8_t>> stored = StoreTestBlocks(content, blocks);

    TestByteWriter section;
    // Sixteen zero bytes stand in the place of the hash. The block records that follow the count
    // take 10 bytes each.
    section.Zeros(16);
    section.U32(uint32_t(blocks.size()));
    for (size_t i = 0; i < blocks.size(); ++i)
    {
        section.U32(blocks[i].uncompressedSize);
        section.U32(uint32_t(stored[i].size()));
        section.U16(TestBlockFlags(blocks[i]));
    }
    if (options.headerFlags & 0x40)
        WriteTestNodes(section, content.nodes);
    // Compressed before the header is written, because the header carries both the stored and the
    // unpacked size of the section.
    std::vector<uint8_t> storedSection = CompressTestSection(section.Data(), int(options.headerFlags & 0x3F));

    uint32_t flags = options.headerFlags | (options.webSigned ? 0x100u : 0u);
    TestByteWriter archive;
    archive.String(options.webSigned ? "OrvexWeb" : "OrvexFS");
    archive.U32(options.formatVersion);
    archive.String("5.x.x");
    archive.String("5.3.0f1");
    size_t sizePosition = archive.Size();
    archive.U64(0);
    archive.U32(uint32_t(storedSection.size()));
    archive.U32(uint32_t(section.Size()));
    archive.U32(flags);
    if (options.webSigned)
        archive.Zeros(1);  // the web-signed header counts one byte more than its fields
    // This test and the one after the blocks check the same bit in opposite ways, so the section
    // is written exactly once.
    if (!(flags & 0x80))
        archive.Bytes(storedSection);
    for (const std::vector<uint8_t>& block : stored)
        archive.Bytes(block);
    if (flags & 0x80)
        archive.Bytes(storedSection);
    // Patched last so that the size includes a section placed at the end.
    archive.PatchU64(sizePosition, archive.Size());
    return archive.Data();
}

TestArchiveContent MakeLegacyContent(const std::vector<std::pair<std::string, std::vector<uint8_t>>>& files)
{
    // Offsets count from the start of the stream, so the directory's size is needed first: 4 for
    // the count, then path, terminator and 8 bytes per file. A single file "a" starts at 4 + 1 + 1
    // + 8 = 14.
    size_t directorySize = 4;
    for (const auto& [path, bytes] : files)
        directorySize += path.size() + 1 + 8;
    TestByteWriter stream;
    stream.U32(uint32_t(files.size()));
    uint64_t offset = directorySize;
    TestArchiveContent content;
    for (const auto& [path, bytes] : files)
    {
        stream.String(path);
        stream.U32(uint32_t(offset));
        stream.U32(uint32_t(bytes.size()));
        content.nodes.push_back({path, offset, bytes.size(), 0});
        offset += bytes.size();
    }
    for (const auto& [path, bytes] : files)
        stream.Bytes(bytes);
    content.dataStream = stream.Data();
    return content;
}

std::vector<uint8_t> BuildStreamedArchive(const TestArchiveContent& legacyContent, bool web, uint32_t formatVersion)
{
    std::vector<uint8_t> stream = web ? XzLzmaAloneStream(legacyContent.dataStream) : legacyContent.dataStream;
    TestByteWriter archive;
    archive.String(web ? "OrvexWeb" : "OrvexRaw");
    archive.U32(formatVersion);
    archive.String("2.x");
    archive.String("2.6.1");
    if (formatVersion >= 4)
    {
        archive.Zeros(16);
        archive.U32(0x12345678);
    }
    archive.U32(0);
    size_t headerSizePosition = archive.Size();
    archive.U32(0);
    archive.U32(1);  // first-level count
    archive.U32(1);  // level count
    archive.U32(uint32_t(stream.size()));
    archive.U32(uint32_t(legacyContent.dataStream.size()));
    // For version 1 no field is reserved and this position is where the stream begins. The patch
    // below must therefore keep the same version condition, or it would overwrite stream data.
    size_t completeSizePosition = archive.Size();
    if (formatVersion >= 2)
        archive.U32(0);
    if (formatVersion >= 3)
        archive.U32(0);
    // Has to run before the stream is appended, while the archive's size is still the header's
    // size.
    archive.PatchU32(headerSizePosition, uint32_t(archive.Size()));
    archive.Bytes(stream);
    if (formatVersion >= 2)
        archive.PatchU32(completeSizePosition, uint32_t(archive.Size()));
    return archive.Data();
}

std::vector<uint8_t> BuildIndexedArchive(const TestArchiveContent& content, const std::vector<TestArchiveBlock>& blocks,
                                         uint32_t formatVersion)
{
    std::vector<std::vector<uint8_t>> stored = StoreTestBlocks(content, blocks);
    TestByteWriter archive;
    archive.String("OrvexArchive");
    // The signature with its terminator takes 13 bytes and this field 8, hence 21.
    archive.U64(21);  // the header record follows right after this field
    archive.U32(formatVersion);
    archive.String("3.x");
    archive.String("3.5.7");
    archive.Zeros(16 + 8);
    size_t tableOffsetPosition = archive.Size();
    archive.U32(0);
    // This offset counts from the header record, unlike the data offset below, which counts from
    // the start of the archive. It points at the data offset field: 4 + 4 + 6 + 24 + 4 = 42.
    archive.PatchU32(tableOffsetPosition, uint32_t(archive.Size() - 21));
    size_t dataOffsetPosition = archive.Size();
    archive.U32(0);
    WriteTestNodes(archive, content.nodes);
    archive.U32(uint32_t(blocks.size()));
    uint64_t boundary = 0;
    // Block limits in unpacked bytes, one more than there are blocks: sizes 4, 4 and 2 give 0, 4,
    // 8 and 10.
    archive.U64(0);
    for (const TestArchiveBlock& block : blocks)
        archive.U64(boundary += block.uncompressedSize);
    boundary = 0;
    // The same scheme for stored bytes, relative to the start of the data. The extra last record
    // holds the end offset with zero type and flag, so a block's stored size is the difference
    // between two neighbours.
    for (size_t i = 0; i <= blocks.size(); ++i)
    {
        archive.U64(boundary);
        archive.U32(i < blocks.size() ? uint32_t(blocks[i].compression) : 0);
        archive.U32(i < blocks.size() && blocks[i].streamed ? 1 : 0);
        if (i < blocks.size())
            boundary += stored[i].size();
    }
    archive.PatchU32(dataOffsetPosition, uint32_t(archive.Size()));
    for (const std::vector<uint8_t>& block : stored)
        archive.Bytes(block);
    return archive.Data();
}
