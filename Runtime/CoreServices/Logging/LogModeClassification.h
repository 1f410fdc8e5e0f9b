#pragma once

#include "Runtime/CoreServices/Logging/LogAssert.h"

// The severity listeners see for a mode; first match wins, so exception beats error.
LogType LogTypeOfMode(LogMode mode);

// The console printer a mode prints through. Its rules differ from LogTypeOfMode on purpose:
// 0x1000 is a warning for listeners but prints as an error, 0x804 the other way round.
LogType ConsolePrinterTypeOfMode(LogMode mode);
