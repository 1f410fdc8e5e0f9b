#pragma once

#include <cstddef>
#include <cstdint>

#include "Runtime/CoreServices/Utilities/dynamic_array.h"

// The largest size one LZ4 block of `storedSize` bytes can decode to; a stored size claim above
// it cannot be true and is not allocated.
uint64_t LargestLZ4DecodedSize(size_t storedSize);

// Decodes one stored LZ4 block into `blob`, which then holds exactly `decompressedSize` bytes.
// False, with `blob` emptied, when the claim is impossible or the block does not decode to
// exactly that many bytes.
bool DecompressSubProgramBlob(const uint8_t* stored, size_t storedSize, uint32_t decompressedSize,
                              dynamic_array<uint8_t>& blob);

// Record `index` of a decompressed blob; null and 0 (and false) unless the record lies wholly
// inside the blob.
bool FindSubProgramRecord(const dynamic_array<uint8_t>& blob, uint32_t index, const uint8_t*& data, size_t& length);
