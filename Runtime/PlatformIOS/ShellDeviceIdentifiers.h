#pragma once

// The device's advertising and vendor identities, as the shell answers them. Text answers stay
// valid for the rest of the process, also after the advertising identifier changes.

// The advertising identifier as a UUID text, or null without an advertising framework.
const char* ShellGetAdvertisingIdentifier();
bool ShellIsAdvertisingTrackingEnabled();
// The per-vendor identifier as a UUID text (kept from the first answer), or null; the device
// identifier is its own copy of the same text.
const char* ShellGetVendorIdentifier();
const char* ShellGetDeviceIdentifier();

void ForgetShellDeviceIdentifiers();
