/*
 * Splits a 64-bit second count in two, dropping bits 48 and above: 0x100000005 gives highSeconds 1
 * and lowSeconds 5.
 */
#include "Runtime/AssetLoading/FileSystem/FileSystemTypes.h"

DateTime DateTime::FromPosixSeconds(int64_t seconds)
{
    DateTime time;
    time.highSeconds = uint16_t(uint64_t(seconds) >> 32);
    time.lowSeconds = uint32_t(uint64_t(seconds));
    return time;
}
