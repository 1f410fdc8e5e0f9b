#pragma once

#include <string>

// The device this host pretends to be: its system name and version and its hardware model
// identifier (the "hw.machine" value). Tests and the player may set each; the defaults are a
// current phone.
std::string HostGetSystemName();
std::string HostGetSystemVersion();
std::string HostGetHardwareModel();

void HostSetSystemVersion(const std::string& version);
void HostSetHardwareModel(const std::string& model);
void HostResetEmulatedDevice();

// The platform's numeric string comparison: runs of digits compare by value, everything else
// byte by byte. Negative, zero or positive as a is below, equal to or above b ("9.3" < "10.0").
int HostCompareNumeric(const std::string& a, const std::string& b);
