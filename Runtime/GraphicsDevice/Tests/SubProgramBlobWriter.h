/*
 * Builds sub-program entries and the blobs that hold them as raw bytes for reader tests. The
 * writer's methods append to one buffer and return the writer, so calls chain in the order of the
 * layout, and a test can also push raw bytes to make damaged or unpadded input. MakeSubProgramBlob
 * then puts a directory in front of finished entries.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Runtime/GraphicsDevice/SubProgramData.h"

// Builds compiled sub-program entries and blobs byte by byte from their published layout.
class SubProgramEntryWriter
{
public:
    SubProgramEntryWriter& U32(uint32_t value)
    {
        // Lowest byte first, whatever the host's byte order: 0x01020304 is written as 04 03 02 01.
        for (int i = 0; i < 4; ++i)
            m_Bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
        return *this;
    }
    SubProgramEntryWriter& String(const std::string& text)
    {
        U32(static_cast<uint32_t>(text.size()));
        m_Bytes.insert(m_Bytes.end(), text.begin(), text.end());
        // Padding aligns the whole buffer, not the text, and the stored length leaves it out: in
        // an aligned buffer "ABCDE" takes 4 + 5 + 3 bytes.
        while (m_Bytes.size() % 4 != 0)
            m_Bytes.push_back(0);
        return *this;
    }
    SubProgramEntryWriter& Header(uint32_t type, uint32_t version = kSubProgramDataVersion)
    {
        return U32(version).U32(type).U32(0).U32(0).U32(0);
    }
    // A parameter record: name, type, rows, columns, is-matrix, reserved, index.
    SubProgramEntryWriter& Parameter(const std::string& name, uint32_t type, uint32_t rows, uint32_t columns,
                                     bool matrix, uint32_t index)
    {
        return String(name).U32(type).U32(rows).U32(columns).U32(matrix ? 1 : 0).U32(0).U32(index);
    }
    std::vector<uint8_t>& Bytes() { return m_Bytes; }

private:
    std::vector<uint8_t> m_Bytes;
};

// A blob: entry count, {offset, length} per entry, then the entries at 4-byte boundaries.
inline std::vector<uint8_t> MakeSubProgramBlob(const std::vector<std::vector<uint8_t>>& entries)
{
    SubProgramEntryWriter blob;
    blob.U32(static_cast<uint32_t>(entries.size()));
    // Entries start right after the directory, at byte 20 for two entries.
    uint32_t offset = 4 + 8 * static_cast<uint32_t>(entries.size());
    for (const std::vector<uint8_t>& entry : entries)
    {
        blob.U32(offset).U32(static_cast<uint32_t>(entry.size()));
        // The directory keeps the exact size while the offset moves on by the padded one, so 13
        // bytes advance it by 16. This must match the padding written below.
        offset += (static_cast<uint32_t>(entry.size()) + 3) & ~3u;
    }
    std::vector<uint8_t> bytes = blob.Bytes();
    for (const std::vector<uint8_t>& entry : entries)
    {
        bytes.insert(bytes.end(), entry.begin(), entry.end());
        while (bytes.size() % 4 != 0)
            bytes.push_back(0);
    }
    return bytes;
}
