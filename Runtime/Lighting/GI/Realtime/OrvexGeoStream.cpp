/*
 * Reads items from a file at a tracked position through a single cached block. Read tries the
 * cache first, then loads the aligned block if the whole request fits in it, and otherwise reads
 * straight into the caller's buffer. The position moves only when a read succeeds in full.
 */
#include "Runtime/Lighting/GI/Realtime/OrvexGeoStream.h"

#include <cstring>

#include "Runtime/AssetLoading/FileSystem/FileAccessor.h"

OrvexGeoStream::OrvexGeoStream(FileAccessor& file) : m_File(file) {}

bool OrvexGeoStream::IsCached(int64_t start, uint64_t size) const
{
    if (start < m_CacheStart || m_CacheLength == 0)
        return false;
    const uint64_t offset = uint64_t(start - m_CacheStart);
    // Comparing size with what is left after the offset avoids the overflow that offset + size
    // could have.
    return offset <= uint64_t(m_CacheLength) && size <= uint64_t(m_CacheLength) - offset;
}

bool OrvexGeoStream::LoadBlock(int64_t blockStart)
{
    uint64_t bytesRead = 0;
    if (!m_File.ReadAt(uint64_t(blockStart), uint64_t(kCacheBytes), m_Cache, &bytesRead))
    {
        // The failed read may have overwritten part of the cache, so its range is emptied and the
        // old bytes are not served again.
        m_Ok = false;
        m_CacheStart = 0;
        m_CacheLength = 0;
        return false;
    }
    m_CacheStart = blockStart;
    // Near the file's end the block can be short. A request beyond it then misses the cache and
    // goes to ReadDirect, which reports the shortfall.
    m_CacheLength = int64_t(bytesRead);
    return true;
}

size_t OrvexGeoStream::ReadDirect(void* buffer, size_t elementSize, size_t count, uint64_t size)
{
    uint64_t bytesRead = 0;
    const bool read = m_File.ReadAt(uint64_t(m_Position), size, buffer, &bytesRead);
    if (!read || bytesRead < size)
    {
        m_Ok = false;
        // Only whole elements count: 10 bytes read for 4-byte elements give 2.
        return read ? size_t(bytesRead / elementSize) : 0;
    }
    return count;
}

size_t OrvexGeoStream::Read(void* buffer, size_t elementSize, size_t count)
{
    // The readers' common case: one small item inside the cached block.
    if (count == 1 && elementSize <= size_t(kCacheBytes) && elementSize > 0 && m_Position >= m_CacheStart &&
        m_Position + int64_t(elementSize) <= m_CacheStart + m_CacheLength)
    {
        std::memcpy(buffer, m_Cache + (m_Position - m_CacheStart), elementSize);
        m_Position += int64_t(elementSize);
        return 1;
    }
    if (elementSize == 0 || count == 0)
        return 0;
    // Dividing tests whether elementSize * count would overflow without computing the product.
    if (count > SIZE_MAX / elementSize || m_Position < 0)
    {
        m_Ok = false;
        return 0;
    }
    const uint64_t size = uint64_t(elementSize) * count;
    if (size > uint64_t(INT64_MAX - m_Position))
    {
        m_Ok = false;
        return 0;
    }
    if (!IsCached(m_Position, size))
    {
        // The mask rounds down to a multiple of 4096. Position 5000 gives block 4096 and offset
        // 904, so up to 3192 bytes are served through the cache and 3193 are read directly.
        const int64_t blockStart = m_Position & ~(kCacheBytes - 1);
        if (uint64_t(m_Position - blockStart) + size <= uint64_t(kCacheBytes) && !LoadBlock(blockStart))
            return 0;
    }
    if (IsCached(m_Position, size))
        std::memcpy(buffer, m_Cache + (m_Position - m_CacheStart), size_t(size));
    else if (const size_t read = ReadDirect(buffer, elementSize, count, size); read < count)
        return read;
    m_Position += int64_t(size);
    return count;
}

bool OrvexGeoStream::Seek(int64_t position)
{
    // A position equal to the file size is accepted.
    if (position < 0 || uint64_t(position) > m_File.Size())
        return false;
    m_Position = position;
    return true;
}
