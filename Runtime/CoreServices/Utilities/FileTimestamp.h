#pragma once

#include <cstdint>

// A 48-bit seconds value as the file-system layer stores it.
struct FileTimestamp
{
    uint16_t highBits;  // bits 32 to 47 of the seconds
    uint16_t zero;
    uint32_t lowBits;   // bits 0 to 31
};

FileTimestamp FileTimestampFromTime(int64_t seconds);
FileTimestamp FileTimestampNow();
void ClearFileTimestamp(FileTimestamp& timestamp);
