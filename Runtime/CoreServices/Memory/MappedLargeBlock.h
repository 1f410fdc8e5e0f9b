#pragma once

#include <cstddef>
#include <cstdint>

// Blocks of kThreshold bytes and more in pages of their own, outside the C library's heap.
//
// The C library serves such a block from its heap on the main thread but maps and unmaps it
// on every other thread, at whatever address the system picks: every use then faults in and
// zeroes fresh pages, a huge-page advice given after the first touch comes too late, and growth
// copies the whole block. Here the block starts on a 2 MB boundary with its pages advised as
// huge before anything touches them, and it grows by moving its pages (mremap), not its bytes.
//
// Layout: the mapping starts one system page before the block. The block's 8-byte size header
// (AlignedBlockHeader.h, skip 16) is at its usual place; the 8 bytes where a skipped block
// keeps filler hold the mapping's length. Every block whose requested size reaches kThreshold
// is such a block and no other is, so the size header alone tells the two kinds apart.
namespace MappedLargeBlock
{
constexpr size_t kThreshold = size_t(32) << 20;
constexpr size_t kDataAlignment = size_t(2) << 20;

// Whether a block of this size is served by a mapping here (false where mappings are not
// available: every block then comes from the C library).
bool Serves(size_t size);

// A fresh mapping for `size` bytes at an address aligned to max(alignment, kDataAlignment),
// with its size header written; null when the system has no memory for it.
void* Map(size_t size, size_t alignment);
// The block's bytes beyond the system page of its header: what it can grow to in place.
size_t CapacityOf(const void* pointer);
// The mapping's whole length, header page included.
size_t MappingBytesOf(const void* pointer);
// Writes the size header of a block whose mapping stays as it is (growth within its capacity).
void SetSize(void* pointer, size_t size);
// Lengthens or shortens the mapping where it lies; false when the pages after it are taken.
bool ResizeInPlace(void* pointer, size_t size);
// Moves the block's pages (its mapping of `mappingBytes`) into the place of `destination`, a
// fresh mapping made by Map for the larger size, whose size header it keeps; copies the bytes
// when the system cannot move them. Either way the old mapping is gone afterwards. False, with
// the block untouched, only when the destination could be neither moved into nor remade.
bool MovePages(void* pointer, size_t size, size_t mappingBytes, void* destination);
// Gives the mapping back.
void Unmap(void* pointer, size_t mappingBytes);

// Kept for reuse: the block's pages may be given back to the system under memory pressure
// (they read as zero then), and stay in place otherwise, so reuse faults nothing in. Under the
// address sanitizer the bytes are poisoned while kept.
void Retain(void* pointer);
// A kept block handed out again as a block of `size` (at most its capacity).
void Reuse(void* pointer, size_t size);
}
