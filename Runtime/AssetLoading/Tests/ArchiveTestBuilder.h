#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// An independent writer of archive containers for tests, written from the published layout
// tables (big-endian integers, NUL-terminated strings) with liblz4 and xz as compressors.

struct TestArchiveNode
{
    std::string path;
    uint64_t offset = 0;
    uint64_t size = 0;
    uint32_t flags = 0;
};

struct TestArchiveBlock
{
    uint32_t uncompressedSize = 0;
    int compression = 0;  // 0 stored, 1 LZMA, 2 LZ4, 3 LZ4 high compression
    bool streamed = false;
    bool storedAsIs = false;  // a compressed type whose bytes are kept as they are
};

// A data stream and the nodes that name ranges of it.
struct TestArchiveContent
{
    std::vector<uint8_t> dataStream;
    std::vector<TestArchiveNode> nodes;

    // Appends a file node with the bytes; a directory node when isDirectory is set.
    void AddFile(const std::string& path, const std::vector<uint8_t>& bytes, uint32_t flags = 4);
    void AddDirectory(const std::string& path);
};

struct TestStorageOptions
{
    uint32_t headerFlags = 0x40;  // section compression in bits 0-5, 0x40 directory, 0x80 at the end
    bool webSigned = false;
    uint32_t formatVersion = 6;
};

std::vector<TestArchiveBlock> CutIntoTestBlocks(uint64_t total, uint32_t blockSize, int compression, bool streamed);
// The stored form of one block's bytes.
std::vector<uint8_t> StoredTestBlock(const std::vector<uint8_t>& bytes, const TestArchiveBlock& block);

// "OrvexFS" (or the web-signed variant).
std::vector<uint8_t> BuildStorageArchive(const TestArchiveContent& content, const std::vector<TestArchiveBlock>& blocks,
                                         const TestStorageOptions& options);
// The data stream of an older streamed archive: the legacy directory, then the files.
TestArchiveContent MakeLegacyContent(const std::vector<std::pair<std::string, std::vector<uint8_t>>>& files);
// "OrvexWeb" (LZMA stream made by xz, with its size field) or "OrvexRaw".
std::vector<uint8_t> BuildStreamedArchive(const TestArchiveContent& legacyContent, bool web, uint32_t formatVersion);
// "OrvexArchive", format version 5 unless told otherwise.
std::vector<uint8_t> BuildIndexedArchive(const TestArchiveContent& content, const std::vector<TestArchiveBlock>& blocks,
                                         uint32_t formatVersion = 5);

// Big-endian field writer.
class TestByteWriter
{
public:
    void U16(uint16_t value);
    void U32(uint32_t value);
    void U64(uint64_t value);
    void String(const std::string& text);
    void Bytes(const std::vector<uint8_t>& bytes);
    void Zeros(size_t count);
    void PatchU32(size_t position, uint32_t value);
    void PatchU64(size_t position, uint64_t value);
    size_t Size() const { return m_Bytes.size(); }
    std::vector<uint8_t>& Data() { return m_Bytes; }

private:
    std::vector<uint8_t> m_Bytes;
};
