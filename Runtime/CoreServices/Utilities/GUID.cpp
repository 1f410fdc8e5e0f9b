/*
 * Makes identifiers from the kernel's random bytes, and compares nothing itself: it only creates,
 * prints as hex and clears them.
 */
#include "Runtime/CoreServices/Utilities/GUID.h"

#include <cstring>
#include <sys/random.h>

#include "Runtime/CoreServices/Logging/LogAssert.h"

namespace
{
const char kGUIDHexDigits[] = "0123456789abcdef";

bool FillRandomBytes(uint8_t* bytes, size_t count)
{
    size_t filled = 0;
    while (filled < count)
    {
        // getrandom may deliver fewer bytes than asked, so the loop continues after those already
        // filled.
        ssize_t got = getrandom(bytes + filled, count - filled, 0);
        if (got <= 0)
            return false;
        filled += static_cast<size_t>(got);
    }
    return true;
}
}

GUID NewGUID()
{
    uint8_t bytes[16] = {};
    if (!FillRandomBytes(bytes, sizeof(bytes)))
        ErrorString("Could not read random bytes for a new GUID");
    // Only the high four bits are replaced: 0xAB becomes 0x4B.
    bytes[6] = static_cast<uint8_t>((bytes[6] & 0x0F) | 0x40);  // version 4
    bytes[8] = static_cast<uint8_t>((bytes[8] & 0x3F) | 0x80);  // RFC 4122 variant
    GUID guid;
    memcpy(guid.data, bytes, sizeof(bytes));
    return guid;
}

std::string GUIDToHexString(const GUID& guid)
{
    std::string text(32, '0');
    // The shift falls from 28 to 0, so the word 0x1234ABCD is written as 1234abcd.
    for (int word = 0; word < 4; ++word)
        for (int digit = 0; digit < 8; ++digit)
            text[word * 8 + digit] = kGUIDHexDigits[(guid.data[word] >> (28 - 4 * digit)) & 0xF];
    return text;
}

void ClearGUID(GUID& guid)
{
    memset(guid.data, 0, sizeof(guid.data));
}
