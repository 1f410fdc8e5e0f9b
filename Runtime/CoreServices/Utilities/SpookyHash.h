#pragma once

#include <cstddef>
#include <cstdint>

// SpookyHash version 2. The two words carry the seeds in and the 128-bit hash out.
class SpookyHash
{
public:
    static void Hash128(const void* message, size_t length, uint64_t* hash1, uint64_t* hash2);
    // The variant for messages under kBufferSize bytes; Hash128 uses it for them.
    static void Short(const void* message, size_t length, uint64_t* hash1, uint64_t* hash2);

    static constexpr size_t kVariableCount = 12;
    static constexpr size_t kBlockSize = kVariableCount * 8;
    static constexpr size_t kBufferSize = 2 * kBlockSize;
};
