#pragma once

#include "Runtime/AssetLoading/Compression/ICompressor.h"

// One LZ4 block in fast mode; no streaming.
class Lz4Compressor : public ICompressor
{
public:
    int GetCompressionType() override;
    // n + n / 255 + 16 up to 0x7E000000, else 0.
    int32_t GetMaxCompressedSize(int32_t sourceSize) override;
    bool Compress(const void* source, uint64_t sourceSize, void* destination, uint64_t* destinationSize) override;
};
