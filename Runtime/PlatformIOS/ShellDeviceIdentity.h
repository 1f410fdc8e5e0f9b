#pragma once

// What the shell tells about the device. Answers are kept from the first call that yields
// one; a call that yields nothing is asked again next time.

// The hardware processor count; 0 when the system does not answer.
int ShellGetProcessorCount();
// The user's most preferred language code ("en-GB"), or null when there is none.
const char* ShellGetPreferredLanguage();

void ForgetShellDeviceIdentity();
