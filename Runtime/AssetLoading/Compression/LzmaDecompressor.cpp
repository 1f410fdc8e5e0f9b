#include "Runtime/AssetLoading/Compression/LzmaDecompressor.h"

#include <algorithm>
#include <lzma/LzmaDec.h>

#include "Runtime/AssetLoading/Compression/CompressionType.h"
#include "Runtime/CoreServices/Memory/AllocateLabeled.h"

namespace
{
const uint32_t kLzmaSmallestDictionary = 1u << 12;

void* AllocateForLzma(void*, size_t size)
{
    return AllocateLabeledWithOptions(size, 16, kMemFile, kAllocateOptionReturnNullIfOutOfMemory, "", __LINE__);
}

void FreeForLzma(void*, void* address)
{
    FreeLabeled(address, kMemFile);
}

ISzAlloc gLzmaAllocator = {&AllocateForLzma, &FreeForLzma};

struct LzmaStreamState
{
    CLzmaDec decoder;
    bool propertiesRead;
};

uint32_t ReadLittleEndian32(const uint8_t* bytes)
{
    return uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 | uint32_t(bytes[3]) << 24;
}

bool HasAcceptableLzmaProperties(const uint8_t* properties)
{
    CLzmaProps decoded;
    return LzmaProps_Decode(&decoded, properties, LZMA_PROPS_SIZE) == SZ_OK &&
           decoded.dicSize <= kMaxLzmaDictionarySize;
}
}

void CapLzmaDictionarySize(uint8_t* properties, uint64_t largestOutput)
{
    uint32_t bound = uint32_t(std::min<uint64_t>(std::max<uint64_t>(largestOutput, kLzmaSmallestDictionary),
                                                 kMaxLzmaDictionarySize));
    if (ReadLittleEndian32(properties + 1) <= bound)
        return;
    for (int i = 0; i < 4; ++i)
        properties[1 + i] = uint8_t(bound >> (8 * i));
}

int LzmaDecompressor::GetCompressionType()
{
    return kCompressionLzma;
}

bool LzmaDecompressor::Decompress(const void* source, uint64_t* sourceSize, void* destination,
                                  uint64_t* destinationSize)
{
    if (*sourceSize < LZMA_PROPS_SIZE)
        return false;
    const Byte* bytes = static_cast<const Byte*>(source);
    // The one-shot decoder uses the destination as its dictionary; only the tables are allocated.
    SizeT inputLength = SizeT(*sourceSize - LZMA_PROPS_SIZE);
    SizeT outputLength = SizeT(*destinationSize);
    ELzmaStatus status;
    SRes result = LzmaDecode(static_cast<Byte*>(destination), &outputLength, bytes + LZMA_PROPS_SIZE, &inputLength,
                             bytes, LZMA_PROPS_SIZE, LZMA_FINISH_ANY, &status, &gLzmaAllocator);
    if (result != SZ_OK)
        return false;
    *sourceSize = uint64_t(inputLength) + LZMA_PROPS_SIZE;
    *destinationSize = uint64_t(outputLength);
    return true;
}

bool LzmaDecompressor::CreateStreamState(void** state)
{
    LzmaStreamState* stream = static_cast<LzmaStreamState*>(*state);
    if (stream == nullptr)
    {
        stream = NewLabeled<LzmaStreamState>(kMemFile);
        *state = stream;
    }
    else if (stream->propertiesRead)
    {
        LzmaDec_Free(&stream->decoder, &gLzmaAllocator);
    }
    LzmaDec_Construct(&stream->decoder);
    stream->propertiesRead = false;
    return true;
}

void LzmaDecompressor::ReleaseStreamState(void* state)
{
    LzmaStreamState* stream = static_cast<LzmaStreamState*>(state);
    if (stream == nullptr)
        return;
    if (stream->propertiesRead)
        LzmaDec_Free(&stream->decoder, &gLzmaAllocator);
    DeleteLabeled(stream, kMemFile);
}

bool LzmaDecompressor::DecompressStream(void* state, const void* source, uint64_t* sourceSize, void* destination,
                                        uint64_t* destinationSize, bool finish)
{
    LzmaStreamState* stream = static_cast<LzmaStreamState*>(state);
    if (stream == nullptr)
        return false;
    const Byte* input = static_cast<const Byte*>(source);
    uint64_t inputLeft = *sourceSize;
    uint64_t consumed = 0;
    if (!stream->propertiesRead)
    {
        if (inputLeft < LZMA_PROPS_SIZE || !HasAcceptableLzmaProperties(input))
            return false;
        if (LzmaDec_Allocate(&stream->decoder, input, LZMA_PROPS_SIZE, &gLzmaAllocator) != SZ_OK)
            return false;
        LzmaDec_Init(&stream->decoder);
        stream->propertiesRead = true;
        consumed = LZMA_PROPS_SIZE;
        inputLeft -= LZMA_PROPS_SIZE;
    }
    Byte* output = static_cast<Byte*>(destination);
    uint64_t capacity = *destinationSize;
    uint64_t produced = 0;
    while (produced < capacity)
    {
        SizeT outputLength = SizeT(capacity - produced);
        SizeT inputLength = SizeT(inputLeft);
        ELzmaStatus status;
        SRes result = LzmaDec_DecodeToBuf(&stream->decoder, output + produced, &outputLength, input + consumed,
                                          &inputLength, finish ? LZMA_FINISH_END : LZMA_FINISH_ANY, &status);
        if (result != SZ_OK)
            return false;
        consumed += inputLength;
        inputLeft -= inputLength;
        produced += outputLength;
        if (status == LZMA_STATUS_FINISHED_WITH_MARK || status == LZMA_STATUS_NEEDS_MORE_INPUT)
            break;
        if (inputLength == 0 && outputLength == 0)
            break;  // no progress: stop instead of spinning
    }
    *sourceSize = consumed;
    *destinationSize = produced;
    return true;
}
