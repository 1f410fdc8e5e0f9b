/*
 * Declares the LZ4 decoder, which takes whole blocks only and answers streaming requests with
 * failure.
 */
#pragma once

#include "Runtime/AssetLoading/Compression/IDecompressor.h"

// LZ4 blocks (types 2 and 3) with the safe decoder; no streaming.
class Lz4Decompressor : public IDecompressor
{
public:
    int GetCompressionType() override;
    bool Decompress(const void* source, uint64_t* sourceSize, void* destination, uint64_t* destinationSize) override;
    // Leaves the caller's pointer untouched, so there is nothing for ReleaseStreamState to free.
    bool CreateStreamState(void**) override { return false; }
    void ReleaseStreamState(void*) override {}
    bool DecompressStream(void*, const void*, uint64_t*, void*, uint64_t*, bool) override { return false; }
};
