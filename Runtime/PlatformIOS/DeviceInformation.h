#pragma once

#include <cstdint>
#include <string>

// Device facts the engine core asks of the platform layer.

// The number of processors, asked of the system until it answers and then kept.
int GetProcessorCount();
// The same answer, for sizing the job system.
int GetProcessorCountForJobs();
// The application's documents folder, or null when the system names none.
const char* GetDocumentsFolder();

// The hardware model identifier ("iPhone8,1"); empty when the device does not answer.
std::string GetDeviceModelString();
std::string GetSystemName();
std::string GetSystemVersion();
// "<system name> <system version>".
std::string GetOperatingSystemString();
// The name of the processor architecture this program runs on, or "UNKNOWN".
std::string GetProcessorTypeString();
// Not known on this platform: 0.
int GetProcessorFrequency();
// Physical memory in megabytes: asked of the system until it gives a non-zero answer, then kept.
int GetPhysicalMemoryMB();
void ForgetPhysicalMemory();
// The engine's language number of the user's preferred language (42 unknown).
int GetSystemLanguage();
