#pragma once

// The unchanged-text test of a managed string against UTF-8 bytes, inline: text reloaded as it
// was is the common case of loading, and most stored texts are short ASCII.

#include <cstddef>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "Platform/Xelcor/ObjectLayout.h"
#include "Platform/Xelcor/XelcorApi.h"

namespace xelcor
{
#if defined(__SSE2__)
// Whether sixteen bytes are ASCII and equal to sixteen units (the units of the low eight bytes
// in low, of the high eight in high).
inline bool EqualAsciiSixteen(__m128i bytes, __m128i low, __m128i high)
{
    const __m128i zero = _mm_setzero_si128();
    const __m128i differences =
        _mm_or_si128(_mm_xor_si128(_mm_unpacklo_epi8(bytes, zero), low), _mm_xor_si128(_mm_unpackhi_epi8(bytes, zero), high));
    return _mm_movemask_epi8(bytes) == 0 && _mm_movemask_epi8(_mm_cmpeq_epi8(differences, zero)) == 0xFFFF;
}

inline __m128i LoadFour(const void* from)
{
    int32_t word;
    std::memcpy(&word, from, sizeof(word));
    return _mm_cvtsi32_si128(word);
}
#endif

// Whether count bytes are all ASCII and equal to count units, for 4 to 16 of them: two
// overlapping halves checked in one step.
[[gnu::always_inline]] inline bool EqualShortAsciiText(const char* text, const char16_t* units, size_t count)
{
#if defined(__SSE2__)
    if (count >= 8)
    {
        const size_t last = count - 8;
        const __m128i bytes = _mm_unpacklo_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(text)),
                                                 _mm_loadl_epi64(reinterpret_cast<const __m128i*>(text + last)));
        return EqualAsciiSixteen(bytes, _mm_loadu_si128(reinterpret_cast<const __m128i*>(units)),
                                 _mm_loadu_si128(reinterpret_cast<const __m128i*>(units + last)));
    }
    // Eight bytes (the high half zero) against eight units (the high half zero as well).
    const size_t last = count - 4;
    const __m128i bytes = _mm_unpacklo_epi32(LoadFour(text), LoadFour(text + last));
    const __m128i low = _mm_unpacklo_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(units)),
                                           _mm_loadl_epi64(reinterpret_cast<const __m128i*>(units + last)));
    return EqualAsciiSixteen(bytes, low, _mm_setzero_si128());
#else
    for (size_t i = 0; i < count; ++i)
    {
        if (static_cast<uint8_t>(text[i]) >= 0x80 || units[i] != static_cast<uint8_t>(text[i]))
            return false;
    }
    return true;
#endif
}

// Whether count bytes are all ASCII and equal to count units: text reloaded unchanged, the
// common case, answered without finding where a difference lies. Short texts are checked as two
// overlapping halves in one step, longer ones sixteen bytes a step with the last step overlapping.
inline bool EqualAsciiText(const char* text, const char16_t* units, size_t count)
{
    if (count >= 4 && count <= 16)
        return EqualShortAsciiText(text, units, count);
#if defined(__SSE2__)
    if (count > 16)
    {
        for (size_t i = 0; i + 16 < count; i += 16)
        {
            const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + i));
            if (!EqualAsciiSixteen(bytes, _mm_loadu_si128(reinterpret_cast<const __m128i*>(units + i)),
                                   _mm_loadu_si128(reinterpret_cast<const __m128i*>(units + i + 8))))
                return false;
        }
        const size_t last = count - 16;
        return EqualAsciiSixteen(_mm_loadu_si128(reinterpret_cast<const __m128i*>(text + last)),
                                 _mm_loadu_si128(reinterpret_cast<const __m128i*>(units + last)),
                                 _mm_loadu_si128(reinterpret_cast<const __m128i*>(units + last + 8)));
    }
#endif
    for (size_t i = 0; i < count; ++i)
    {
        if (static_cast<uint8_t>(text[i]) >= 0x80 || units[i] != static_cast<uint8_t>(text[i]))
            return false;
    }
    return true;
}

// What xelcor_api_string_equals_utf8 answers; only text that is not ASCII equal unit for unit
// takes the call (changed text, or text beyond ASCII).
inline bool StringEqualsUtf8(XelcorString* string, const char* text, uint32_t byteCount)
{
    if (string == nullptr)
        return false;
    // Every byte yields at most one unit, so more units than bytes never match.
    const auto unitCount = static_cast<uint32_t>(string->length);
    if (unitCount > byteCount)
        return false;
    if (unitCount == byteCount)
    {
        // Most stored texts are short: their check stays inline.
        const bool equal = byteCount - 4u <= 12u ? EqualShortAsciiText(text, string->chars, byteCount)
                                                 : EqualAsciiText(text, string->chars, byteCount);
        if (equal)
            return true;
    }
    return xelcor_api_string_equals_utf8(string, text, byteCount);
}
}  // namespace xelcor
