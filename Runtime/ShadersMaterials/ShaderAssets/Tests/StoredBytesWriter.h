#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

// Stored object forms byte by byte, in either byte order, as files hold them.
class StoredBytesWriter
{
public:
    explicit StoredBytesWriter(bool bigEndian = false) : m_BigEndian(bigEndian) {}
    StoredBytesWriter& U32(uint32_t value)
    {
        for (int i = 0; i < 4; ++i)
            m_Bytes.push_back(static_cast<uint8_t>(value >> (8 * (m_BigEndian ? 3 - i : i))));
        return *this;
    }
    StoredBytesWriter& F(float value)
    {
        uint32_t bits = 0;
        std::memcpy(&bits, &value, sizeof(bits));
        return U32(bits);
    }
    // Length, bytes, padding to 4.
    StoredBytesWriter& Bytes(const std::vector<uint8_t>& bytes)
    {
        U32(static_cast<uint32_t>(bytes.size()));
        m_Bytes.insert(m_Bytes.end(), bytes.begin(), bytes.end());
        return Align();
    }
    StoredBytesWriter& Text(const std::string& text) { return Bytes(std::vector<uint8_t>(text.begin(), text.end())); }
    // File ID, then the 8-byte path ID (0 here, so its byte order does not show).
    StoredBytesWriter& Reference(int32_t instanceID) { return U32(static_cast<uint32_t>(instanceID)).U32(0).U32(0); }
    StoredBytesWriter& Flag(bool value)
    {
        m_Bytes.push_back(value ? 1 : 0);
        return Align();
    }
    const std::vector<uint8_t>& Result() const { return m_Bytes; }

private:
    StoredBytesWriter& Align()
    {
        while (m_Bytes.size() % 4 != 0)
            m_Bytes.push_back(0);
        return *this;
    }

    bool m_BigEndian;
    std::vector<uint8_t> m_Bytes;
};
