#pragma once

#include <cstddef>

// The system-control query, for the values the engine asks of it. Only reading is supported.
constexpr int CTL_HW = 6;
constexpr int HW_NCPU = 3;
constexpr int HW_MEMSIZE = 24;  // physical memory in bytes, a 64-bit value

// Reads the value named by name[0..nameLength) into oldValue (its size in *oldLength).
// 0 on success; -1 with errno set otherwise (ENOTDIR for an unknown name, ENOMEM for a
// buffer too small, EPERM for a write).
int sysctl(const int* name, unsigned int nameLength, void* oldValue, size_t* oldLength, const void* newValue,
           size_t newLength);

// Injection for tests: a fixed processor count (0 returns to the host's own count), or a
// failing query.
void HostSetProcessorCount(int count);
void HostSetProcessorCountQueryFails(bool fails);
void HostSetPhysicalMemoryQueryFails(bool fails);
