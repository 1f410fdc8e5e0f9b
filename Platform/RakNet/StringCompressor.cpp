/*
 * Writes text to a bit stream and reads it back. Both writers cut the text to the limit and then
 * share one coding; both readers share one routine that checks the count before it stores a byte,
 * so a text refused there comes back empty.
 */
#include "Platform/RakNet/StringCompressor.h"

#include <algorithm>
#include <cstring>

#include "Platform/RakNet/BitStream.h"

namespace
{
constexpr int kLargestLimit = 65535;   // the count is 16 bits

size_t KeptLength(size_t length, int maxCharsIncludingTerminator)
{
    // A limit of 0 or less acts as 1 and keeps nothing, 32 keeps 31 bytes, and 1000000 acts as
    // 65535 and keeps 65534, which still fits the count.
    const int limit = std::clamp(maxCharsIncludingTerminator, 1, kLargestLimit);
    return std::min(length, size_t(limit - 1));
}

void WriteCoded(const char* text, size_t length, BitStream& output)
{
    output.Write(uint16_t(length));
    // A single byte at or above 0x80 puts the whole text in 8 bits; an empty text counts as 7-bit.
    bool sevenBit = true;
    for (size_t i = 0; i < length && sevenBit; ++i)
        sevenBit = (uint8_t(text[i]) & 0x80) == 0;
    output.Write(sevenBit);
    const unsigned bitsPerByte = sevenBit ? 7 : 8;
    for (size_t i = 0; i < length; ++i)
    {
        const uint8_t byte = uint8_t(text[i]);
        output.WriteBits(&byte, bitsPerByte, true);
    }
}

// False for a short stream or a count at or above the limit.
bool ReadCoded(std::string& text, int maxCharsIncludingTerminator, BitStream& input)
{
    text.clear();
    uint16_t length = 0;
    bool sevenBit = false;
    if (!input.Read(length) || !input.Read(sevenBit))
        return false;
    const int limit = std::clamp(maxCharsIncludingTerminator, 1, kLargestLimit);
    const unsigned bitsPerByte = sevenBit ? 7 : 8;
    // Checked before the resize, so a false count allocates nothing and the reads below cannot run
    // short: 100 bytes in 7 bits need 700 unread bits.
    if (int(length) >= limit || uint64_t(length) * bitsPerByte > input.GetNumberOfUnreadBits())
        return false;
    text.resize(length);
    for (size_t i = 0; i < length; ++i)
    {
        uint8_t byte = 0;
        input.ReadBits(&byte, bitsPerByte, true);
        text[i] = char(byte);
    }
    return true;
}
}  // namespace

StringCompressor& StringCompressor::Instance()
{
    static StringCompressor instance;
    return instance;
}

void StringCompressor::EncodeString(const char* input, int maxCharsIncludingTerminator, BitStream& output, int)
{
    const char* text = input != nullptr ? input : "";
    WriteCoded(text, KeptLength(std::strlen(text), maxCharsIncludingTerminator), output);
}

void StringCompressor::EncodeString(const std::string& input, int maxCharsIncludingTerminator, BitStream& output, int)
{
    WriteCoded(input.data(), KeptLength(input.size(), maxCharsIncludingTerminator), output);
}

bool StringCompressor::DecodeString(char* output, int maxCharsIncludingTerminator, BitStream& input, int)
{
    if (maxCharsIncludingTerminator < 1)
        return false;
    std::string text;
    const bool ok = ReadCoded(text, maxCharsIncludingTerminator, input);
    // After a failure the text is empty, so nothing is copied and the terminator lands at index 0.
    // After a success it holds at most limit - 1 bytes, which leaves room for the terminator.
    std::memcpy(output, text.data(), text.size());
    output[text.size()] = '\0';
    return ok;
}

bool StringCompressor::DecodeString(std::string& output, int maxCharsIncludingTerminator, BitStream& input, int)
{
    // A limit below 1 acts as 1 here, so no text but an empty one can be read with it.
    return ReadCoded(output, maxCharsIncludingTerminator, input);
}
