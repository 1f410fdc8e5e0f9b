#pragma once

#include <cstdint>

#include "Runtime/CoreServices/Threads/Mutex.h"
#include "Runtime/Mono/ScriptingWrappers.h"

namespace FMOD
{
class System;
}

// The pinned managed float arrays that script filters and script PCM readers lend their
// scripts, so that a block of the usual size allocates nothing. Made on the main thread; the
// mixer and stream threads only use the arrays under their mutexes.
class AudioScriptBufferManager
{
public:
    static constexpr int32_t kPCMReadArrayLength = 4096;

    AudioScriptBufferManager() = default;
    AudioScriptBufferManager(const AudioScriptBufferManager&) = delete;
    AudioScriptBufferManager& operator=(const AudioScriptBufferManager&) = delete;

    // False when scripting has not started or the arrays cannot be made.
    bool Init(FMOD::System& system);

    // The pinned array when `count` is its length, else a new array of `count` floats that
    // starts with the pinned array's values (not kept).
    ScriptingArrayPtr GetDSPFilterArray(int32_t count);
    ScriptingArrayPtr GetPCMReadArray(int32_t count);
    int32_t GetDSPFilterArrayLength() const { return m_DSPFilterArrayLength; }

    Mutex& GetDSPFilterArrayMutex() { return m_DSPFilterArrayMutex; }
    Mutex& GetPCMReadArrayMutex() { return m_PCMReadArrayMutex; }

private:
    static ScriptingArrayPtr ArrayOfLength(ScriptingArrayPtr kept, int32_t keptLength, int32_t count);

    ScriptingArrayPtr m_PCMReadArray = nullptr;
    uint32_t m_PCMReadArrayGCHandle = 0;
    int32_t m_PCMReadArrayLength = 0;
    ScriptingArrayPtr m_DSPFilterArray = nullptr;
    uint32_t m_DSPFilterArrayGCHandle = 0;
    int32_t m_DSPFilterArrayLength = 0;
    Mutex m_DSPFilterArrayMutex;
    Mutex m_PCMReadArrayMutex;
};

// The float element class of the arrays; null before scripting starts.
ScriptingClassPtr GetAudioFloatClass();
