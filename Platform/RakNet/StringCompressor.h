#pragma once

#include <string>

class BitStream;

// Text on a bit stream. Coding (language 0, the only one): a 16-bit byte count, one bit that
// says whether every byte is below 0x80, then each byte in 7 bits if so, else in 8. Limits
// count the terminator: a limit of n keeps at most n - 1 bytes, both when writing (the rest is
// cut) and when reading (a longer count fails).
class StringCompressor
{
public:
    static StringCompressor& Instance();

    void EncodeString(const char* input, int maxCharsIncludingTerminator, BitStream& output, int languageID = 0);
    void EncodeString(const std::string& input, int maxCharsIncludingTerminator, BitStream& output, int languageID = 0);
    // Writes at most maxChars - 1 bytes and a terminator into `output`; false (and an empty
    // text) for a short or over-long coding.
    bool DecodeString(char* output, int maxCharsIncludingTerminator, BitStream& input, int languageID = 0);
    bool DecodeString(std::string& output, int maxCharsIncludingTerminator, BitStream& input, int languageID = 0);
};
