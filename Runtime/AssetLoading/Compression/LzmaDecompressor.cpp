/*
 * Decodes LZMA data either in one call or piece by piece, after reading the property bytes at its
 * front. The one-shot path decodes straight into the caller's buffer. The streamed path keeps a
 * decoder and a growing dictionary in a stream state: CreateStreamState prepares it,
 * DecompressStream reads the properties on its first call and then loops over single steps, and
 * ReleaseStreamState frees it. Each step decodes into the dictionary first and copies the new
 * bytes out, because later data may refer back to them.
 */
#include "Runtime/AssetLoading/Compression/LzmaDecompressor.h"

#include <algorithm>
#include <cstring>
#include <lzma/LzmaDec.h>

#include "Runtime/AssetLoading/Compression/CompressionType.h"
#include "Runtime/CoreServices/Memory/AllocateLabeled.h"

namespace
{
const uint32_t kLzmaSmallestDictionary = 1u << 12;

// Must return null when memory runs out: the LZMA library reports that as SZ_ERROR_MEM, and
// GrowStreamDictionary tests for it.
void* AllocateForLzma(void*, size_t size)
{
    return AllocateLabeledWithOptions(size, 16, kMemFile, kAllocateOptionReturnNullIfOutOfMemory, "", __LINE__);
}

void FreeForLzma(void*, void* address)
{
    FreeLabeled(address, kMemFile);
}

ISzAlloc gLzmaAllocator = {&AllocateForLzma, &FreeForLzma};

// The streamed decoder keeps its own dictionary. It starts small and doubles as output
// arrives, up to the size the properties declare: the stream cannot refer back further than
// the bytes it has produced, so until the dictionary is full its contents are simply the
// output so far. A stream that claims a huge dictionary thus costs only what it decodes.
struct LzmaStreamState
{
    CLzmaDec decoder;
    // True once the decoder's tables are allocated; reset and release free the decoder only then.
    bool propertiesRead;
    // The dictionary size from the properties, where growth ends; decoder.dicBufSize is the size
    // allocated so far.
    SizeT dictionaryLimit;
};

const SizeT kLzmaFirstDictionarySize = SizeT(64) << 10;

void FreeStreamDictionary(LzmaStreamState& stream)
{
    if (stream.decoder.dic != nullptr)
        FreeForLzma(nullptr, stream.decoder.dic);
    // Clearing both makes a repeated call harmless and lets the next growth start from the first
    // size again.
    stream.decoder.dic = nullptr;
    stream.decoder.dicBufSize = 0;
}

void FreeStreamDecoder(LzmaStreamState& stream)
{
    LzmaDec_FreeProbs(&stream.decoder, &gLzmaAllocator);
    FreeStreamDictionary(stream);
}

// Doubles the dictionary (at most to its limit), keeping the output decoded so far.
bool GrowStreamDictionary(LzmaStreamState& stream)
{
    CLzmaDec& decoder = stream.decoder;
    // With a limit of 100 KB the sizes run 0, 64 KB, 100 KB; with a limit of 4 KB the first
    // allocation is already the last.
    SizeT grown = std::min(stream.dictionaryLimit, std::max(decoder.dicBufSize * 2, kLzmaFirstDictionarySize));
    Byte* bigger = static_cast<Byte*>(AllocateForLzma(nullptr, grown));
    // The old dictionary is still in place here, so a failed growth loses no decoded data.
    if (bigger == nullptr)
        return false;
    // dicPos itself does not change, so decoding goes on right behind the copied bytes.
    if (decoder.dicPos > 0)
        std::memcpy(bigger, decoder.dic, decoder.dicPos);
    if (decoder.dic != nullptr)
        FreeForLzma(nullptr, decoder.dic);
    decoder.dic = bigger;
    decoder.dicBufSize = grown;
    return true;
}

// Makes room at dicPos: grows the dictionary while it is below its limit, and wraps round to
// the start once it is full.
bool MakeDictionaryRoom(LzmaStreamState& stream)
{
    CLzmaDec& decoder = stream.decoder;
    if (decoder.dicPos < decoder.dicBufSize)
        return true;
    if (decoder.dicBufSize < stream.dictionaryLimit)
        return GrowStreamDictionary(stream);
    // From here the buffer is a ring, and the decoder resolves distances across its end using
    // dicBufSize. That works only at the full declared size, which is why growth has to be
    // finished before the first wrap.
    decoder.dicPos = 0;
    return true;
}

// One step of decoding into the dictionary, copied out to output: what LzmaDec_DecodeToBuf
// does, with a dictionary that grows.
SRes DecodeStreamStep(LzmaStreamState& stream, Byte* output, SizeT* outputLength, const Byte* input, SizeT* inputLength,
                      ELzmaFinishMode finishMode, ELzmaStatus* status)
{
    CLzmaDec& decoder = stream.decoder;
    SizeT wanted = *outputLength;
    *outputLength = 0;
    if (!MakeDictionaryRoom(stream))
    {
        *inputLength = 0;
        return SZ_ERROR_MEM;
    }
    SizeT start = decoder.dicPos;
    SizeT limit = decoder.dicBufSize;
    ELzmaFinishMode mode = LZMA_FINISH_ANY;
    // A step ends at the end of the dictionary or of the request, whichever comes first. With
    // dicPos 65000, dicBufSize 65536 and 1000 bytes wanted, this step yields at most 536; the next
    // one makes room and goes on. The caller's finish mode applies only when the whole request
    // fits, since otherwise the stream need not end at this limit.
    if (wanted <= limit - start)
    {
        limit = start + wanted;
        mode = finishMode;
    }
    SRes result = LzmaDec_DecodeToDic(&decoder, limit, input, inputLength, mode, status);
    *outputLength = decoder.dicPos - start;
    if (*outputLength > 0)
        std::memcpy(output, decoder.dic + start, *outputLength);
    return result;
}

uint32_t ReadLittleEndian32(const uint8_t* bytes)
{
    return uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 | uint32_t(bytes[3]) << 24;
}

// Runs before the tables are allocated, so an invalid first byte or an excessive dictionary size
// costs no memory.
bool HasAcceptableLzmaProperties(const uint8_t* properties)
{
    CLzmaProps decoded;
    return LzmaProps_Decode(&decoded, properties, LZMA_PROPS_SIZE) == SZ_OK &&
           decoded.dicSize <= kMaxLzmaDictionarySize;
}
}

