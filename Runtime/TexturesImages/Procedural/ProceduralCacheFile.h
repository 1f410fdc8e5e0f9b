#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "Platform/Substance/SubstanceTypes.h"
#include "Runtime/SceneGraph/Scenes/Hash128.h"
#include "Runtime/TexturesImages/Procedural/SubstanceOutputRecord.h"

// One cached output of a procedural material, little-endian:
//   uint32 magic 0xF0000D01; uint16 width, height; uint8 pixel format, second format byte, mip
//   count (0 = full chain), reserved 0; uint32 compressed size C; uint32 uncompressed size U;
//   then the pixels of all levels as one LZ4 block of C bytes. The file is exactly C + 20 bytes.
constexpr uint32_t kProceduralCacheMagic = 0xF0000D01u;
constexpr size_t kProceduralCacheHeaderSize = 20;

// The cache folder's name: the hash's sixteen bytes as decimal numbers, one after another.
std::string ProceduralCacheFolderName(const Hash128& hash);
// "<package UID>.cache" of the record's output.
std::string ProceduralCacheFileName(const SubstanceOutputRecord& record);

// The file for `output`, whose pixels hold the mip chain of the record's output texture format;
// false (logged) when the compression fails.
bool EncodeProceduralCacheFile(const SubstanceTextureOutput& output, const SubstanceOutputRecord& record, std::vector<uint8_t>& file);

// The output of a cache file, its pixels from `allocate`. False, with nothing left allocated,
// unless the file is whole (magic, length C + 20), its sizes are what its header and the
// record's format need (U the mip-chain size, sides at most 2048) and the block decodes to
// exactly U bytes. Sizes are checked before anything is allocated.
bool DecodeProceduralCacheFile(const uint8_t* bytes, size_t size, const SubstanceOutputRecord& record, SubstanceMallocCallback allocate,
                               void (*release)(void*), SubstanceTextureOutput& output);

// Bytes of the mip chain the record's output texture format needs for a width, height and mip
// count (0 = full chain); 0 for a size or format that has none.
uint64_t ProceduralOutputChainSize(const SubstanceOutputRecord& record, uint32_t width, uint32_t height, uint32_t mipCount);
