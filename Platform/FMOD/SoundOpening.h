#pragma once

#include <vector>

#include "Platform/FMOD/FMODTypes.h"

namespace FMOD
{
class Sound;
class System;

// What a sound is opened from: the name, the caller's creation info (copied) and the file
// callbacks in force.
struct SoundSource
{
    const char* name = nullptr;      // a path, or the bytes themselves with FMOD_OPENMEMORY
    FMOD_CREATESOUNDEXINFO info{};
    bool hasInfo = false;
    FMOD_FILE_OPENCALLBACK open = nullptr;
    FMOD_FILE_CLOSECALLBACK close = nullptr;
    FMOD_FILE_READCALLBACK read = nullptr;
    FMOD_FILE_SEEKCALLBACK seek = nullptr;
    // The creation info's inclusion list, copied: a loader thread may open the sound later.
    std::vector<int> includedSubsounds;
    bool hasInclusionList = false;
};

// Reads the source's byte range and decodes or keeps it as the sound's mode asks, subsounds of
// a bank included. Runs on the caller's thread or the loader thread; touches only the sound.
FMOD_RESULT OpenSound(Sound& sound, const SoundSource& source);
// A user sound from its creation info: format, length in bytes and the PCM callbacks. A sample
// reads its whole length through the read callback now.
FMOD_RESULT OpenUserSound(Sound& sound, const FMOD_CREATESOUNDEXINFO& info);
// A stream whose file came short at open reads what has arrived since; false when nothing did.
// The sound's bytes move: decoders over them must be opened again.
bool GrowStreamBytes(Sound& sound);
// Bytes per sample of a raw format the kit takes; 0 for others.
int RawSampleBytes(int format);
// Reads `frames` frames of a user sound through its read callback into `out` (floats); false when
// the callback fails.
bool ReadUserFrames(Sound& sound, float* out, int64_t frames);
}  // namespace FMOD
