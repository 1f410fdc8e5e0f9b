#pragma once

#include <cstddef>

class CacheReaderBase;

// Copies any byte range out of a block source, block by block; a size of 0 copies nothing.
// What the source's blocks do not hold reads as zero, and the answer is then false.
bool ReadCacherRange(CacheReaderBase& source, void* destination, size_t position, size_t size);
