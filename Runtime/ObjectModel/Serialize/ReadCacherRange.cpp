/*
 * Turns a byte range into a series of block locks, copying the overlap of each block and zeroing
 * whatever a block lacks. One short block makes the result false, but the remaining blocks are
 * still copied.
 */
#include "Runtime/ObjectModel/Serialize/ReadCacherRange.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "Runtime/ObjectModel/Serialize/CacheReaderBase.h"

bool ReadCacherRange(CacheReaderBase& source, void* destination, size_t position, size_t size)
{
    size_t blockSize = source.GetBlockSize();
    if (size == 0)
        return true;
    if (blockSize == 0)
        return false;
    bool complete = true;
    uint8_t* bytes = static_cast<uint8_t*>(destination);
    size_t first = position / blockSize;
    // The last block is inclusive, and size 0 has already returned because size - 1 would wrap.
    // Position 250 with size 10 and 256-byte blocks covers blocks 0 and 1, giving 6 and 4 bytes.
    size_t last = (position + size - 1) / blockSize;
    for (size_t block = first; block <= last; ++block)
    {
        uint8_t* begin = nullptr;
        uint8_t* end = nullptr;
        source.LockBlock(static_cast<int32_t>(block), &begin, &end);
        size_t blockStart = block * blockSize;
        size_t blockLength = (begin != nullptr && end > begin) ? static_cast<size_t>(end - begin) : 0;
        size_t from = std::max(position, blockStart);
        size_t to = std::min(position + size, blockStart + blockSize);
        // What a short block does not hold reads as zero.
        size_t available = std::min(to, blockStart + blockLength);
        if (from < available)
            std::memcpy(bytes + (from - position), begin + (from - blockStart), available - from);
        // A block may end before the range starts, so zeroing begins at the later of the two
        // points.
        if (std::max(from, available) < to)
        {
            std::memset(bytes + (std::max(from, available) - position), 0, to - std::max(from, available));
            complete = false;
        }
        source.UnlockBlock(static_cast<int32_t>(block));
    }
    return complete;
}
