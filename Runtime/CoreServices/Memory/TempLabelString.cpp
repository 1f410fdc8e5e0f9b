/*
 * Holds text either in the inline array or in one TempAlloc buffer; a null m_Heap means inline,
 * and c_str(), Data() and capacity() choose by it. Init, Append and Reserve first refuse lengths
 * that are too large, then obtain room, and only then change the text. When memory runs out, the
 * old text and buffer therefore stay as they were.
 */
#include "Runtime/CoreServices/Memory/TempLabelString.h"

#include <algorithm>

#include "Runtime/CoreServices/Logging/LogAssert.h"
#include "Runtime/CoreServices/Memory/AllocateLabeled.h"

namespace
{
// Room for the text and its terminator, rounded up to 16 bytes: lengths 23 and 31 both give 32,
// and length 32 gives 48.
size_t TempStringHeapBytes(size_t length) { return (length + 16) & ~size_t(15); }
}

TempLabelString::TempLabelString(TempLabelString&& other) noexcept
{
    *this = static_cast<TempLabelString&&>(other);
}

TempLabelString& TempLabelString::operator=(const TempLabelString& other)
{
    // Init keeps the present buffer when the text fits, so a string that once grew stays on the
    // heap even after a short text is assigned.
    if (this != &other)
        Init(other.c_str(), other.size());
    return *this;
}

TempLabelString& TempLabelString::operator=(TempLabelString&& other) noexcept
{
    if (this == &other)
        return *this;
    FreeLabeledNoThrow(m_Heap, kMemTempAlloc);
    m_Heap = other.m_Heap;
    m_HeapBytes = other.m_HeapBytes;
    m_Length = other.m_Length;
    memcpy(m_Inline, other.m_Inline, sizeof(m_Inline));
    // The source must give up the pointer, or both destructors would free the same buffer. It is
    // left as a valid empty inline string.
    other.m_Heap = nullptr;
    other.m_HeapBytes = 0;
    other.m_Length = 0;
    other.m_Inline[0] = '\0';
    return *this;
}

TempLabelString::~TempLabelString()
{
    FreeLabeledNoThrow(m_Heap, kMemTempAlloc);
}

bool TempLabelString::RefuseLength(size_t length) const
{
    if (length <= kMaxLength)
        return false;
    ErrorString("TempLabelString: the text is longer than the largest string allowed.");
    return true;
}

size_t TempLabelString::RecommendedCapacity(size_t length)
{
    // The terminator is taken off again: length 23 gives 32 bytes and so a capacity of 31, while
    // 22 or less gives 22.
    return length <= kInlineCapacity ? kInlineCapacity : TempStringHeapBytes(length) - 1;
}

// The capacity must not be below m_Length, because the whole text and its terminator are copied to
// the new place.
bool TempLabelString::Reallocate(size_t capacity)
{
    if (capacity == this->capacity())
        return true;
    if (capacity <= kInlineCapacity)
    {
        if (m_Heap == nullptr)
            return true;
        // Copied before the free, since the heap buffer is the source.
        memcpy(m_Inline, m_Heap, m_Length + 1);
        FreeLabeled(m_Heap, kMemTempAlloc);
        m_Heap = nullptr;
        m_HeapBytes = 0;
        return true;
    }
    size_t bytes = capacity + 1;
    char* buffer = static_cast<char*>(AllocateLabeledWithOptions(bytes, 16, kMemTempAlloc, 0, "", __LINE__));
    if (buffer == nullptr)
        return false;
    memcpy(buffer, c_str(), m_Length + 1);
    FreeLabeled(m_Heap, kMemTempAlloc);
    m_Heap = buffer;
    m_HeapBytes = bytes;
    return true;
}

void TempLabelString::Init(const char* characters, size_t length)
{
    if (RefuseLength(length))
        return;
    if (length > capacity())
    {
        // A fresh buffer: the old text is not kept, so it is not copied.
        size_t bytes = TempStringHeapBytes(length);
        char* buffer = static_cast<char*>(AllocateLabeledWithOptions(bytes, 16, kMemTempAlloc, 0, "", __LINE__));
        if (buffer == nullptr)
            return;
        FreeLabeled(m_Heap, kMemTempAlloc);
        m_Heap = buffer;
        m_HeapBytes = bytes;
    }
    // The source may be part of this string's own text, so the ranges can overlap. Such a source
    // fits the present capacity and never reaches the branch that frees the buffer.
    memmove(Data(), characters, length);
    m_Length = length;
    Data()[length] = '\0';
}

void TempLabelString::Append(const char* characters, size_t length)
{
    if (RefuseLength(m_Length + length))
        return;
    size_t needed = m_Length + length;
    if (needed > capacity())
    {
        // Doubling keeps repeated appends from reallocating each time. One character added to 22
        // inline ones needs 23, doubling asks for 44, and rounding makes a 48-byte buffer with a
        // capacity of 47.
        size_t grown = RecommendedCapacity(std::max(needed, std::min<size_t>(2 * capacity(), kMaxLength)));
        // The source may lie inside our own buffer: remember where, relative to the start.
        const char* start = c_str();
        bool fromSelf = characters >= start && characters < start + m_Length;
        size_t offset = fromSelf ? static_cast<size_t>(characters - start) : 0;
        if (!Reallocate(grown))
            return;
        // Reallocate has moved the text, so the source is found again at the same offset in the
        // new buffer.
        if (fromSelf)
            characters = c_str() + offset;
    }
    memmove(Data() + m_Length, characters, length);
    m_Length = needed;
    Data()[m_Length] = '\0';
}

void TempLabelString::Reserve(size_t capacity)
{
    if (RefuseLength(capacity))
        return;
    // Taking the larger of the two protects the text when less is asked for. Reserve(0) on a heap
    // string of 10 characters moves it back inline.
    Reallocate(RecommendedCapacity(std::max(capacity, m_Length)));
}

bool operator==(const TempLabelString& text, const char* other)
{
    // Comparison stops at the first zero byte, so characters stored after an embedded one are not
    // compared.
    return strcmp(text.c_str(), other) == 0;
}
