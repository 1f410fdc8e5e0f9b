/*
 * Declares the object through which a game drives its sound: settings calls change its fields,
 * create and play calls hand out sounds, groups, units and channels, and MixBlock renders the
 * result block by block. The state is public because channels, groups and the test entries work on
 * it directly, so outside code must take m_Lock itself before touching it. Sounds, channels,
 * groups and units are tracked in lists of raw pointers. Results come back as codes, and objects
 * come back through pointer parameters.
 */
#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "Platform/FMOD/FMODTypes.h"

namespace FMOD
{
// Names alone are enough here, since this header uses these types only through pointers. A source
// file that calls into one or deletes it needs the full definition, as FMODTesting.cpp has for
// OutputDevice; deleting an incomplete type would not run its destructor properly.
class Sound;
class Channel;
class ChannelGroup;
class DSP;
class OutputDevice;

// The sound system: settings, the group tree, the channels and the mixer. Every call takes
// the system lock; the mixer takes it for each block, so a call never sees half a block.
class System
{
public:
    System();
    ~System();

    FMOD_RESULT release();
    FMOD_RESULT init(int maxchannels, FMOD_INITFLAGS flags, void* extradriverdata);
    FMOD_RESULT close();
    FMOD_RESULT update();

    FMOD_RESULT setOutput(FMOD_OUTPUTTYPE output);
    FMOD_RESULT getOutput(FMOD_OUTPUTTYPE* output);
    FMOD_RESULT getNumDrivers(int* numdrivers);
    FMOD_RESULT getDriverInfo(int id, char* name, int namelen, FMOD_GUID* guid);
    FMOD_RESULT getDriver(int* driver);
    FMOD_RESULT setDriver(int driver);
    FMOD_RESULT getDriverCaps(int id, FMOD_CAPS* caps, int* controlpaneloutputrate, FMOD_SPEAKERMODE* controlpanelspeakermode);
    FMOD_RESULT setSpeakerMode(FMOD_SPEAKERMODE speakermode);
    FMOD_RESULT getSpeakerMode(FMOD_SPEAKERMODE* speakermode);
    FMOD_RESULT setDSPBufferSize(unsigned int bufferlength, int numbuffers);
    FMOD_RESULT getDSPBufferSize(unsigned int* bufferlength, int* numbuffers);
    FMOD_RESULT setSoftwareFormat(int samplerate, FMOD_SOUND_FORMAT format, int numoutputchannels, int maxinputchannels,
                                  FMOD_DSP_RESAMPLER resamplemethod);
    FMOD_RESULT getSoftwareFormat(int* samplerate, FMOD_SOUND_FORMAT* format, int* numoutputchannels,
                                  int* maxinputchannels, FMOD_DSP_RESAMPLER* resamplemethod, int* bits);
    FMOD_RESULT setSoftwareChannels(int numsoftwarechannels);
    FMOD_RESULT getSoftwareChannels(int* numsoftwarechannels);
    FMOD_RESULT setStreamBufferSize(unsigned int filebuffersize, FMOD_TIMEUNIT filebuffersizetype);
    FMOD_RESULT setFileSystem(FMOD_FILE_OPENCALLBACK useropen, FMOD_FILE_CLOSECALLBACK userclose,
                              FMOD_FILE_READCALLBACK userread, FMOD_FILE_SEEKCALLBACK userseek,
                              FMOD_FILE_ASYNCREADCALLBACK userasyncread, FMOD_FILE_ASYNCCANCELCALLBACK userasynccancel,
                              int blockalign);
    FMOD_RESULT setCallback(FMOD_SYSTEM_CALLBACK callback);
    FMOD_RESULT set3DRolloffCallback(FMOD_3D_ROLLOFFCALLBACK callback);
    FMOD_RESULT set3DSettings(float dopplerscale, float distancefactor, float rolloffscale);
    FMOD_RESULT get3DSettings(float* dopplerscale, float* distancefactor, float* rolloffscale);
    FMOD_RESULT set3DListenerAttributes(int listener, const FMOD_VECTOR* pos, const FMOD_VECTOR* vel,
                                        const FMOD_VECTOR* forward, const FMOD_VECTOR* up);
    FMOD_RESULT get3DListenerAttributes(int listener, FMOD_VECTOR* pos, FMOD_VECTOR* vel, FMOD_VECTOR* forward, FMOD_VECTOR* up);
    FMOD_RESULT getMasterChannelGroup(ChannelGroup** channelgroup);
    FMOD_RESULT createChannelGroup(const char* name, ChannelGroup** channelgroup);
    FMOD_RESULT createSound(const char* name, FMOD_MODE mode, FMOD_CREATESOUNDEXINFO* exinfo, Sound** sound);
    FMOD_RESULT createStream(const char* name, FMOD_MODE mode, FMOD_CREATESOUNDEXINFO* exinfo, Sound** sound);
    FMOD_RESULT createDSP(const FMOD_DSP_DESCRIPTION* description, DSP** dsp);
    FMOD_RESULT createDSPByType(FMOD_DSP_TYPE type, DSP** dsp);
    FMOD_RESULT playSound(FMOD_CHANNELINDEX channelid, Sound* sound, bool paused, Channel** channel);
    // The unit's output as a channel's signal; the unit leaves any group chain first.
    FMOD_RESULT playDSP(FMOD_CHANNELINDEX channelid, DSP* dsp, bool paused, Channel** channel);
    // The count is returned as two 32-bit words: a clock of 4294967301 splits into hi 1 and lo 5.
    // To join them, widen hi to 64 bits before shifting it by 32.
    FMOD_RESULT getDSPClock(unsigned int* hi, unsigned int* lo);
    FMOD_RESULT getChannelsPlaying(int* channels);
    FMOD_RESULT setUserData(void* userdata);
    FMOD_RESULT getUserData(void** userdata);

