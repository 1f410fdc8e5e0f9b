/*
 * Expands one stored LZ4 block into a byte array and then finds single sub-program records in it
 * by index. The claimed size is tested against what LZ4 can yield before any memory is taken.
 * Record pointers lead into the array itself, so they last only as long as its storage stays
 * unchanged.
 */
#include "Runtime/ShadersMaterials/ShaderAssets/CompressedSubProgramBlob.h"

#include "Runtime/AssetLoading/Compression/CompressionFactory.h"
#include "Runtime/AssetLoading/Compression/CompressionType.h"
#include "Runtime/AssetLoading/Compression/IDecompressor.h"
#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/GraphicsDevice/SubProgramData.h"

namespace
{
// One LZ4 sequence of a token byte and a single match-length byte yields at most 255 bytes;
// a block also carries up to a few literal bytes of its own.
constexpr uint64_t kLZ4MaximumRatio = 255;
constexpr uint64_t kLZ4BlockSlack = 16;
}  // namespace

// Ten stored bytes give a limit of 10 * 255 + 16 = 2566. Widening to 64 bits before multiplying
// keeps the product from wrapping where size_t has 32 bits.
uint64_t LargestLZ4DecodedSize(size_t storedSize) { return uint64_t(storedSize) * kLZ4MaximumRatio + kLZ4BlockSlack; }

bool DecompressSubProgramBlob(const uint8_t* stored, size_t storedSize, uint32_t decompressedSize,
                              dynamic_array<uint8_t>& blob)
{
    blob.clear();
    if (stored == nullptr || storedSize == 0 || decompressedSize == 0 ||
        decompressedSize > LargestLZ4DecodedSize(storedSize))
        return false;
    IDecompressor* decompressor = CreateDecompressor(kCompressionLz4HC, kMemTempAlloc);
    if (decompressor == nullptr)
        return false;
    blob.resize(decompressedSize);
    uint64_t consumed = storedSize;
    uint64_t produced = decompressedSize;
    const bool decoded = decompressor->Decompress(stored, &consumed, blob.data(), &produced);
    DeleteLabeled(decompressor, kMemTempAlloc);
    // A block that decodes cleanly but to another length than claimed also counts as a failure.
    if (decoded && produced == decompressedSize)
        return true;
    blob = dynamic_array<uint8_t>(kMemDynamicArray);
    return false;
}

bool FindSubProgramRecord(const dynamic_array<uint8_t>& blob, uint32_t index, const uint8_t*& data, size_t& length)
{
    data = nullptr;
    length = 0;
    if (blob.empty())
        return false;
    if (GetSubProgramBlobEntry(blob.data(), blob.size(), index, data, length))
        return true;
    // The failed lookup may have written to the outputs, so they are reset once more.
    data = nullptr;
    length = 0;
    return false;
}
