#pragma once

#include <cstddef>
#include <cstdint>

// The platform's MD5 digest function: the 16-byte digest of the bytes.
void HostComputeMD5(const void* data, size_t length, uint8_t digest[16]);
