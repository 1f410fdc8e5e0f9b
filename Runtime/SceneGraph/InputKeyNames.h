#pragma once

#include <cstdint>
#include <string>

// Key codes run from 0 (no key) to kKeyCodeCount - 1; each has a fixed name used by stored axis
// settings and by lookups by name.
constexpr int32_t kKeyCodeCount = 570;
constexpr int32_t kMouseButtonKeyCode = 323;   // mouse button n is code 323 + n
constexpr int32_t kMouseButtonCount = 7;

// The empty name for codes without one and for codes out of range.
const std::string& KeyCodeToName(int32_t code);
// Byte-for-byte (case-sensitive); the empty name and unknown names give 0.
int32_t KeyNameToCode(const std::string& name);

// The name-to-code map lives from the input manager's class start-up to its clean-up.
void BuildKeyNameMap();
void ReleaseKeyNameMap();
