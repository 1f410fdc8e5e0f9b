#pragma once

#include <cstdint>
#include <string>

// 16 bytes read as four uint32 words in memory order.
struct GUID
{
    uint32_t data[4];

    bool operator==(const GUID& other) const
    {
        return data[0] == other.data[0] && data[1] == other.data[1] && data[2] == other.data[2] &&
               data[3] == other.data[3];
    }
    bool operator!=(const GUID& other) const { return !(*this == other); }
};

// A new random (version 4) UUID.
GUID NewGUID();
// 32 lower-case digits: each word, in memory order, as 8 digits most significant first; so each
// group of 4 bytes appears in reversed byte order.
std::string GUIDToHexString(const GUID& guid);
void ClearGUID(GUID& guid);
