// Links: TexturesImages
// Arbitrary bytes as a cached output of a procedural material, decoded for a record of each
// output texture format the kit generates (RGBA32, DXT1, DXT5); a file that decodes is encoded
// again and must decode to the same pixels. The input is the file.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "Runtime/TexturesImages/Procedural/ProceduralCacheFile.h"

namespace
{
void* AllocateFuzzCachePixels(size_t bytes, size_t alignment)
{
    return std::aligned_alloc(alignment, (bytes + alignment - 1) / alignment * alignment);
}

void ReleaseFuzzCachePixels(void* pixels)
{
    std::free(pixels);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    for (int32_t format : {4, 10, 12})
    {
        SubstanceOutputRecord record;
        record.outputTextureFormat = format;
        SubstanceTextureOutput output;
        if (!DecodeProceduralCacheFile(data, size, record, AllocateFuzzCachePixels, ReleaseFuzzCachePixels, output))
            continue;
        uint64_t chain = ProceduralOutputChainSize(record, output.width, output.height, output.mipmapCount);
        std::vector<uint8_t> again;
        SubstanceTextureOutput copy;
        if (!EncodeProceduralCacheFile(output, record, again) ||
            !DecodeProceduralCacheFile(again.data(), again.size(), record, AllocateFuzzCachePixels, ReleaseFuzzCachePixels, copy) ||
            std::memcmp(copy.pixels, output.pixels, chain) != 0)
            std::abort();
        ReleaseFuzzCachePixels(copy.pixels);
        ReleaseFuzzCachePixels(output.pixels);
    }
    return 0;
}
