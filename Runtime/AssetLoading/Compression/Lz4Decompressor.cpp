/*
 * Decodes one whole LZ4 block per call, refusing sizes that an int cannot hold.
 */
#include "Runtime/AssetLoading/Compression/Lz4Decompressor.h"

#include <lz4.h>

#include "Runtime/AssetLoading/Compression/CompressionType.h"

namespace
{
const uint64_t kLz4LargestDecodedSize = 0x7FFFFFFE;
}

int Lz4Decompressor::GetCompressionType()
{
    return kCompressionLz4;
}

bool Lz4Decompressor::Decompress(const void* source, uint64_t* sourceSize, void* destination,
                                 uint64_t* destinationSize)
{
    if (*sourceSize > kLz4LargestDecodedSize || *destinationSize > kLz4LargestDecodedSize)
        return false;
    int produced = LZ4_decompress_safe(static_cast<const char*>(source), static_cast<char*>(destination),
                                       int(*sourceSize), int(*destinationSize));
    *destinationSize = uint64_t(int64_t(produced));
    // Malformed input gives a negative count, which leaves a huge value in destinationSize, so
    // read that only after true. An empty result also counts as failure.
    return produced > 0;
}
