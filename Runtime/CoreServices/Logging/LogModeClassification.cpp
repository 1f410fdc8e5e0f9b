/*
 * Maps a flag word to a severity by testing masks in a fixed order.
 */
#include "Runtime/CoreServices/Logging/LogModeClassification.h"

LogType LogTypeOfMode(LogMode mode)
{
    // Mode 0x20104 also has bit 0x100 of the error mask, so this test has to come first.
    if (mode & 0x20000)
        return kLogTypeException;
    if (mode & 0x102951)
        return kLogTypeError;
    if (mode & 0x200002)
        return kLogTypeAssert;
    if (mode & 0x1280)
        return kLogTypeWarning;
    return kLogTypeLog;
}

LogType ConsolePrinterTypeOfMode(LogMode mode)
{
    if (mode & 0x404)
        return kLogTypeLog;
    if (mode & 0x280)
        return kLogTypeWarning;
    if (mode & 0x200002)
        return kLogTypeAssert;
    return kLogTypeError;
}
