/*
 * Computes a 32-bit and a 64-bit seeded hash of a byte range. Both consume whole words first, then
 * the leftover bytes through LoadTailBytes, and end with shifts and a multiply that spread the
 * last input over the result. They differ in where the length enters: last in the 32-bit hash,
 * first in the 64-bit one.
 */
#include "Runtime/CoreServices/Utilities/MurmurHash.h"

#include <cstring>

namespace
{
constexpr uint32_t kMurmur2Multiplier = 0x5bd1e995u;
constexpr int kMurmur2Shift = 24;
constexpr uint64_t kMurmur64Multiplier = 0xc6a4a7935bd1e995ull;
constexpr int kMurmur64Shift = 47;

void Murmur2AMix(uint32_t& hash, uint32_t key)
{
    key *= kMurmur2Multiplier;
    key ^= key >> kMurmur2Shift;
    key *= kMurmur2Multiplier;
    hash *= kMurmur2Multiplier;
    hash ^= key;
}

// Tail bytes in little-endian order, byte i at bit 8 i.
uint64_t LoadTailBytes(const uint8_t* bytes, size_t count)
{
    // Bytes 01 02 03 give 0x030201; a count of zero gives 0.
    uint64_t value = 0;
    for (size_t i = count; i > 0; --i)
        value = (value << 8) | bytes[i - 1];
    return value;
}
}

uint32_t MurmurHash2A(const void* bytes, size_t length, uint32_t seed)
{
    const uint8_t* data = static_cast<const uint8_t*>(bytes);
    uint32_t hash = seed;
    size_t remaining = length;
    while (remaining >= 4)
    {
        uint32_t key;
        // The input may start at any address, so the word is copied instead of read through a cast
        // pointer.
        memcpy(&key, data, sizeof(key));
        Murmur2AMix(hash, key);
        data += 4;
        remaining -= 4;
    }
    // Runs even with no bytes left: a zero key still multiplies the hash, so skipping it would
    // change the results.
    Murmur2AMix(hash, static_cast<uint32_t>(LoadTailBytes(data, remaining)));
    Murmur2AMix(hash, static_cast<uint32_t>(length));
    hash ^= hash >> 13;
    hash *= kMurmur2Multiplier;
    hash ^= hash >> 15;
    return hash;
}

uint64_t MurmurHash64A(const void* bytes, size_t length, uint64_t seed)
{
    const uint8_t* data = static_cast<const uint8_t*>(bytes);
    uint64_t hash = seed ^ (static_cast<uint64_t>(length) * kMurmur64Multiplier);
    const size_t blockCount = length / 8;
    for (size_t i = 0; i < blockCount; ++i, data += 8)
    {
        uint64_t key;
        memcpy(&key, data, sizeof(key));
        key *= kMurmur64Multiplier;
        key ^= key >> kMurmur64Shift;
        key *= kMurmur64Multiplier;
        hash ^= key;
        hash *= kMurmur64Multiplier;
    }
    const size_t tail = length & 7;
    // Unlike the 32-bit hash, a length that is a multiple of 8 gets no tail step at all.
    if (tail != 0)
    {
        hash ^= LoadTailBytes(data, tail);
        hash *= kMurmur64Multiplier;
    }
    hash ^= hash >> kMurmur64Shift;
    hash *= kMurmur64Multiplier;
    hash ^= hash >> kMurmur64Shift;
    return hash;
}
