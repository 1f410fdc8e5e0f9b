#pragma once

#include <cstddef>

class CacheReaderBase;

// Copies any byte range out of a block source, block by block; a size of 0 copies nothing.
void ReadCacherRange(CacheReaderBase& source, void* destination, size_t position, size_t size);