    // Mixer side: one block of the master output into `out` (block length x output channels).
    void MixBlock(float* out);

    // All four start null, so a fresh system has no file callbacks until some are set.
    struct FileCallbacks
    {
        FMOD_FILE_OPENCALLBACK open = nullptr;
        FMOD_FILE_CLOSECALLBACK close = nullptr;
        FMOD_FILE_READCALLBACK read = nullptr;
        FMOD_FILE_SEEKCALLBACK seek = nullptr;
    };

    // Recursive, so a thread that already holds it can enter another call. Test_MixBlocks relies
    // on this: it holds the lock around MixBlock, which takes it again. The mutex also makes the
    // class non-copyable, so two systems can't end up sharing the raw pointers below through a
    // copy.
    std::recursive_mutex m_Lock;
    bool m_Initialized = false;
    FMOD_OUTPUTTYPE m_Output = FMOD_OUTPUTTYPE_AUTODETECT;
    int m_Driver = 0;
    FMOD_SPEAKERMODE m_SpeakerMode = FMOD_SPEAKERMODE_STEREO;
    int m_SampleRate = 44100;
    FMOD_SOUND_FORMAT m_Format = FMOD_SOUND_FORMAT_PCM16;
    FMOD_DSP_RESAMPLER m_Resampler = FMOD_DSP_RESAMPLER_LINEAR;
    // Counted in frames, not floats: a block of 1024 frames holds 1024 x 2 = 2048 floats and lasts
    // about 23 ms at 44100 Hz.
    unsigned int m_BlockLength = 1024;
    // At the defaults, 4 blocks of 1024 frames come to 4096 frames, about 93 ms.
    int m_BlockCount = 4;
    int m_MaxChannels = 0;
    int m_SoftwareChannels = 64;
    unsigned int m_StreamBufferSize = 16384;
    FileCallbacks m_Files;
    FMOD_SYSTEM_CALLBACK m_Callback = nullptr;
    FMOD_3D_ROLLOFFCALLBACK m_Rolloff = nullptr;
    float m_DopplerScale = 1.0f;
    float m_DistanceFactor = 1.0f;
    float m_RolloffScale = 1.0f;
    FMOD_VECTOR m_ListenerPosition = {0, 0, 0};
    FMOD_VECTOR m_ListenerVelocity = {0, 0, 0};
    // The default listener stands at the origin facing +z with +y up.
    FMOD_VECTOR m_ListenerForward = {0, 0, 1};
    FMOD_VECTOR m_ListenerUp = {0, 1, 0};
    void* m_UserData = nullptr;
    // Atomic, so a read made without the system lock still sees one whole 64-bit value rather than
    // halves of two.
    std::atomic<uint64_t> m_Clock{0};

    ChannelGroup* m_Master = nullptr;
    DSP* m_OutputUnit = nullptr;
    // These lists hold plain pointers: erasing an entry frees nothing, and an object deleted while
    // still listed leaves a dangling entry for the next walk.
    std::vector<ChannelGroup*> m_Groups;
    std::vector<Channel*> m_Channels;     // playing or waiting for their end callback
    // Since ended channels stay allocated until close, a Channel pointer kept by the game after
    // its sound ends still points at an object until then.
    std::vector<Channel*> m_Retired;      // ended, kept until close
    std::vector<Sound*> m_Sounds;
    std::vector<DSP*> m_Units;
    // Can be null while the system is in use, as after Test_StopOutput, so test it before use.
    OutputDevice* m_Device = nullptr;
    // A flag, not a count: several signals raised before it is cleared merge into one.
    bool m_DeviceListChanged = false;

    // Capture of the master output for tests.
    bool m_Capturing = false;
    // Interleaved stereo, so one second at 44100 Hz takes 88200 floats, or 352800 bytes.
    std::vector<float> m_Capture;

    // Used by the channels and groups.
    bool OwnsChannel(const Channel* channel);
    void EndChannel(Channel* channel);
    void RetireChannel(Channel* channel);
    void ForgetSound(Sound* sound);
    void ForgetGroup(ChannelGroup* group);
    void ForgetUnit(DSP* dsp);
    void StopChannelsPlayingUnit(DSP* dsp);
    // Stereo whatever m_SpeakerMode holds. Block sizes follow from it, and Test_WriteCaptureWAV
    // has its own fixed 2, so both must change together.
    int OutputChannels() const { return 2; }

private:
    FMOD_RESULT CreateUserSound(FMOD_MODE mode, FMOD_CREATESOUNDEXINFO* exinfo, Sound** sound);
    // Mixes the group into its own block and returns it.
    const float* MixGroup(ChannelGroup* group, const std::vector<bool>& audible);
    std::vector<bool> ChooseAudibleChannels();
    // An ended channel keeps its place in m_Channels until its callback is delivered, and is later
    // held in m_Retired.
    void DeliverEndCallbacks();
    void Teardown();
    // The master group and the output unit of a system not yet initialised.
    FMOD_RESULT MakeMixRoot(int maxchannels);
};

FMOD_RESULT System_Create(System** system);
FMOD_RESULT Memory_Initialize(void* poolmem, int poollen, FMOD_MEMORY_ALLOCCALLBACK useralloc,
                              FMOD_MEMORY_REALLOCCALLBACK userrealloc, FMOD_MEMORY_FREECALLBACK userfree,
                              FMOD_MEMORY_TYPE memtypeflags);
FMOD_RESULT Debug_SetLevel(FMOD_DEBUGLEVEL level);
}  // namespace FMOD
