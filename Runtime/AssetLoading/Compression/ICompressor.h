#pragma once

#include <cstdint>

// A block compressor chosen by compression type (CreateCompressor).
class ICompressor
{
public:
    virtual ~ICompressor() = default;
    virtual int GetCompressionType() = 0;
    // Worst-case compressed size of a source of the given size; 0 when it is too large.
    virtual int32_t GetMaxCompressedSize(int32_t sourceSize) = 0;
    // destinationSize: in the capacity, out the bytes produced.
    virtual bool Compress(const void* source, uint64_t sourceSize, void* destination, uint64_t* destinationSize) = 0;
};
