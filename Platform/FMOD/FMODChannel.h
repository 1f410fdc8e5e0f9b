#pragma once

#include <memory>
#include <vector>

#include "Platform/FMOD/EncodedAudio.h"
#include "Platform/FMOD/FMODTypes.h"
#include "Platform/FMOD/KitMemory.h"

namespace FMOD
{
class System;
class Sound;
class ChannelGroup;
class DSP;

// One playback of a sound, or of a unit whose output is the channel's signal (playDSP). An ended channel stays allocated (until its system closes, or until
// thousands more have ended) and answers FMOD_ERR_INVALID_HANDLE to every call, so a handle
// kept past the end is harmless.
class Channel
{
public:
    Channel(System* system, Sound* sound, ChannelGroup* group);
    // A unit played as the channel's sound: it is run on silence each block, at the mixer rate.
    Channel(System* system, DSP* unit, ChannelGroup* group);
    ~Channel();

    FMOD_RESULT stop();
    FMOD_RESULT isPlaying(bool* playing);
    FMOD_RESULT isVirtual(bool* isvirtual);
    FMOD_RESULT setPaused(bool paused);
    FMOD_RESULT getPaused(bool* paused);
    FMOD_RESULT setVolume(float volume);
    FMOD_RESULT getVolume(float* volume);
    FMOD_RESULT setFrequency(float frequency);
    FMOD_RESULT getFrequency(float* frequency);
    FMOD_RESULT setPan(float pan);
    FMOD_RESULT getPan(float* pan);
    FMOD_RESULT setMute(bool mute);
    FMOD_RESULT getMute(bool* mute);
    FMOD_RESULT setPriority(int priority);
    FMOD_RESULT getPriority(int* priority);
    FMOD_RESULT setDelay(FMOD_DELAYTYPE delaytype, unsigned int delayhi, unsigned int delaylo);
    FMOD_RESULT getDelay(FMOD_DELAYTYPE delaytype, unsigned int* delayhi, unsigned int* delaylo);
    FMOD_RESULT setPosition(unsigned int position, FMOD_TIMEUNIT unit);
    FMOD_RESULT getPosition(unsigned int* position, FMOD_TIMEUNIT unit);
    FMOD_RESULT setMode(FMOD_MODE mode);
    FMOD_RESULT getMode(FMOD_MODE* mode);
    FMOD_RESULT setChannelGroup(ChannelGroup* group);
    FMOD_RESULT getChannelGroup(ChannelGroup** group);
    FMOD_RESULT setCallback(FMOD_CHANNEL_CALLBACK callback);
    FMOD_RESULT setUserData(void* userdata);
    FMOD_RESULT getUserData(void** userdata);
    FMOD_RESULT getCurrentSound(Sound** sound);
    FMOD_RESULT set3DAttributes(const FMOD_VECTOR* pos, const FMOD_VECTOR* vel);
    FMOD_RESULT get3DAttributes(FMOD_VECTOR* pos, FMOD_VECTOR* vel);
    FMOD_RESULT set3DMinMaxDistance(float mindistance, float maxdistance);
    FMOD_RESULT get3DMinMaxDistance(float* mindistance, float* maxdistance);
    FMOD_RESULT set3DPanLevel(float level);
    FMOD_RESULT get3DPanLevel(float* level);
    FMOD_RESULT set3DSpread(float angle);
    FMOD_RESULT get3DSpread(float* angle);
    FMOD_RESULT set3DDopplerLevel(float level);
    FMOD_RESULT get3DDopplerLevel(float* level);
    FMOD_RESULT set3DConeOrientation(const FMOD_VECTOR* orientation);
    FMOD_RESULT set3DConeSettings(float insideconeangle, float outsideconeangle, float outsidevolume);
    FMOD_RESULT setReverbProperties(const FMOD_REVERB_CHANNELPROPERTIES* prop);
    FMOD_RESULT getReverbProperties(FMOD_REVERB_CHANNELPROPERTIES* prop);
    FMOD_RESULT getSystemObject(System** system);

    // Mixer side, system lock held.
    // Renders one block into `out` (length x outputChannels) when audible, advancing the
    // position; a virtual channel advances silently.
    void Mix(float* out, unsigned int length, int outputChannels, uint64_t blockStartTick, bool audible);
    // Main thread: asks the rolloff callback for the distance volume.
    void RefreshDistanceVolume();
    bool IsRunning() const;
    bool Is3D() const;

