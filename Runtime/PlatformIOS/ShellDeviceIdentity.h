#pragma once

// What the shell tells about the device. Answers are kept from the first call that yields
// one; a call that yields nothing is asked again next time.

// The hardware processor count; 0 when the system does not answer.
int ShellGetProcessorCount();
// The user's most preferred language code ("en-GB"), or null when there is none.
const char* ShellGetPreferredLanguage();

// The hardware model identifier ("iPhone8,1").
const char* ShellGetDeviceModel();
// The device's system name and version ("9.3"), or null when the device does not answer.
const char* ShellGetSystemName();
const char* ShellGetSystemVersion();
// The generation code of the hardware model; an unrecognised model (0) is examined again
// on the next call.
int ShellGetDeviceGeneration();
// Tablets whose screens take a stylus.
bool ShellHasStylusSupport();
// The screen's dots per inch, from the generation code; kept from the first answer, 0 too.
float ShellGetScreenDPI();

void ForgetShellDeviceIdentity();
