#pragma once

#include <string>
#include <vector>

#include "Platform/FMOD/FMODTypes.h"
#include "Platform/FMOD/KitCallLog.h"

namespace FMOD
{
class System;

// Entries for tests: the mixer pumped on the caller instead of its output, a capture of the
// master output, and the device-list change an output would report.
void Test_StopOutput(System* system);
void Test_MixBlocks(System* system, int blocks);
void Test_BeginCapture(System* system);
// The interleaved stereo frames captured since Test_BeginCapture; capturing stops.
std::vector<float> Test_TakeCapture(System* system);
// Writes the capture as a WAV file of 32-bit float samples, or of 16-bit ones (clipped to their
// range); false when it cannot be written.
bool Test_WriteCaptureWAV(const std::vector<float>& capture, int sampleRate, const std::string& path,
                          int bitsPerSample = 32);
void Test_SignalDeviceListChanged(System* system);
}  // namespace FMOD
