#pragma once

#include <string>

// The engine's small persistent settings (quality level, survey marks, managed PlayerPrefs
// strings), kept in the platform's standard user defaults. An engine key becomes its defaults
// key by replacing every "@" with "_", so keys differing only there name one preference.
// Main thread only.
namespace PlayerPreferences
{
std::string DefaultsKey(const std::string& key);

// Always reports success; text that is not UTF-8 is stored as the empty string.
bool SetString(const std::string& key, const std::string& value);
// The stored string, or the default when the key is absent or holds no string.
std::string GetString(const std::string& key, const std::string& defaultValue);
// A stored integer number (of any integer width) as a signed 32-bit value; a real number, a
// string or nothing gives the default.
int GetInt(const std::string& key, int defaultValue);
// Flags stored as the strings "yes" and "no"; any other value reads as the default.
bool GetBool(const std::string& key, bool defaultValue);
void SetBool(const std::string& key, bool value);
// Writes pending changes to disk.
void Sync();
}  // namespace PlayerPreferences
