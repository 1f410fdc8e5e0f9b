#pragma once

#include <cstdint>
#include <string>

class FileAccessor;

// Reads big-endian archive fields from a file or a memory range, never past a known end.
// A read that would pass the end fails and leaves the position unchanged.
class ArchiveFieldReader
{
public:
    // Fields of a file from position on; the end is the file's real size.
    ArchiveFieldReader(FileAccessor& file, uint64_t position, uint64_t end);
    // Fields of a memory range.
    ArchiveFieldReader(const uint8_t* bytes, uint64_t size);

    bool ReadBytes(void* destination, uint64_t size);
    bool ReadU16(uint16_t& value);
    bool ReadU32(uint32_t& value);
    bool ReadU64(uint64_t& value);
    // Bytes up to the zero byte, which is consumed; fails when no zero byte comes before the end
    // or within maxLength bytes.
    bool ReadString(std::string& text, uint64_t maxLength = 4096);
    bool Skip(uint64_t size);

    uint64_t Position() const { return m_Position; }
    void SetPosition(uint64_t position) { m_Position = position; }
    uint64_t End() const { return m_End; }
    uint64_t Remaining() const { return m_Position < m_End ? m_End - m_Position : 0; }

private:
    FileAccessor* m_File = nullptr;
    const uint8_t* m_Memory = nullptr;
    uint64_t m_Position = 0;
    uint64_t m_End = 0;
};
