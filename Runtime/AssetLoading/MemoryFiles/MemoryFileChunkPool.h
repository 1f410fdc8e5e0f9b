#pragma once

#include <cstddef>
#include <cstdint>

#include "Runtime/CoreServices/Memory/MemoryLabel.h"

// 64 KiB pieces of File-label memory passed between memory-file stores. A stream converter
// buffers its input in ring blocks of this size and writes its output into multi-block files
// built from these chunks, so the input it has consumed becomes the output it writes instead
// of lying idle while new pages are mapped for the output. Only a few spare chunks are kept;
// the rest goes back to the memory manager. Thread-safe.
namespace MemoryFileChunkPool
{
constexpr uint64_t kChunkSize = 65536;
constexpr size_t kMostSpareChunks = 32;

// A chunk of kChunkSize bytes (contents undefined) under the label. Only File-label chunks
// are pooled; other labels are allocated and freed directly.
uint8_t* Take(MemoryLabel label);
// Gives back a chunk that Take answered for the same label; null is ignored.
void Give(uint8_t* chunk, MemoryLabel label);
size_t GetSpareCount();
// Frees every spare chunk.
void FreeSpares();
}
