#pragma once

#include <cstddef>

// Two-level segregated fit allocation inside one caller-provided memory range, in the
// published 64-bit configuration: 8-byte granule, 32 second-level lists per first-level
// class, 25 first-level classes (blocks up to 4 GB), 8 bytes of header per block.
// Not locked: the owning allocator guards each pool.
struct TlsfControl;

namespace TlsfPool
{
using Handle = TlsfControl*;

// Control structure plus sentinel blocks: the smallest pool is this plus one minimum block.
size_t ControlAndSentinelBytes();
size_t MinimumPoolBytes();

// Builds a pool over [memory, memory + bytes); null (with a console message) when too small.
Handle Create(void* memory, size_t bytes);
void* AllocateAligned(Handle pool, size_t alignment, size_t size);
// Size 0 frees and gives null; null allocates; resizes in place when the pointer already has
// the alignment and the block can shrink or grow into a free neighbour, else moves the data.
void* ReallocateAligned(Handle pool, void* pointer, size_t alignment, size_t size);
void Free(Handle pool, void* pointer);
size_t BlockSize(const void* pointer);
// Consistency of the free lists and bitmaps; answers the number of problems found.
int Check(Handle pool);
// Prints every block of the pool on the console.
void WalkAndPrint(Handle pool);
}
