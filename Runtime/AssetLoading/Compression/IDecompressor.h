#pragma once

#include <cstdint>

// A block decompressor chosen by compression type (CreateDecompressor). The objects keep no
// state; everything of one stream lives in its stream state, so threads can share them.
class IDecompressor
{
public:
    virtual ~IDecompressor() = default;
    virtual int GetCompressionType() = 0;
    // The whole block at once. sourceSize: in the source size, out the bytes consumed;
    // destinationSize: in the capacity, out the bytes produced.
    virtual bool Decompress(const void* source, uint64_t* sourceSize, void* destination,
                            uint64_t* destinationSize) = 0;
    // Creates the state when *state is null, otherwise resets it.
    virtual bool CreateStreamState(void** state) = 0;
    // Frees the state; null is ignored.
    virtual void ReleaseStreamState(void* state) = 0;
    // Decodes as much as fits; may be called again with more input.
    virtual bool DecompressStream(void* state, const void* source, uint64_t* sourceSize, void* destination,
                                  uint64_t* destinationSize, bool finish) = 0;
};