    System* m_System;
    Sound* m_Sound;
    DSP* m_Unit = nullptr;            // the played unit; then m_Sound is null
    FMOD_MODE m_UnitMode = FMOD_LOOP_NORMAL | FMOD_2D | FMOD_SOFTWARE;
    ChannelGroup* m_Group;
    bool m_Alive = true;
    bool m_EndPending = false;
    bool m_Paused = false;
    bool m_Mute = false;
    float m_Volume = 1.0f;
    float m_Frequency = 44100.0f;
    float m_Pan = 0.0f;
    int m_Priority = 128;
    FMOD_MODE m_LoopMode = FMOD_LOOP_OFF;
    bool m_DelaySet[FMOD_DELAYTYPE_COUNT] = {};
    uint64_t m_Delay[FMOD_DELAYTYPE_COUNT] = {};
    double m_Position = 0.0;
    bool m_Buffered = false;
    FMOD_VECTOR m_Position3D = {0, 0, 0};
    FMOD_VECTOR m_Velocity3D = {0, 0, 0};
    FMOD_VECTOR m_ConeOrientation = {0, 0, 1};
    float m_ConeInside = 360.0f;
    float m_ConeOutside = 360.0f;
    float m_ConeOutsideVolume = 1.0f;
    float m_MinDistance = 1.0f;
    float m_MaxDistance = 10000.0f;
    float m_PanLevel = 1.0f;
    float m_Spread = 0.0f;
    float m_DopplerLevel = 1.0f;
    float m_DistanceVolume = 1.0f;
    FMOD_REVERB_CHANNELPROPERTIES m_Reverb = {0, 0, 0, nullptr};
    FMOD_CHANNEL_CALLBACK m_Callback = nullptr;
    void* m_UserData = nullptr;

private:
    // Every operation's first steps: the call is logged (the log may fail it), the system's lock
    // is taken, and a channel that ended or is not its system's answers FMOD_ERR_INVALID_HANDLE;
    // then `body` answers.
    template <class Body, class... Arguments>
    FMOD_RESULT Guarded(const char* operation, Body&& body, const Arguments&... arguments);
    // A setter: a value that is not `valid` answers FMOD_ERR_INVALID_PARAM, else `store` runs.
    template <class Store, class... Arguments>
    FMOD_RESULT GuardedSet(const char* operation, bool valid, Store&& store, const Arguments&... arguments);

    // The frames [first, last) of a block the channel plays, and what happens at `last`.
    struct Span
    {
        enum Stop
        {
            kNone,
            kEnd,
            kPause,
        };
        unsigned int first = 0;
        unsigned int last = 0;
        Stop stop = kNone;
    };
    struct Gains
    {
        float left = 0.0f;
        float right = 0.0f;
        double step = 1.0;  // source frames per output frame
    };

    Span PlayedSpan(uint64_t blockStartTick, unsigned int length);
    void MixUnit(float* out, unsigned int length, int outputChannels, uint64_t blockStartTick, bool audible);
    std::vector<float> m_UnitInput;
    std::vector<float> m_UnitOutput;
    void ApplySpanStop(Span::Stop stop);
    Gains CurrentGains() const;
    // Each returns false when the channel ended on the way.
    bool AdvanceSilently(double frames, int64_t endFrame, int64_t loopStart, bool looping);
    bool MixResident(float* out, unsigned int count, int outputChannels, const Gains& gains, int64_t endFrame, int64_t loopStart,
                     bool looping);
    bool MixDecoded(float* out, unsigned int count, int outputChannels, const Gains& gains, int64_t endFrame, int64_t loopStart,
                    bool looping);
    bool FrameAt(int64_t frame, float* out);
    bool UserStreamFrameAt(int64_t frame, float* out);
    void GrowStream();
    void End();

    // Decoder of a compressed sample or a stream, and its window of decoded frames.
    std::unique_ptr<EncodedAudio> m_Decoder;
    KitFloatBuffer m_Window{FMOD_MEMORY_STREAM_DECODE};
    int64_t m_WindowStart = 0;
    int64_t m_WindowFrames = 0;
    int64_t m_UserLastFrame = 0;
};
}  // namespace FMOD
