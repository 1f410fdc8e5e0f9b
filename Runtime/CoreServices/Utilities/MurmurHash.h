#pragma once

#include <cstddef>
#include <cstdint>

// MurmurHash2A (incremental-safe variant): multiplier 0x5bd1e995, shift 24.
uint32_t MurmurHash2A(const void* bytes, size_t length, uint32_t seed);
// MurmurHash64A: multiplier 0xc6a4a7935bd1e995, shift 47. Little-endian reads.
uint64_t MurmurHash64A(const void* bytes, size_t length, uint64_t seed);
