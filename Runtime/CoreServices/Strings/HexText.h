#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Reads 2 * byteCount hex digits, high digit first. Digits are not validated; anything that is
// not a hex digit counts as 0.
void HexStringToBytes(const char* text, size_t byteCount, uint8_t* out);
// Writes 2 * byteCount lower-case digits, high nibble first (no terminating 0).
void BytesToHex(const uint8_t* bytes, size_t byteCount, char* out);
std::string BytesToHexString(const void* bytes, size_t byteCount);
// 32 lower-case digits of a 16-byte hash, byte by byte in memory order.
std::string Hash128ToHexString(const uint8_t hash[16]);
