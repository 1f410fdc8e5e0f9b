/*
 * Compresses one whole block per call through the LZ4 library, within the int sizes its interface
 * takes.
 */
#include "Runtime/AssetLoading/Compression/Lz4Compressor.h"

#include <lz4.h>

#include "Runtime/AssetLoading/Compression/CompressionType.h"

namespace
{
const uint64_t kLz4LargestAcceptedSize = 0x7FFFFFFF;
}

int Lz4Compressor::GetCompressionType()
{
    return kCompressionLz4;
}

int32_t Lz4Compressor::GetMaxCompressedSize(int32_t sourceSize)
{
    return LZ4_compressBound(sourceSize);
}

bool Lz4Compressor::Compress(const void* source, uint64_t sourceSize, void* destination, uint64_t* destinationSize)
{
    // Both sizes are narrowed to int below; larger ones would turn negative.
    if (sourceSize >= kLz4LargestAcceptedSize || *destinationSize >= kLz4LargestAcceptedSize)
        return false;
    int produced = LZ4_compress_default(static_cast<const char*>(source), static_cast<char*>(destination),
                                        int(sourceSize), int(*destinationSize));
    *destinationSize = uint64_t(int64_t(produced));
    // LZ4 returns 0 when the result does not fit the destination.
    return produced > 0;
}
