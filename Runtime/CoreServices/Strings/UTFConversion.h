#pragma once

#include <cstddef>
#include <cstdint>

using UTF16Char = uint16_t;

enum ConversionResult
{
    kConversionOK = 0,
    kConversionSourceExhausted = 1,  // an incomplete sequence at the end of the input, left unread
    kConversionTargetExhausted = 2,
    kConversionSourceIllegal = 3,    // the source position stays on the offending sequence
};

// Core converters. Lenient mode writes U+FFFD for encoded surrogates and code points beyond
// U+10FFFF where strict mode stops with kConversionSourceIllegal; malformed UTF-8 stops in both.
// Supplementary characters become surrogate pairs.
ConversionResult ConvertUTF8toUTF16Core(const uint8_t** source, const uint8_t* sourceEnd, UTF16Char** target,
                                        UTF16Char* targetEnd, bool lenient);
ConversionResult ConvertUTF16toUTF8Core(const UTF16Char** source, const UTF16Char* sourceEnd, uint8_t** target,
                                        uint8_t* targetEnd, bool lenient);

// Lenient conversion of length bytes; target needs room for length units. False with count 0
// on illegal input; a trailing incomplete sequence is dropped.
bool ConvertUTF8toUTF16(const char* source, size_t length, UTF16Char* target, size_t& count);
// Lenient conversion of count units; target needs room for 4 * count bytes. False with bytes 0
// on illegal input.
bool ConvertUTF16toUTF8(const UTF16Char* source, size_t count, char* target, size_t& bytes);
