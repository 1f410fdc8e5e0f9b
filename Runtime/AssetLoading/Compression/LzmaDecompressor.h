#pragma once

#include "Runtime/AssetLoading/Compression/IDecompressor.h"

// The largest LZMA dictionary a stream may ask for; encoders never write more.
constexpr uint32_t kMaxLzmaDictionarySize = 0x60000000u;

// LZMA data that starts with the 5 property bytes (lc/lp/pb, little-endian dictionary size),
// one-shot and streamed. Allocations go under the File label.
class LzmaDecompressor : public IDecompressor
{
public:
    int GetCompressionType() override;
    bool Decompress(const void* source, uint64_t* sourceSize, void* destination, uint64_t* destinationSize) override;
    bool CreateStreamState(void** state) override;
    void ReleaseStreamState(void* state) override;
    bool DecompressStream(void* state, const void* source, uint64_t* sourceSize, void* destination,
                          uint64_t* destinationSize, bool finish) override;
};

// Lowers the dictionary size in 5 LZMA property bytes to at most the given bound (never below
// the 4 KB minimum). A stream never refers back further than the bytes it produces, so a
// dictionary larger than the whole output is never used; capping it keeps a corrupt size from
// driving a huge allocation.
void CapLzmaDictionarySize(uint8_t* properties, uint64_t largestOutput);