void CapLzmaDictionarySize(uint8_t* properties, uint64_t largestOutput)
{
    // For an output of 100000 bytes, a declared 64 MB becomes 100000, stored as A0 86 01 00; for
    // an output of 100 bytes the bound is 4096.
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
    // Also keeps the subtraction below from wrapping round.
    if (*sourceSize < LZMA_PROPS_SIZE)
        return false;
    const Byte* bytes = static_cast<const Byte*>(source);
    // The one-shot decoder uses the destination as its dictionary; only the tables are allocated.
    SizeT inputLength = SizeT(*sourceSize - LZMA_PROPS_SIZE);
    SizeT outputLength = SizeT(*destinationSize);
    ELzmaStatus status;
    // LZMA_FINISH_ANY accepts a destination that fills up before the stream ends, while input that
    // runs out first is an error. The caller's sizes are updated only on success.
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
        // Must come before LzmaDec_Construct, which clears the pointers to the tables and the
        // dictionary and would leak them.
        FreeStreamDecoder(*stream);
    }
    // This clears pointers only, so the dictionary's size and position are set by hand; both at
    // zero make the first step allocate.
    LzmaDec_Construct(&stream->decoder);
    stream->decoder.dicBufSize = 0;
    stream->decoder.dicPos = 0;
    stream->propertiesRead = false;
    stream->dictionaryLimit = 0;
    return true;
}

void LzmaDecompressor::ReleaseStreamState(void* state)
{
    LzmaStreamState* stream = static_cast<LzmaStreamState*>(state);
    if (stream == nullptr)
        return;
    if (stream->propertiesRead)
        FreeStreamDecoder(*stream);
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
        // The first call must bring all the property bytes together; they are not collected over
        // several calls.
        if (inputLeft < LZMA_PROPS_SIZE || !HasAcceptableLzmaProperties(input))
            return false;
        // Allocates the tables alone; the dictionary follows in MakeDictionaryRoom when there is
        // output to decode.
        if (LzmaDec_AllocateProbs(&stream->decoder, input, LZMA_PROPS_SIZE, &gLzmaAllocator) != SZ_OK)
            return false;
        stream->dictionaryLimit = stream->decoder.prop.dicSize;
        LzmaDec_Init(&stream->decoder);
        // Set only after the allocation has succeeded, so a failed first call leaves nothing to
        // free.
        stream->propertiesRead = true;
        consumed = LZMA_PROPS_SIZE;
        inputLeft -= LZMA_PROPS_SIZE;
    }
    Byte* output = static_cast<Byte*>(destination);
    uint64_t capacity = *destinationSize;
    uint64_t produced = 0;
    // With a capacity of zero the call can still take in the properties, and then reports 5 bytes
    // consumed and none produced.
    while (produced < capacity)
    {
        SizeT outputLength = SizeT(capacity - produced);
        SizeT inputLength = SizeT(inputLeft);
        ELzmaStatus status;
        // With finish set, the stream must end exactly where the destination does; data left over
        // is an error.
        SRes result = DecodeStreamStep(*stream, output + produced, &outputLength, input + consumed, &inputLength,
                                       finish ? LZMA_FINISH_END : LZMA_FINISH_ANY, &status);
        if (result != SZ_OK)
            return false;
        consumed += inputLength;
        inputLeft -= inputLength;
        produced += outputLength;
        // Running out of input is no failure: the caller passes the next piece with the same
        // state.
        if (status == LZMA_STATUS_FINISHED_WITH_MARK || status == LZMA_STATUS_NEEDS_MORE_INPUT)
            break;
        if (inputLength == 0 && outputLength == 0)
            break;  // no progress: stop instead of spinning
    }
    *sourceSize = consumed;
    *destinationSize = produced;
    return true;
}
