// Links: TexturesImages
// Compressed texture blocks of any format, image size and destination size: a 9-byte header
// (format, image width and height, destination width and height, two flag bytes) and then the
// blocks. Decoders must read no byte past the data and write none outside the destination.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "Runtime/TexturesImages/TextureDecompression.h"
#include "Runtime/GraphicsDevice/TextureImageSize.h"
#include "Tests/Fuzz/FuzzSupport.h"

namespace
{
constexpr uint8_t kGuard = 0xA5;
constexpr size_t kGuardBytes = 64;

int32_t Read16(const uint8_t* bytes)
{
    return bytes[0] | bytes[1] << 8;
}

void CheckGuard(const std::vector<uint8_t>& buffer, size_t from, size_t to)
{
    for (size_t i = from; i < to; ++i)
        if (buffer[i] != kGuard)
            abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool started = (StartQuietRuntimeForFuzzing(), true);
    (void)started;
    constexpr size_t kHeader = 9;
    if (size < kHeader)
        return 0;
    // Formats 28 to 61 hold every decodable one and their neighbours without a decoder.
    const TextureFormat format = 28 + data[0] % 34;
    // Images of any size up to 65535 a side; destinations small enough to allocate (the decoders
    // walk only the part of the image a destination holds).
    const int32_t width = Read16(data + 1) - 16;
    const int32_t height = Read16(data + 3) - 16;
    const int32_t destinationWidth = data[5] % 80 + (data[7] & 0x80 ? 0 : width > 0 && width < 80 ? width : 0);
    const int32_t destinationHeight = data[6] % 80 + (data[7] & 0x40 ? 0 : height > 0 && height < 80 ? height : 0);
    const bool storedSize = (data[8] & 1) != 0;
    const size_t pixelBytes = size_t(destinationWidth) * size_t(destinationHeight) * 4;
    std::vector<uint8_t> destination(pixelBytes + 2 * kGuardBytes, kGuard);

    // The blocks in a buffer of exactly their size, so that a read past them is seen.
    std::vector<uint8_t> blocks(data + kHeader, data + size);
    if (storedSize)
    {
        // The entry that trusts the stored size is only given data of that size.
        const uint64_t stored = CalculateImageSize(width, height, format);
        if (stored > blocks.size() || stored == 0)
            return 0;
        blocks.resize(size_t(stored));
        blocks.shrink_to_fit();
        DecompressNativeTextureFormat(format, width, height, blocks.data(), destinationWidth, destinationHeight,
                                      destination.data() + kGuardBytes);
    }
    else
        DecompressNativeTextureFormat(format, width, height, blocks.data(), blocks.size(), destinationWidth,
                                      destinationHeight, destination.data() + kGuardBytes);
    CheckGuard(destination, 0, kGuardBytes);
    CheckGuard(destination, kGuardBytes + pixelBytes, destination.size());
    return 0;
}
