#pragma once

// An output buffer with guard bytes on both sides, for showing that a kernel writes exactly the
// bytes it should.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

class MathGuardedBuffer
{
public:
    static constexpr size_t kGuardBytes = 64;
    static constexpr uint8_t kGuardValue = 0xCD;

    explicit MathGuardedBuffer(size_t payloadBytes)
        : m_Bytes(payloadBytes + 2 * kGuardBytes, kGuardValue), m_PayloadBytes(payloadBytes) {}

    uint8_t* data() { return m_Bytes.data() + kGuardBytes; }
    const uint8_t* data() const { return m_Bytes.data() + kGuardBytes; }

    float FloatAt(size_t offset) const
    {
        float value;
        std::memcpy(&value, data() + offset, 4);
        return value;
    }

    // The guard bytes before the payload and after its first `writtenBytes` bytes are untouched.
    bool GuardsIntactAround(size_t writtenBytes) const
    {
        for (size_t i = 0; i < kGuardBytes; ++i)
            if (m_Bytes[i] != kGuardValue)
                return false;
        for (size_t i = kGuardBytes + writtenBytes; i < m_Bytes.size(); ++i)
            if (m_Bytes[i] != kGuardValue)
                return false;
        return true;
    }
    bool GuardsIntact() const { return GuardsIntactAround(m_PayloadBytes); }

private:
    std::vector<uint8_t> m_Bytes;
    size_t m_PayloadBytes;
};
