#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Runtime/AssetLoading/Archive/ArchiveFormat.h"

// An archive file read back whole through ArchiveStorageReader, for tests of what wrote it.
struct ArchiveReadBack
{
    int result = -1;
    ArchiveStorageHeader header;
    std::vector<ArchiveBlockInfo> blocks;
    std::vector<ArchiveNode> nodes;
    std::vector<uint8_t> dataStream;
};

ArchiveReadBack ReadArchiveBack(const std::string& path);
// The CRC-32 that zlib computes, as an outside reference.
uint32_t ZlibCrc32(const std::vector<uint8_t>& bytes);
