#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "Platform/FMOD/EncodedAudio.h"
#include "Platform/FMOD/FMODTypes.h"
#include "Platform/FMOD/KitMemory.h"
#include "Platform/FMOD/SoundOpening.h"

namespace FMOD
{
class System;
class Channel;

// A sound: decoded PCM (a sample), encoded bytes decoded per channel (a compressed sample or
// a stream), or a container whose subsounds are sounds of their own.
class Sound
{
public:
    Sound(System* system, FMOD_MODE mode);
    ~Sound();

    FMOD_RESULT release();
    FMOD_RESULT getOpenState(FMOD_OPENSTATE* state, unsigned int* percentbuffered, bool* starving, bool* diskbusy);
    FMOD_RESULT getNumSubSounds(int* count);
    FMOD_RESULT getSubSound(int index, Sound** subsound);
    FMOD_RESULT setUserData(void* userdata);
    FMOD_RESULT getUserData(void** userdata);
    FMOD_RESULT setLoopPoints(unsigned int loopstart, FMOD_TIMEUNIT startunit, unsigned int loopend, FMOD_TIMEUNIT endunit);
    FMOD_RESULT getLoopPoints(unsigned int* loopstart, FMOD_TIMEUNIT startunit, unsigned int* loopend, FMOD_TIMEUNIT endunit);
    FMOD_RESULT getLength(unsigned int* length, FMOD_TIMEUNIT unit);
    FMOD_RESULT getDefaults(float* frequency, float* volume, float* pan, int* priority);
    FMOD_RESULT setDefaults(float frequency, float volume, float pan, int priority);
    FMOD_RESULT getFormat(FMOD_SOUND_TYPE* type, FMOD_SOUND_FORMAT* format, int* channels, int* bits);
    FMOD_RESULT getMode(FMOD_MODE* mode);
    FMOD_RESULT setMode(FMOD_MODE mode);
    FMOD_RESULT getSystemObject(System** system);

    bool IsReady() const { return m_OpenState.load() == FMOD_OPENSTATE_READY; }
    bool IsDecodedPerChannel() const { return (m_Mode & (FMOD_CREATESTREAM | FMOD_CREATECOMPRESSEDSAMPLE)) != 0; }
    bool IsStream() const { return (m_Mode & FMOD_CREATESTREAM) != 0; }

    System* m_System;
    FMOD_MODE m_Mode;
    FMOD_SOUND_TYPE m_Type = FMOD_SOUND_TYPE_UNKNOWN;
    std::atomic<int> m_OpenState{FMOD_OPENSTATE_LOADING};
    void* m_UserData = nullptr;
    AudioFormat m_Format;
    float m_DefaultFrequency = 44100.0f;
    float m_DefaultVolume = 1.0f;
    float m_DefaultPan = 0.0f;
    int m_DefaultPriority = 128;
    uint32_t m_LoopStart = 0;
    uint32_t m_LoopEnd = 0;
    KitFloatBuffer m_PCM{FMOD_MEMORY_SAMPLEDATA};
    // The opened file's bytes: a container's, or the encoded bytes of a sound decoded per
    // channel. A subsound reads its parent's.
    KitByteBuffer m_FileBytes{FMOD_MEMORY_SAMPLEDATA};
    const uint8_t* m_EncodedBytes = nullptr;
    size_t m_EncodedSize = 0;
    bool m_EncodedIsRaw = false;
    int m_RawFormat = FMOD_SOUND_FORMAT_PCM16;
    // A user sound (FMOD_OPENUSER): its PCM comes from the creator's callbacks, read whole at
    // creation for a sample, a window at a time on the mixing thread for a stream.
    bool m_IsUser = false;
    // A stream opened before its whole file arrived, and where it reads the rest from.
    bool m_Growing = false;
    SoundSource m_GrowSource;
    FMOD_SOUND_PCMREADCALLBACK m_UserRead = nullptr;
    FMOD_SOUND_PCMSETPOSCALLBACK m_UserSetPosition = nullptr;
    std::vector<Sound*> m_SubSounds;
    Sound* m_Parent = nullptr;
    Channel* m_StreamChannel = nullptr;
    std::thread m_Loader;
};
}  // namespace FMOD
