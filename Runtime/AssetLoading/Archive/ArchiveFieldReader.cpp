/*
 * Decodes fields from a file or from memory through one cursor. The integer and string readers go
 * through ReadBytes, which checks the bytes left, fetches them and only then moves the position.
 */
#include "Runtime/AssetLoading/Archive/ArchiveFieldReader.h"

#include <cstring>

#include "Runtime/AssetLoading/FileSystem/FileAccessor.h"

ArchiveFieldReader::ArchiveFieldReader(FileAccessor& file, uint64_t position, uint64_t end)
    : m_File(&file), m_Position(position), m_End(end)
{
}

ArchiveFieldReader::ArchiveFieldReader(const uint8_t* bytes, uint64_t size) : m_Memory(bytes), m_End(size)
{
}

bool ArchiveFieldReader::ReadBytes(void* destination, uint64_t size)
{
    if (size > Remaining())
        return false;
    if (size == 0)
        return true;
    if (m_Memory != nullptr)
        memcpy(destination, m_Memory + m_Position, size_t(size));
    else
    {
        uint64_t bytesRead = 0;
        // A short read counts as a failure, so the position stays put.
        if (!m_File->ReadAt(m_Position, size, destination, &bytesRead) || bytesRead != size)
            return false;
    }
    m_Position += size;
    return true;
}

bool ArchiveFieldReader::ReadU16(uint16_t& value)
{
    uint8_t bytes[2];
    if (!ReadBytes(bytes, 2))
        return false;
    value = uint16_t(bytes[0] << 8 | bytes[1]);
    return true;
}

bool ArchiveFieldReader::ReadU32(uint32_t& value)
{
    uint8_t bytes[4];
    if (!ReadBytes(bytes, 4))
        return false;
    // Each byte is widened first, as shifting a promoted int by 24 could reach its sign bit.
    value = uint32_t(bytes[0]) << 24 | uint32_t(bytes[1]) << 16 | uint32_t(bytes[2]) << 8 | uint32_t(bytes[3]);
    return true;
}

bool ArchiveFieldReader::ReadU64(uint64_t& value)
{
    uint32_t high = 0;
    uint32_t low = 0;
    // With 6 bytes left, the high half succeeds and the low half fails, so the start must be
    // restored.
    uint64_t start = m_Position;
    if (!ReadU32(high) || !ReadU32(low))
    {
        m_Position = start;
        return false;
    }
    value = uint64_t(high) << 32 | low;
    return true;
}

bool ArchiveFieldReader::ReadString(std::string& text, uint64_t maxLength)
{
    uint64_t start = m_Position;
    text.clear();
    for (;;)
    {
        char c;
        // With maxLength 4, four characters and their zero byte pass; a fifth character makes the
        // next round fail.
        if (text.size() > maxLength || !ReadBytes(&c, 1))
        {
            m_Position = start;
            return false;
        }
        if (c == '\0')
            return true;
        text.push_back(c);
    }
}

bool ArchiveFieldReader::Skip(uint64_t size)
{
    if (size > Remaining())
        return false;
    m_Position += size;
    return true;
}
