/*
 * Splits a seconds count into the stored upper 16 and lower 32 bits.
 */
#include "Runtime/CoreServices/Utilities/FileTimestamp.h"

#include <ctime>

FileTimestamp FileTimestampFromTime(int64_t seconds)
{
    const uint64_t value = static_cast<uint64_t>(seconds);
    FileTimestamp timestamp;
    // Bits 48 and up are dropped; 0x123456789 gives 0x1 here and 0x23456789 in lowBits.
    timestamp.highBits = static_cast<uint16_t>(value >> 32);
    timestamp.zero = 0;
    timestamp.lowBits = static_cast<uint32_t>(value);
    return timestamp;
}

FileTimestamp FileTimestampNow()
{
    return FileTimestampFromTime(static_cast<int64_t>(time(nullptr)));
}

void ClearFileTimestamp(FileTimestamp& timestamp)
{
    timestamp = FileTimestamp{0, 0, 0};
}
