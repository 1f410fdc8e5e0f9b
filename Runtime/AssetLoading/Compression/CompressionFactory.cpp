/*
 * Turns a compression type number into a new codec object allocated under the caller's label. An
 * unsupported type gives null, so the result must be tested before use.
 */
#include "Runtime/AssetLoading/Compression/CompressionFactory.h"

#include "Runtime/AssetLoading/Compression/CompressionType.h"
#include "Runtime/AssetLoading/Compression/Lz4Compressor.h"
#include "Runtime/AssetLoading/Compression/Lz4Decompressor.h"
#include "Runtime/AssetLoading/Compression/LzmaDecompressor.h"
#include "Runtime/CoreServices/Memory/AllocateLabeled.h"

ICompressor* CreateCompressor(int compressionType, MemoryLabel label)
{
    // Type 3 gets no compressor, although CreateDecompressor accepts it.
    if (compressionType == kCompressionLz4)
        return NewLabeled<Lz4Compressor>(label);
    return nullptr;
}

IDecompressor* CreateDecompressor(int compressionType, MemoryLabel label)
{
    switch (compressionType)
    {
        case kCompressionLzma: return NewLabeled<LzmaDecompressor>(label);
        case kCompressionLz4:
        case kCompressionLz4HC: return NewLabeled<Lz4Decompressor>(label);
        default: return nullptr;
    }
}
