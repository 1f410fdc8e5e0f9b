/*
 * Turns one procedural output into a compressed cache file in memory and back, and builds the
 * folder and file names. ProceduralOutputChainSize ties the two directions together: the encoder
 * stores its result as the uncompressed size, and the decoder computes it again from the header
 * and the record, refusing the file when they differ. Decoded pixels come from the caller's
 * allocator and pass to the caller on success.
 */
#include "Runtime/TexturesImages/Procedural/ProceduralCacheFile.h"

#include <cstring>

#include "Runtime/AssetLoading/Compression/Lz4Compressor.h"
#include "Runtime/AssetLoading/Compression/Lz4Decompressor.h"
#include "Runtime/CoreServices/Logging/LogAssert.h"
#include "Runtime/CoreServices/Strings/FormatString.h"
#include "Runtime/GraphicsDevice/TextureImageSize.h"

namespace
{
constexpr uint32_t kLargestCachedSide = 2048;

// Reads byte by byte, so neither alignment nor the host's byte order matters. Four readable bytes
// are required.
uint32_t ReadCacheWord(const uint8_t* bytes)
{
    return uint32_t(bytes[0]) | (uint32_t(bytes[1]) << 8) | (uint32_t(bytes[2]) << 16) | (uint32_t(bytes[3]) << 24);
}

// Writes the lowest byte first and drops what lies above the requested count: 512 in two bytes
// becomes 00 02.
void PutCacheWord(std::vector<uint8_t>& out, uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}
}  // namespace

std::string ProceduralCacheFolderName(const Hash128& hash)
{
    std::string name;
    for (uint8_t byte : hash.bytes)
        name += std::to_string(unsigned(byte));
    return name;
}

std::string ProceduralCacheFileName(const SubstanceOutputRecord& record)
{
    return FormatString("%u.cache", SubstanceOutputRecord::PackageHalf(record.m_SubstanceTextureUID));
}

uint64_t ProceduralOutputChainSize(const SubstanceOutputRecord& record, uint32_t width, uint32_t height, uint32_t mipCount)
{
    // The side limit also keeps later casts in range: at 16 bytes a pixel a full 2048 by 2048
    // chain is about 89 million bytes, well inside int32_t.
    if (width == 0 || height == 0 || width > kLargestCachedSide || height > kLargestCachedSide)
        return 0;
    int32_t levels = mipCount != 0 ? int32_t(mipCount) : CalculateMipMapCount(int32_t(width), int32_t(height), 1);
    // Refuses more levels than halving the size can give; a 2048 side reaches 1 after 12 levels.
    if (levels > CalculateMipMapCount(int32_t(width), int32_t(height), 1))
        return 0;
    return CalculateMipChainSize(int32_t(width), int32_t(height), TextureFormat(record.outputTextureFormat), levels);
}

bool EncodeProceduralCacheFile(const SubstanceTextureOutput& output, const SubstanceOutputRecord& record, std::vector<uint8_t>& file)
{
    uint64_t uncompressed = ProceduralOutputChainSize(record, output.width, output.height, output.mipmapCount);
    if (uncompressed == 0 || output.pixels == nullptr)
        return false;
    Lz4Compressor compressor;
    int32_t bound = compressor.GetMaxCompressedSize(int32_t(uncompressed));
    file.assign(kProceduralCacheHeaderSize + size_t(bound), 0);
    // Carries the buffer's capacity in and the number of bytes written out.
    uint64_t compressed = uint64_t(bound);
    if (!compressor.Compress(output.pixels, uncompressed, file.data() + kProceduralCacheHeaderSize, &compressed) || compressed == 0)
    {
        ErrorString("LZ4 compression failure during cache data compression");
        file.clear();
        return false;
    }
    // Built after compressing, as it stores the compressed size. The fields add up to
    // 4+2+2+1+1+1+1+4+4 = 20 bytes, the space left free at the front.
    std::vector<uint8_t> header;
    PutCacheWord(header, kProceduralCacheMagic, 4);
    PutCacheWord(header, output.width, 2);
    PutCacheWord(header, output.height, 2);
    header.push_back(output.pixelFormat);
    header.push_back(output.unused);
    header.push_back(output.mipmapCount);
    header.push_back(0);
    PutCacheWord(header, uint32_t(compressed), 4);
    PutCacheWord(header, uint32_t(uncompressed), 4);
    std::memcpy(file.data(), header.data(), header.size());
    // Cuts the unused worst-case space, since the decoder demands a length of exactly C + 20.
    file.resize(kProceduralCacheHeaderSize + size_t(compressed));
    return true;
}

bool DecodeProceduralCacheFile(const uint8_t* bytes, size_t size, const SubstanceOutputRecord& record, SubstanceMallocCallback allocate,
                               void (*release)(void*), SubstanceTextureOutput& output)
{
    if (bytes == nullptr || size < kProceduralCacheHeaderSize || ReadCacheWord(bytes) != kProceduralCacheMagic)
        return false;
    uint32_t compressed = ReadCacheWord(bytes + 12);
    uint32_t uncompressed = ReadCacheWord(bytes + 16);
    // The sum is taken in 64 bits, so a huge stored size cannot wrap around to match.
    if (compressed == 0 || uncompressed == 0 || uint64_t(compressed) + kProceduralCacheHeaderSize != size)
        return false;
    SubstanceTextureOutput read;
    read.width = uint16_t(bytes[4] | (bytes[5] << 8));
    read.height = uint16_t(bytes[6] | (bytes[7] << 8));
    read.pixelFormat = bytes[8];
    read.unused = bytes[9];
    read.mipmapCount = bytes[10];
    if (ProceduralOutputChainSize(record, read.width, read.height, read.mipmapCount) != uncompressed)
        return false;
    read.pixels = allocate != nullptr ? allocate(uncompressed, 16) : nullptr;
    if (read.pixels == nullptr)
        return false;
    Lz4Decompressor decompressor;
    uint64_t source = compressed;
    uint64_t decoded = uncompressed;
    if (!decompressor.Decompress(bytes + kProceduralCacheHeaderSize, &source, read.pixels, &decoded) || decoded != uncompressed)
    {
        release(read.pixels);
        return false;
    }
    // Assigned last, so a failed decode leaves the caller's output untouched.
    output = read;
    return true;
}
