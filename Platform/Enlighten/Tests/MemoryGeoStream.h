#pragma once

#include <algorithm>
#include <cstring>
#include <vector>

#include "Platform/Enlighten/GeoStream.h"

// A stream over bytes held in memory, for tests and fuzzing: reads stop at the end and mark the
// stream failed, seeks past the end fail.
class MemoryGeoStream : public Geo::IGeoStream
{
public:
    explicit MemoryGeoStream(std::vector<uint8_t> bytes) : m_Bytes(std::move(bytes)) {}
    MemoryGeoStream(const uint8_t* data, size_t size) : m_Bytes(data, data + size) {}

    size_t Read(void* buffer, size_t elementSize, size_t count) override
    {
        if (elementSize == 0)
            return 0;
        const size_t left = m_Bytes.size() - m_Position;
        const size_t whole = std::min(count, left / elementSize);
        if (whole > 0)
            std::memcpy(buffer, m_Bytes.data() + m_Position, whole * elementSize);
        m_Position += whole * elementSize;
        if (whole < count)
            m_Failed = true;
        return whole;
    }
    int64_t Tell() override { return int64_t(m_Position); }
    bool Seek(int64_t position) override
    {
        if (position < 0 || uint64_t(position) > m_Bytes.size())
            return false;
        m_Position = size_t(position);
        return true;
    }
    bool IsOk() const override { return !m_Failed; }

private:
    std::vector<uint8_t> m_Bytes;
    size_t m_Position = 0;
    bool m_Failed = false;
};
