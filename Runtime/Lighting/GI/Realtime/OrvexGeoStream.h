#pragma once

#include <cstddef>
#include <cstdint>

#include "Platform/Enlighten/GeoStream.h"

class FileAccessor;

// The kit's stream over an open file. The kit's readers take many small items, so reads are
// served from one 4096-byte block cache aligned to 4096-byte file offsets; a read that crosses a
// block end goes straight to the file. A failed read clears the ok state, but later reads go on
// trying: the kit's readers check the state themselves.
class OrvexGeoStream : public Geo::IGeoStream
{
public:
    static constexpr int64_t kCacheBytes = 4096;

    explicit OrvexGeoStream(FileAccessor& file);

    size_t Read(void* buffer, size_t elementSize, size_t count) override;
    int64_t Tell() override { return m_Position; }
    // The readers check sizes by seeking ahead, so a position past the file's end is refused.
    bool Seek(int64_t position) override;
    bool IsOk() const override { return m_Ok; }

private:
    bool IsCached(int64_t start, uint64_t size) const;
    bool LoadBlock(int64_t blockStart);
    size_t ReadDirect(void* buffer, size_t elementSize, size_t count, uint64_t size);

    FileAccessor& m_File;
    bool m_Ok = true;
    int64_t m_Position = 0;
    int64_t m_CacheStart = 0;
    int64_t m_CacheLength = 0;
    uint8_t m_Cache[kCacheBytes];
};
