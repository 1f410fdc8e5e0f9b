#pragma once

#include <cstddef>
#include <cstdint>

struct SubProgramRecord;

// The compiled sub-programs of a shader asset: the decompressed blob is a directory (entry
// count, then {offset, length} per entry) followed by the entries; an entry is one versioned
// record of a compiled variant. Every count, length and offset comes from a file and is
// checked against the bytes that hold it before it is used.
constexpr uint32_t kSubProgramDataVersion = 201509030u;

// Entry `index` of a decompressed blob; false when the index is not below the entry count or
// the directory places the entry outside the blob or off a 4-byte boundary.
bool GetSubProgramBlobEntry(const uint8_t* blob, size_t blobSize, uint32_t index, const uint8_t*& data,
                            size_t& length);

// The GPU program type of an entry; 0 for an entry shorter than 8 bytes or of another version.
int32_t GetSubProgramDataType(const uint8_t* data, size_t length);

// A new record filled from the entry (delete it when done), or null for a short or damaged entry.
SubProgramRecord* ReadSubProgramData(const uint8_t* data, size_t length);
