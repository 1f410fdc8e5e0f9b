#pragma once

#include <cstdint>
#include <string>

// The archive container: integers big-endian, strings NUL-terminated, a data stream cut into
// blocks that are compressed one by one, and a directory of nodes naming byte ranges of it.

// Header flags.
constexpr uint32_t kArchiveCompressionTypeMask = 0x3F;
constexpr uint32_t kArchiveBlocksInfoAndDirectoryCombined = 0x40;
constexpr uint32_t kArchiveBlocksInfoAtTheEnd = 0x80;
constexpr uint32_t kArchiveWebSignature = 0x100;

// Block flags.
constexpr uint16_t kStorageBlockCompressionTypeMask = 0x3F;
constexpr uint16_t kStorageBlockStreamed = 0x40;

// Node flags.
constexpr uint32_t kArchiveNodeDirectory = 0x1;
constexpr uint32_t kArchiveNodeSerializedFile = 0x4;

constexpr uint32_t kArchiveNewestFormatVersion = 6;
constexpr uint32_t kArchiveIndexedFormatVersion = 5;

extern const char* const kArchiveSignatureFS;       // "OrvexFS"
extern const char* const kArchiveSignatureWeb;      // "OrvexWeb"
extern const char* const kArchiveSignatureRaw;      // "OrvexRaw"
extern const char* const kArchiveSignatureArchive;  // "OrvexArchive"

struct ArchiveStorageHeader
{
    std::string signature = "OrvexFS";
    uint32_t formatVersion = kArchiveNewestFormatVersion;
    std::string engineVersion = "5.x.x";
    std::string engineRevision = "5.3.0f1";
    uint64_t archiveSize = 0;
    uint32_t compressedBlocksInfoSize = 0;
    uint32_t uncompressedBlocksInfoSize = 0;
    uint32_t flags = 0;
};

struct ArchiveBlockInfo
{
    uint32_t uncompressedSize = 0;
    uint32_t compressedSize = 0;
    uint16_t flags = 0;

    int CompressionType() const { return flags & kStorageBlockCompressionTypeMask; }
    bool IsStreamed() const { return (flags & kStorageBlockStreamed) != 0; }
};

struct ArchiveNode
{
    uint64_t offset = 0;
    uint64_t size = 0;
    uint32_t flags = 0;
    std::string path;
};

class FileAccessor;

// True when the text read from the accessor's position (up to the zero byte) is one of the
// four archive signatures.
bool IsArchiveSignature(FileAccessor& accessor);
