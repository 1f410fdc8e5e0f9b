#pragma once

#include <cstddef>
#include <cstdint>

namespace Geo
{
// Where the kit's loaders read from.
class IGeoStream
{
public:
    virtual ~IGeoStream() = default;
    // Reads up to `count` elements of `elementSize` bytes; the number of whole elements read.
    // A short read puts the stream in the failed state.
    virtual size_t Read(void* buffer, size_t elementSize, size_t count) = 0;
    virtual int64_t Tell() = 0;
    // To an absolute position; false (position unchanged) before the start or past the end.
    virtual bool Seek(int64_t position) = 0;
    // True while no read has failed.
    virtual bool IsOk() const = 0;
};

// Whether `count` more bytes lie between the stream's position and its end (found by seeking
// there and back, which leaves the position as it was).
inline bool HasBytesLeft(IGeoStream& stream, uint64_t count)
{
    const int64_t start = stream.Tell();
    if (start < 0 || count > uint64_t(INT64_MAX - start))
        return false;
    if (!stream.Seek(start + int64_t(count)))
        return false;
    stream.Seek(start);
    return true;
}
}  // namespace Geo
