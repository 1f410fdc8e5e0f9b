// Links: ShaderAssets
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "Runtime/ShadersMaterials/ShaderAssets/CompressedSubProgramBlob.h"
#include "Tests/Fuzz/FuzzSupport.h"

// The input is a shader's stored blob: a little-endian decompressed size, then the LZ4 block.
// The block is decoded as the shader does, and every record its directory names must lie
// inside the decoded bytes.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool started = (StartQuietRuntimeForFuzzing(), true);
    (void)started;
    if (size < 4)
        return 0;
    uint32_t decompressedSize = 0;
    std::memcpy(&decompressedSize, data, 4);
    dynamic_array<uint8_t> blob;
    if (!DecompressSubProgramBlob(data + 4, size - 4, decompressedSize, blob))
        return blob.empty() ? 0 : (std::abort(), 0);
    if (blob.size() != decompressedSize)
        std::abort();
    for (uint32_t index = 0; index < 64; ++index)
    {
        const uint8_t* record = nullptr;
        size_t length = 0;
        if (!FindSubProgramRecord(blob, index, record, length))
            continue;
        if (record < blob.data() || record + length > blob.data() + blob.size())
            std::abort();
    }
    return 0;
}
