#pragma once

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "Platform/FMOD/FMODTypes.h"

namespace FMOD
{
class System;

// Where mixed blocks go: the no-sound output mixes on a thread of its own in real time and
// drops them; a playback device of the audio library asks for them from its callback.
class OutputDevice
{
public:
    virtual ~OutputDevice() = default;
    // Stops asking for blocks; afterwards only a caller's pump mixes.
    virtual void Stop() = 0;
};

OutputDevice* StartNoSoundOutput(System* system);
// Null when the device cannot be opened.
OutputDevice* StartPlaybackDevice(System* system, const std::string& deviceName);

struct PlaybackDriver
{
    std::string name;
    FMOD_GUID guid;
};
// The playback devices of the audio library; empty when it has no working back end. GUIDs
// are derived from the names, so they stay the same from run to run.
std::vector<PlaybackDriver> ListPlaybackDrivers();
FMOD_GUID GuidFromName(const std::string& name);
}  // namespace FMOD
