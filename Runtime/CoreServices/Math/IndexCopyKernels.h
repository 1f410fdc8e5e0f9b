#pragma once

#include <cstdint>

// 16-bit index streams copied into a shared index buffer (dynamic batching). The kernels trust
// their callers: no checks, no allocation.

// The smallest and largest index of a stream; an empty stream gives {0xFFFF, 0}.
struct IndexValueRange
{
    uint16_t lowest;
    uint16_t highest;
};

// The lowest and highest of `count` indices.
IndexValueRange FindIndexValueRange(const uint16_t* indices, uint32_t count);

// Writes each of `count` indices plus `offset` (modulo 2^16) to `out`, which must not overlap
// `indices` (some indices may be written twice). Returns the lowest and highest index read, so
// a caller that checks them needs no second pass.
IndexValueRange CopyIndicesWithOffset(const uint16_t* indices, uint32_t count, uint16_t offset, uint16_t* out);
