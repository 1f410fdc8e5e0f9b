#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

// The 8 bytes before a returned pointer hold (requested size << 1) | padded flag. When the
// raw block had to be advanced to reach the alignment, the skipped bytes are 0xAA and the
// int32 just before the header holds their number.
namespace AlignedBlockHeader
{
constexpr size_t kHeaderSize = 8;

// Bytes a raw block needs so that a block of `size` with `alignment` fits after the header.
inline size_t RawSizeFor(size_t size, size_t alignment) { return size + (alignment - 1) + kHeaderSize; }

inline size_t SkipFor(const void* raw, size_t alignment)
{
    return (0 - kHeaderSize - reinterpret_cast<uintptr_t>(raw)) & (alignment - 1);
}

inline void* Write(void* raw, size_t skip, size_t size)
{
    char* header = static_cast<char*>(raw) + skip;
    uint64_t word = (static_cast<uint64_t>(size) << 1) | (skip != 0 ? 1 : 0);
    if (skip == 8)  // the common case, a 16-aligned C library block: one store, not a memset call
        memcpy(raw, "\xAA\xAA\xAA\xAA\xAA\xAA\xAA\xAA", 8);
    else if (skip != 0)
        memset(raw, 0xAA, skip);
    if (skip != 0)
    {
        int32_t skipped = static_cast<int32_t>(skip);
        memcpy(header - sizeof(skipped), &skipped, sizeof(skipped));
    }
    memcpy(header, &word, sizeof(word));
    return header + kHeaderSize;
}

inline uint64_t WordOf(const void* pointer)
{
    uint64_t word;
    memcpy(&word, static_cast<const char*>(pointer) - kHeaderSize, sizeof(word));
    return word;
}

inline void SetWord(void* pointer, uint64_t word)
{
    memcpy(static_cast<char*>(pointer) - kHeaderSize, &word, sizeof(word));
}

inline size_t SizeOf(const void* pointer) { return static_cast<size_t>(WordOf(pointer) >> 1); }

inline size_t SkipOf(const void* pointer)
{
    if ((WordOf(pointer) & 1) == 0)
        return 0;
    int32_t skipped;
    memcpy(&skipped, static_cast<const char*>(pointer) - kHeaderSize - sizeof(skipped), sizeof(skipped));
    return static_cast<size_t>(skipped);
}

inline void* RawOf(const void* pointer)
{
    return const_cast<char*>(static_cast<const char*>(pointer)) - kHeaderSize - SkipOf(pointer);
}
}
