/*
 * Implements the central mixer object: it starts and stops the audio output, creates sounds,
 * channels, groups and DSP units, and mixes them block by block. Play calls put channels into
 * m_Channels under the master group. The output pulls blocks through MixBlock, which picks the
 * audible channels and then walks the group tree with MixGroup. A finished channel is only flagged
 * until update retires it on the caller's thread. The recursive m_Lock guards the lists shared by
 * callers and the mixing thread. Output, speaker mode, block size and sample rate must be set
 * before init, and playing needs init first.
 */
#include "Platform/FMOD/FMODSystem.h"

#include <algorithm>
#include <cstring>

#include "Platform/FMOD/BuiltInUnits.h"
#include "Platform/FMOD/FMODChannel.h"
#include "Platform/FMOD/FMODChannelGroup.h"
#include "Platform/FMOD/FMODDSP.h"
#include "Platform/FMOD/FMODSound.h"
#include "Platform/FMOD/KitCallLog.h"
#include "Platform/FMOD/KitOutputs.h"
#include "Platform/FMOD/KitMemory.h"
#include "Platform/FMOD/OutputDevice.h"
#include "Platform/FMOD/SoundOpening.h"

namespace FMOD
{
namespace
{
constexpr int kMinSampleRate = 8000;
// Upper bound on ended channels kept in memory; RetireChannel cuts the list back to half of this
// when it is passed.
constexpr size_t kRetiredChannelsKept = 4096;
constexpr int kMaxSampleRate = 192000;

template <class T>
FMOD_RESULT Give(T* out, const T& value)
{
    return GiveRequired(out, value);
}

// Removes each occurrence of the item and keeps the order of the rest, which ChooseAudibleChannels
// relies on to favour older channels. An item that is not in the list leaves it unchanged.
template <class T>
void Erase(std::vector<T*>& list, T* item)
{
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
}
}  // namespace

// The new system cannot play anything until init succeeds. The caller owns it and gives it back
// through System::release.
FMOD_RESULT System_Create(System** system)
{
    FMOD_KIT_ENTER("System_Create");
    if (system == nullptr)
        return FMOD_ERR_INVALID_PARAM;
    *system = KitNew<System>(FMOD_MEMORY_NORMAL);
    return *system != nullptr ? FMOD_OK : FMOD_ERR_MEMORY;
}

FMOD_RESULT Memory_Initialize(void* poolmem, int poollen, FMOD_MEMORY_ALLOCCALLBACK useralloc,
                              FMOD_MEMORY_REALLOCCALLBACK userrealloc, FMOD_MEMORY_FREECALLBACK userfree, FMOD_MEMORY_TYPE)
{
    FMOD_KIT_ENTER("Memory_Initialize", poolmem, poollen);
    // Fixed memory pools are refused; only callbacks can redirect allocation.
    if (poolmem != nullptr || poollen != 0)
        return FMOD_ERR_UNSUPPORTED;
    // Allocate and free must come as a pair, or both be null, because memory from one allocator
    // cannot be handed to another's free. The realloc callback may be missing.
    if ((useralloc == nullptr) != (userfree == nullptr))
        return FMOD_ERR_INVALID_PARAM;
    SetKitMemoryCallbacks(useralloc, userrealloc, userfree);
    return FMOD_OK;
}

// Accepts any level and changes nothing beyond the call log entry.
FMOD_RESULT Debug_SetLevel(FMOD_DEBUGLEVEL level)
{
    FMOD_KIT_ENTER("Debug_SetLevel", static_cast<unsigned int>(level));
    return FMOD_OK;
}

System::System() = default;

System::~System() { Teardown(); }

// Shared by close and the destructor, so it has to cope with running twice: after the first pass
// the device is null and the lists are empty.
void System::Teardown()
{
    // The device must stop before m_Lock is taken. Its callback waits for that lock in MixBlock,
    // so stopping it with the lock held could leave each side waiting for the other.
    if (m_Device != nullptr)
    {
        m_Device->Stop();
        delete m_Device;
        m_Device = nullptr;
    }
    std::lock_guard<std::recursive_mutex> lock(m_Lock);
    // The loops here walk copies of the lists, since releasing an object can erase it from the
    // real list through RetireChannel or the Forget methods, which would invalidate the iterators.
    for (Channel* channel : std::vector<Channel*>(m_Channels))
        if (channel->m_Alive)
            channel->stop();
    // Channels go before sounds, because RetireChannel still reads and writes the channel's sound.
    // Stopped channels end up in m_Retired, so that list is freed after the stop loop.
    for (Channel* channel : m_Retired)
        KitDelete(channel, FMOD_MEMORY_NORMAL);
    m_Retired.clear();
    m_Channels.clear();
    for (Sound* sound : std::vector<Sound*>(m_Sounds))
        sound->release();
    for (ChannelGroup* group : std::vector<ChannelGroup*>(m_Groups))
        group->release();
    for (DSP* unit : std::vector<DSP*>(m_Units))
        unit->release();
    // The master is not in m_Groups, as MakeMixRoot never adds it there, so it is deleted by hand
    // after the groups that hang under it.
    if (m_Master != nullptr)
        KitDelete(m_Master, FMOD_MEMORY_NORMAL);
    m_Master = nullptr;
    KitDelete(m_OutputUnit, FMOD_MEMORY_DSP_BUFFER);
    m_OutputUnit = nullptr;
    m_Initialized = false;
}

// Deletes the object itself; the destructor runs Teardown. The pointer, and the channels, sounds,
// groups and units the system still listed, are unusable afterwards.
FMOD_RESULT System::release()
{
    FMOD_KIT_ENTER("System::release");
    KitDelete(this, FMOD_MEMORY_NORMAL);
    return FMOD_OK;
}

// Builds the mixing root under the lock, then starts the output without it. The root has to exist
// first, since the device may ask for a block as soon as it starts.
FMOD_RESULT System::init(int maxchannels, FMOD_INITFLAGS, void*)
{
    FMOD_KIT_ENTER("System::init", maxchannels);
    {
        std::lock_guard<std::recursive_mutex> lock(m_Lock);
        const FMOD_RESULT made = MakeMixRoot(maxchannels);
        if (made != FMOD_OK)
            return made;
    }
    // The output starts without the lock: the device's callback takes it while the audio library
    // holds the device's own lock, which opening and starting the device take too.
    if (m_Output == FMOD_OUTPUTTYPE_NOSOUND)
    {
        m_Device = StartNoSoundOutput(this);
        return FMOD_OK;
    }
    std::vector<PlaybackDriver> drivers = ListPlaybackDrivers();
    // The index can lie past the end of the list, because setDriver accepts any non-negative index
    // while no device is present. The size test then yields an empty name instead of an
    // out-of-range read.
    std::string name = m_Driver < static_cast<int>(drivers.size()) ? drivers[size_t(m_Driver)].name : std::string();
    m_Device = StartPlaybackDevice(this, name);
    if (m_Device == nullptr)
    {
        // Undoes MakeMixRoot, so that a later init, perhaps with another driver or output, is not
        // turned away with FMOD_ERR_INITIALIZED.
        std::lock_guard<std::recursive_mutex> lock(m_Lock);
        KitDelete(m_Master, FMOD_MEMORY_NORMAL);
        KitDelete(m_OutputUnit, FMOD_MEMORY_DSP_BUFFER);
        m_Master = nullptr;
        m_OutputUnit = nullptr;
        m_Initialized = false;
        return FMOD_ERR_OUTPUT_INIT;
    }
    return FMOD_OK;
}

// The caller holds m_Lock. m_Initialized is set last, once both the master group and the output
// unit exist, because MixBlock and the play methods take it as their sign to go on.
FMOD_RESULT System::MakeMixRoot(int maxchannels)
{
    if (m_Initialized)
        return FMOD_ERR_INITIALIZED;
    if (maxchannels < 1 || maxchannels > 4095)
        return FMOD_ERR_INVALID_PARAM;
    m_MaxChannels = maxchannels;
    m_Master = KitNew<ChannelGroup>(FMOD_MEMORY_NORMAL, this, "FMOD master group");
    m_OutputUnit = KitNew<DSP>(FMOD_MEMORY_DSP_BUFFER, this, DSP::Kind::kOutput, nullptr);
    if (m_Master == nullptr || m_OutputUnit == nullptr)
        return FMOD_ERR_MEMORY;
    // Each successful init starts the sample clock again from zero.
    m_Clock.store(0);
    m_Initialized = true;
    return FMOD_OK;
}

FMOD_RESULT System::close()
{
    FMOD_KIT_ENTER("System::close");
    Teardown();
    return FMOD_OK;
}

// Does the periodic work that belongs on the caller's thread: the device-change notice, distance
// volumes and end callbacks. The callbacks run with m_Lock held; as the mutex is recursive, they
// may call back into the system from the same thread, but mixing waits until they return.
FMOD_RESULT System::update()
{
    FMOD_KIT_ENTER("System::update");
    std::lock_guard<std::recursive_mutex> lock(m_Lock);
    // The flag is cleared only when there is a callback to tell, so a change noticed before
    // setCallback is reported by the first update after it.
    if (m_DeviceListChanged && m_Callback != nullptr)
    {
        m_DeviceListChanged = false;
        m_Callback(reinterpret_cast<FMOD_SYSTEM*>(this), FMOD_SYSTEM_CALLBACKTYPE_DEVICELISTCHANGED, nullptr, nullptr);
    }
    for (Channel* channel : m_Channels)
        if (channel->IsRunning())
            channel->RefreshDistanceVolume();
    DeliverEndCallbacks();
    return FMOD_OK;
}

// Retires the channels that EndChannel has flagged. It walks a copy because RetireChannel erases
// from m_Channels, and tests m_Alive again because a callback for one channel may have ended
// another.
void System::DeliverEndCallbacks()
{
    for (Channel* channel : std::vector<Channel*>(m_Channels))
        if (channel->m_Alive && channel->m_EndPending)
            RetireChannel(channel);
}

// Ends a channel for good: detaches it from its stream, reports the end, then moves it from
// m_Channels to m_Retired. The m_Alive test makes a second call on a retired channel do nothing.
void System::RetireChannel(Channel* channel)
{
    if (!channel->m_Alive)
        return;
    channel->m_EndPending = true;
    // Cleared only if the stream still points at this channel, so a newer channel playing the same
    // stream keeps its link.
    if (channel->m_Sound != nullptr && channel->m_Sound->m_StreamChannel == channel)
        channel->m_Sound->m_StreamChannel = nullptr;
    // The end callback comes while the channel is still alive and listed, so its handle is still
    // valid inside the callback.
    if (channel->m_Callback != nullptr)
        channel->m_Callback(reinterpret_cast<FMOD_CHANNEL*>(channel), FMOD_CHANNEL_CALLBACKTYPE_END, nullptr, nullptr);
    channel->m_Alive = false;
    Erase(m_Channels, channel);
    m_Retired.push_back(channel);
    // Ended channels keep answering FMOD_ERR_INVALID_HANDLE for a long while, but not for ever:
    // a player that plays sounds for hours must not grow without bound.
    if (m_Retired.size() > kRetiredChannelsKept)
    {
        // Trims in batches, oldest first, so that the costly erase at the front is rare. At 4097
        // entries, 4097 - 2048 = 2049 are freed and the newest 2048 stay; about as many more must
        // end before the next trim.
        size_t freed = m_Retired.size() - kRetiredChannelsKept / 2;
        for (size_t i = 0; i < freed; ++i)
            KitDelete(m_Retired[i], FMOD_MEMORY_NORMAL);
        m_Retired.erase(m_Retired.begin(), m_Retired.begin() + static_cast<long>(freed));
    }
}

// Compares addresses without reading the channel, so it can be asked about a pointer whose channel
// is already freed. Retired channels give false.
bool System::OwnsChannel(const Channel* channel)
{
    return std::find(m_Channels.begin(), m_Channels.end(), channel) != m_Channels.end();
}

// Only sets a flag, which costs nothing on the mixing thread. The end callback and the list
// changes wait for DeliverEndCallbacks in the next update.
void System::EndChannel(Channel* channel) { channel->m_EndPending = true; }

// These three only drop the pointer from its list and free nothing. They take no lock themselves,
// so the caller must hold m_Lock if mixing or another thread may be using the lists.
void System::ForgetSound(Sound* sound) { Erase(m_Sounds, sound); }
void System::ForgetGroup(ChannelGroup* group) { Erase(m_Groups, group); }
void System::ForgetUnit(DSP* dsp) { Erase(m_Units, dsp); }

// Ends the channels that use the unit as their source, so that no listed live channel goes on
// reading it. The copy is needed because stopping can change m_Channels.
void System::StopChannelsPlayingUnit(DSP* dsp)
{
    for (Channel* channel : std::vector<Channel*>(m_Channels))
        if (channel->m_Unit == dsp && channel->m_Alive)
            channel->stop();
}

FMOD_RESULT System::setOutput(FMOD_OUTPUTTYPE output)
{
    FMOD_KIT_ENTER("System::setOutput", output);
    std::lock_guard<std::recursive_mutex> lock(m_Lock);
    if (m_Initialized)
        return FMOD_ERR_INITIALIZED;
    m_Output = output;
    return FMOD_OK;
}

FMOD_RESULT System::getOutput(FMOD_OUTPUTTYPE* output)
{
    FMOD_KIT_ENTER("System::getOutput");
    return Give(output, m_Output);
}

FMOD_RESULT System::getNumDrivers(int* numdrivers)
{
    FMOD_KIT_ENTER("System::getNumDrivers");
    // The silent output counts as one driver, in step with the single entry getDriverInfo makes up
    // for it and the limit setDriver applies.
    return GiveRequired(numdrivers, m_Output == FMOD_OUTPUTTYPE_NOSOUND ? 1 : static_cast<int>(ListPlaybackDrivers().size()));
}

FMOD_RESULT System::getDriverInfo(int id, char* name, int namelen, FMOD_GUID* guid)
{
    FMOD_KIT_ENTER("System::getDriverInfo", id, namelen);
    std::vector<PlaybackDriver> drivers;
    if (m_Output == FMOD_OUTPUTTYPE_NOSOUND)
        drivers.push_back({"No sound", GuidFromName("No sound")});
    else
        drivers = ListPlaybackDrivers();
    if (id < 0 || id >= static_cast<int>(drivers.size()))
        return FMOD_ERR_INVALID_PARAM;
    if (name != nullptr && namelen > 0)
    {
        std::strncpy(name, drivers[size_t(id)].name.c_str(), size_t(namelen));
        // strncpy writes no terminator when the name fills the buffer, so the last byte is set by
        // hand. With namelen 4, "No sound" comes back as "No " and the terminator.
        name[namelen - 1] = '\0';
    }
    if (guid != nullptr)
        *guid = drivers[size_t(id)].guid;
    return FMOD_OK;
}

FMOD_RESULT System::getDriver(int* driver)
{
    FMOD_KIT_ENTER("System::getDriver");
    return Give(driver, m_Driver);
}

FMOD_RESULT System::setDriver(int driver)
{
    FMOD_KIT_ENTER("System::setDriver", driver);
    std::lock_guard<std::recursive_mutex> lock(m_Lock);
    int count = m_Output == FMOD_OUTPUTTYPE_NOSOUND ? 1 : static_cast<int>(ListPlaybackDrivers().size());
    // With two devices, 0 and 1 pass. With none, the upper limit is skipped and any non-negative
    // index is stored; init copes with an index that matches nothing.
    if (driver < 0 || (count > 0 && driver >= count))
        return FMOD_ERR_INVALID_PARAM;
    m_Driver = driver;
    return FMOD_OK;
}

// Reports the same fixed values for each id: no capability bits, 44100 Hz and stereo. The device
// is not queried.
FMOD_RESULT System::getDriverCaps(int id, FMOD_CAPS* caps, int* controlpaneloutputrate, FMOD_SPEAKERMODE* controlpanelspeakermode)
{
    FMOD_KIT_ENTER("System::getDriverCaps", id);
    if (caps != nullptr)
        *caps = 0;
    if (controlpaneloutputrate != nullptr)
        *controlpaneloutputrate = 44100;
    if (controlpanelspeakermode != nullptr)
        *controlpanelspeakermode = FMOD_SPEAKERMODE_STEREO;
    return FMOD_OK;
}

FMOD_RESULT System::setSpeakerMode(FMOD_SPEAKERMODE speakermode)
{
    FMOD_KIT_ENTER("System::setSpeakerMode", speakermode);
    std::lock_guard<std::recursive_mutex> lock(m_Lock);
    if (m_Initialized)
        return FMOD_ERR_INITIALIZED;
    if (speakermode < 0 || speakermode > FMOD_SPEAKERMODE_MAX_REQUESTABLE + 1)
        return FMOD_ERR_INVALID_PARAM;
    m_SpeakerMode = speakermode;
    return FMOD_OK;
}

FMOD_RESULT System::getSpeakerMode(FMOD_SPEAKERMODE* speakermode)
{
    FMOD_KIT_ENTER("System::getSpeakerMode");
    return Give(speakermode, m_SpeakerMode);
}

// Sets the frames per block and the number of blocks. Both are frozen by init, because MixBlock
// fills exactly m_BlockLength frames on each call and the output's buffer has to match.
FMOD_RESULT System::setDSPBufferSize(unsigned int bufferlength, int numbuffers)
{
    FMOD_KIT_ENTER("System::setDSPBufferSize", bufferlength, numbuffers);
    std::lock_guard<std::recursive_mutex> lock(m_Lock);
    if (m_Initialized)
        return FMOD_ERR_INITIALIZED;
    if (bufferlength < 16 || bufferlength > 8192 || numbuffers < 2 || numbuffers > 16)
        return FMOD_ERR_INVALID_PARAM;
    m_BlockLength = bufferlength;
    m_BlockCount = numbuffers;
    return FMOD_OK;
}

FMOD_RESULT System::getDSPBufferSize(unsigned int* bufferlength, int* numbuffers)
{
    FMOD_KIT_ENTER("System::getDSPBufferSize");
    if (bufferlength != nullptr)
        *bufferlength = m_BlockLength;
    if (numbuffers != nullptr)
        *numbuffers = m_BlockCount;
    return FMOD_OK;
}

// The output channel count passed in is ignored and maxinputchannels is only logged;
// getSoftwareFormat answers both from OutputChannels(). The rate may be 8000 to 192000, both ends
// included.
FMOD_RESULT System::setSoftwareFormat(int samplerate, FMOD_SOUND_FORMAT format, int, int maxinputchannels,
                                      FMOD_DSP_RESAMPLER resamplemethod)
{
    FMOD_KIT_ENTER("System::setSoftwareFormat", samplerate, format, maxinputchannels, resamplemethod);
    std::lock_guard<std::recursive_mutex> lock(m_Lock);
    if (m_Initialized)
        return FMOD_ERR_INITIALIZED;
    if (samplerate < kMinSampleRate || samplerate > kMaxSampleRate)
        return FMOD_ERR_INVALID_PARAM;
    m_SampleRate = samplerate;
    m_Format = format;
    m_Resampler = resamplemethod;
    return FMOD_OK;
}

FMOD_RESULT System::getSoftwareFormat(int* samplerate, FMOD_SOUND_FORMAT* format, int* numoutputchannels,
                                      int* maxinputchannels, FMOD_DSP_RESAMPLER* resamplemethod, int* bits)
{
    FMOD_KIT_ENTER("System::getSoftwareFormat");
    if (samplerate != nullptr)
        *samplerate = m_SampleRate;
    if (format != nullptr)
        *format = m_Format;
    if (numoutputchannels != nullptr)
        *numoutputchannels = OutputChannels();
    // Inputs are mixed down to the mixer's own channel count before any unit sees them, so no
    // block in the mixing graph is wider than that.
    if (maxinputchannels != nullptr)
        *maxinputchannels = OutputChannels();
    if (resamplemethod != nullptr)
        *resamplemethod = m_Resampler;
    if (bits != nullptr)
        *bits = 16;
    return FMOD_OK;
}

FMOD_RESULT System::setSoftwareChannels(int numsoftwarechannels)
{
    FMOD_KIT_ENTER("System::setSoftwareChannels", numsoftwarechannels);
    std::lock_guard<std::recursive_mutex> lock(m_Lock);
    if (m_Initialized)
        return FMOD_ERR_INITIALIZED;
    // Zero is allowed: ChooseAudibleChannels then marks no channel as audible, though they still
    // advance.
    if (numsoftwarechannels < 0 || numsoftwarechannels > 4095)
        return FMOD_ERR_INVALID_PARAM;
    m_SoftwareChannels = numsoftwarechannels;
    return FMOD_OK;
}

FMOD_RESULT System::getSoftwareChannels(int* numsoftwarechannels)
{
    FMOD_KIT_ENTER("System::getSoftwareChannels");
    return Give(numsoftwarechannels, m_SoftwareChannels);
}

// Sizes are taken in raw bytes only; other units are refused rather than converted.
FMOD_RESULT System::setStreamBufferSize(unsigned int filebuffersize, FMOD_TIMEUNIT filebuffersizetype)
{
    FMOD_KIT_ENTER("System::setStreamBufferSize", filebuffersize, filebuffersizetype);
    if (filebuffersize == 0 || filebuffersizetype != FMOD_TIMEUNIT_RAWBYTES)
        return FMOD_ERR_INVALID_PARAM;
    m_StreamBufferSize = filebuffersize;
    return FMOD_OK;
}

// Sets the default file callbacks for sounds without their own. createSound copies the pointers
// into each sound's source, so a change affects only sounds created later. The asynchronous
// callbacks are ignored and blockalign is only logged.
FMOD_RESULT System::setFileSystem(FMOD_FILE_OPENCALLBACK useropen, FMOD_FILE_CLOSECALLBACK userclose,
                                  FMOD_FILE_READCALLBACK userread, FMOD_FILE_SEEKCALLBACK userseek,
                                  FMOD_FILE_ASYNCREADCALLBACK, FMOD_FILE_ASYNCCANCELCALLBACK, int blockalign)
{
    FMOD_KIT_ENTER("System::setFileSystem", blockalign);
    std::lock_guard<std::recursive_mutex> lock(m_Lock);
    m_Files = {useropen, userclose, userread, userseek};
    return FMOD_OK;
}

FMOD_RESULT System::setCallback(FMOD_SYSTEM_CALLBACK callback)
{
    FMOD_KIT_ENTER("System::setCallback", reinterpret_cast<const void*>(callback));
    std::lock_guard<std::recursive_mutex> lock(m_Lock);
    m_Callback = callback;
    return FMOD_OK;
}

FMOD_RESULT System::set3DRolloffCallback(FMOD_3D_ROLLOFFCALLBACK callback)
{
    FMOD_KIT_ENTER("System::set3DRolloffCallback", reinterpret_cast<const void*>(callback));
    std::lock_guard<std::recursive_mutex> lock(m_Lock);
    m_Rolloff = callback;
    return FMOD_OK;
}

FMOD_RESULT System::set3DSettings(float dopplerscale, float distancefactor, float rolloffscale)
{
    FMOD_KIT_ENTER("System::set3DSettings", dopplerscale, distancefactor, rolloffscale);
    // The tests are written as negations so that NaN is refused too: NaN >= 0 is false, hence its
    // negation is true. Zero is fine for the Doppler and rolloff scales, but not for the distance
    // factor.
    if (!(dopplerscale >= 0.0f) || !(distancefactor > 0.0f) || !(rolloffscale >= 0.0f))
        return FMOD_ERR_INVALID_PARAM;
    std::lock_guard<std::recursive_mutex> lock(m_Lock);
    m_DopplerScale = dopplerscale;
    m_DistanceFactor = distancefactor;
    m_RolloffScale = rolloffscale;
    return FMOD_OK;
}

FMOD_RESULT System::get3DSettings(float* dopplerscale, float* distancefactor, float* rolloffscale)
{
    FMOD_KIT_ENTER("System::get3DSettings");
    if (dopplerscale != nullptr)
        *dopplerscale = m_DopplerScale;
    if (distancefactor != nullptr)
        *distancefactor = m_DistanceFactor;
    if (rolloffscale != nullptr)
        *rolloffscale = m_RolloffScale;
    return FMOD_OK;
}

// There is a single listener, with index 0. A null vector leaves the stored value as it was, so a
// caller can update just the position.
FMOD_RESULT System::set3DListenerAttributes(int listener, const FMOD_VECTOR* pos, const FMOD_VECTOR* vel,
                                            const FMOD_VECTOR* forward, const FMOD_VECTOR* up)
{
    FMOD_KIT_ENTER("System::set3DListenerAttributes", listener, pos, vel, forward, up);
    if (listener != 0)
        return FMOD_ERR_INVALID_PARAM;
    std::lock_guard<std::recursive_mutex> lock(m_Lock);
    if (pos != nullptr)
        m_ListenerPosition = *pos;
    if (vel != nullptr)
        m_ListenerVelocity = *vel;
    if (forward != nullptr)
        m_ListenerForward = *forward;
    if (up != nullptr)
        m_ListenerUp = *up;
    return FMOD_OK;
}

FMOD_RESULT System::get3DListenerAttributes(int listener, FMOD_VECTOR* pos, FMOD_VECTOR* vel, FMOD_VECTOR* forward,
                                            FMOD_VECTOR* up)
{
    FMOD_KIT_ENTER("System::get3DListenerAttributes", listener);
    if (listener != 0)
        return FMOD_ERR_INVALID_PARAM;
    if (pos != nullptr)
        *pos = m_ListenerPosition;
    if (vel != nullptr)
        *vel = m_ListenerVelocity;
    if (forward != nullptr)
        *forward = m_ListenerForward;
    if (up != nullptr)
        *up = m_ListenerUp;
    return FMOD_OK;
}

FMOD_RESULT System::getMasterChannelGroup(ChannelGroup** channelgroup)
{
    FMOD_KIT_ENTER("System::getMasterChannelGroup");
    if (channelgroup == nullptr)
        return FMOD_ERR_INVALID_PARAM;
    *channelgroup = m_Master;
    return m_Master != nullptr ? FMOD_OK : FMOD_ERR_UNINITIALIZED;
}

FMOD_RESULT System::createChannelGroup(const char* name, ChannelGroup** channelgroup)
{
    FMOD_KIT_ENTER("System::createChannelGroup", name);
    if (channelgroup == nullptr)
        return FMOD_ERR_INVALID_PARAM;
    std::lock_guard<std::recursive_mutex> lock(m_Lock);
    if (!m_Initialized)
        return FMOD_ERR_UNINITIALIZED;
    ChannelGroup* group = KitNew<ChannelGroup>(FMOD_MEMORY_NORMAL, this, name);
    if (group == nullptr)
        return FMOD_ERR_MEMORY;
    m_Groups.push_back(group);
    // New groups start under the master, because MixGroup works downwards from there and a group
    // outside that tree would not be heard.
    m_Master->addGroup(group);
    *channelgroup = group;
    return FMOD_OK;
}

FMOD_RESULT System::createSound(const char* name, FMOD_MODE mode, FMOD_CREATESOUNDEXINFO* exinfo, Sound** sound)
{
    // With FMOD_OPENMEMORY the name points at sound data, not text, so it must not be logged as a
    // string.
    FMOD_KIT_ENTER("System::createSound", name != nullptr && (mode & FMOD_OPENMEMORY) == 0 ? name : "", mode);
    if (sound == nullptr)
        return FMOD_ERR_INVALID_PARAM;
    *sound = nullptr;
    if (!m_Initialized)
        return FMOD_ERR_UNINITIALIZED;
    if ((mode & FMOD_OPENUSER) != 0)
        return CreateUserSound(mode, exinfo, sound);
    SoundSource source;
    source.name = name;
    if (exinfo != nullptr)
    {
        // The loader thread can outlive the caller's structure, so the info is copied and the
        // inclusion list gets its own storage. The copied list pointer is then cleared so that
        // nothing follows it into the caller's array.
        source.info = *exinfo;
        source.hasInfo = true;
        if (exinfo->inclusionlist != nullptr && exinfo->inclusionlistnum > 0)
        {
            source.includedSubsounds.assign(exinfo->inclusionlist, exinfo->inclusionlist + exinfo->inclusionlistnum);
            source.hasInclusionList = true;
        }
        source.info.inclusionlist = nullptr;
        source.info.inclusionlistnum = 0;
    }
    // The callbacks are taken as a set: a useropen in exinfo selects all four from there, even
    // null ones, and nothing is mixed with the system's defaults.
    bool customFiles = exinfo != nullptr && exinfo->useropen != nullptr;
    source.open = customFiles ? exinfo->useropen : m_Files.open;
    source.close = customFiles ? exinfo->userclose : m_Files.close;
    source.read = customFiles ? exinfo->userread : m_Files.read;
    source.seek = customFiles ? exinfo->userseek : m_Files.seek;

    Sound* created = KitNew<Sound>(FMOD_MEMORY_NORMAL, this, mode);
    if (created == nullptr)
        return FMOD_ERR_MEMORY;
    if (exinfo != nullptr)
        created->m_UserData = exinfo->userdata;
    if ((mode & FMOD_NONBLOCKING) != 0)
    {
        // The name may be a caller's temporary: the loader keeps its own copy.
        std::string path = (mode & FMOD_OPENMEMORY) == 0 && name != nullptr ? name : "";
        // The caller may free its memory once this call returns, so the loader works on a copy.
        // The size is known only from exinfo->length; without exinfo the copy stays empty.
        std::vector<uint8_t> memory;
        if ((mode & FMOD_OPENMEMORY) != 0 && name != nullptr && exinfo != nullptr)
            memory.assign(reinterpret_cast<const uint8_t*>(name), reinterpret_cast<const uint8_t*>(name) + exinfo->length);
        // Success here means only that loading has begun. A failed open shows up later as
        // FMOD_OPENSTATE_ERROR, and the sound stays listed until it is released.
        created->m_Loader = std::thread([created, source, path, memory]() mutable {
            // The name is set inside the thread because the lambda holds its own copies of path
            // and memory. A pointer taken before the capture would refer to the outer locals,
            // which die when createSound returns.
            source.name = (created->m_Mode & FMOD_OPENMEMORY) != 0 ? reinterpret_cast<const char*>(memory.data()) : path.c_str();
            FMOD_RESULT result = OpenSound(*created, source);
            // The state is stored last, after OpenSound has filled in the sound, because IsReady
            // is what lets playSound look at the format.
            created->m_OpenState.store(result == FMOD_OK ? FMOD_OPENSTATE_READY : FMOD_OPENSTATE_ERROR);
        });
    }
    else
    {
        FMOD_RESULT result = OpenSound(*created, source);
        if (result != FMOD_OK)
        {
            KitDelete(created, FMOD_MEMORY_NORMAL);
            return result;
        }
        created->m_OpenState.store(FMOD_OPENSTATE_READY);
    }
    // The lock is taken only to list the sound. Holding it during a blocking open would stall
    // MixBlock for as long as the file takes to read.
    std::lock_guard<std::recursive_mutex> lock(m_Lock);
    m_Sounds.push_back(created);
    *sound = created;
    return FMOD_OK;
}

// Reached through createSound, which has already checked the output pointer, set it to null and
// tested m_Initialized. On failure the caller therefore sees a null sound.
FMOD_RESULT System::CreateUserSound(FMOD_MODE mode, FMOD_CREATESOUNDEXINFO* exinfo, Sound** sound)
{
    if (exinfo == nullptr)
        return FMOD_ERR_INVALID_PARAM;
    // A user sound has no file to wait for: it opens at once.
    Sound* created = KitNew<Sound>(FMOD_MEMORY_NORMAL, this, mode & ~FMOD_NONBLOCKING);
    if (created == nullptr)
        return FMOD_ERR_MEMORY;
    created->m_UserData = exinfo->userdata;
    FMOD_RESULT result = OpenUserSound(*created, *exinfo);
    if (result != FMOD_OK)
    {
        KitDelete(created, FMOD_MEMORY_NORMAL);
        return result;
    }
    created->m_OpenState.store(FMOD_OPENSTATE_READY);
    std::lock_guard<std::recursive_mutex> lock(m_Lock);
    m_Sounds.push_back(created);
    *sound = created;
    return FMOD_OK;
}

// A stream is an ordinary sound with one more mode bit; argument checks and logging happen in
// createSound.
FMOD_RESULT System::createStream(const char* name, FMOD_MODE mode, FMOD_CREATESOUNDEXINFO* exinfo, Sound** sound)
{
    return createSound(name, mode | FMOD_CREATESTREAM, exinfo, sound);
}

FMOD_RESULT System::createDSP(const FMOD_DSP_DESCRIPTION* description, DSP** dsp)
{
    FMOD_KIT_ENTER("System::createDSP", description != nullptr ? description->name : nullptr);
    if (description == nullptr || dsp == nullptr)
        return FMOD_ERR_INVALID_PARAM;
    DSP* unit = KitNew<DSP>(FMOD_MEMORY_DSP_BUFFER, this, DSP::Kind::kCustom, description);
    if (unit == nullptr)
        return FMOD_ERR_MEMORY;
    // The unit's create callback runs before the unit is listed. If it fails, the unit is deleted
    // and the caller gets FMOD_ERR_INTERNAL, whatever code the callback returned.
    if (description->create != nullptr && description->create(&unit->m_State) != FMOD_OK)
    {
        KitDelete(unit, FMOD_MEMORY_DSP_BUFFER);
        return FMOD_ERR_INTERNAL;
    }
    std::lock_guard<std::recursive_mutex> lock(m_Lock);
    m_Units.push_back(unit);
    *dsp = unit;
    return FMOD_OK;
}

FMOD_RESULT System::createDSPByType(FMOD_DSP_TYPE type, DSP** dsp)
{
    FMOD_KIT_ENTER("System::createDSPByType", type);
    if (dsp == nullptr)
        return FMOD_ERR_INVALID_PARAM;
    *dsp = nullptr;
    FMOD_DSP_DESCRIPTION description;
    if (!DescribeBuiltInUnit(type, description))
        return FMOD_ERR_UNSUPPORTED;
    // Built-in units take the same path as user-written ones and so also get Kind::kCustom, which
    // is why playDSP accepts them.
    return createDSP(&description, dsp);
}

// Creates a new channel on each call; channelid is only logged, so it does not reuse an existing
// one. The lock is held throughout, so the mixer first sees the channel with its pause state and
// distance volume already set.
FMOD_RESULT System::playSound(FMOD_CHANNELINDEX channelid, Sound* sound, bool paused, Channel** channel)
{
    FMOD_KIT_ENTER("System::playSound", channelid, sound, paused);
    if (sound == nullptr || channel == nullptr)
        return FMOD_ERR_INVALID_PARAM;
    std::lock_guard<std::recursive_mutex> lock(m_Lock);
    *channel = nullptr;
    if (!m_Initialized)
        return FMOD_ERR_UNINITIALIZED;
    if (!sound->IsReady())
        return FMOD_ERR_NOTREADY;
    if (sound->m_Format.frames <= 0)
        return FMOD_ERR_FORMAT;
    // A stream plays on one channel at a time. The old channel is stopped before the limit below
    // is checked, so a slot freed by that can serve the new one.
    if (sound->IsStream() && sound->m_StreamChannel != nullptr)
        sound->m_StreamChannel->stop();
    // Channels that have ended but await update are still in m_Channels and count towards the
    // limit, so a program that never calls update can run out.
    if (static_cast<int>(m_Channels.size()) >= m_MaxChannels)
        return FMOD_ERR_CHANNEL_ALLOC;
    Channel* created = KitNew<Channel>(FMOD_MEMORY_NORMAL, this, sound, m_Master);
    if (created == nullptr)
        return FMOD_ERR_MEMORY;
    created->m_Paused = paused;
    if (sound->IsStream())
        sound->m_StreamChannel = created;
    m_Channels.push_back(created);
    created->RefreshDistanceVolume();
    *channel = created;
    return FMOD_OK;
}

FMOD_RESULT System::playDSP(FMOD_CHANNELINDEX channelid, DSP* dsp, bool paused, Channel** channel)
{
    FMOD_KIT_ENTER("System::playDSP", channelid, dsp, paused);
    if (dsp == nullptr || channel == nullptr)
        return FMOD_ERR_INVALID_PARAM;
    std::lock_guard<std::recursive_mutex> lock(m_Lock);
    *channel = nullptr;
    if (!m_Initialized)
        return FMOD_ERR_UNINITIALIZED;
    // Only units made by createDSP or createDSPByType can be played; others, such as the system's
    // own output unit, are refused.
    if (dsp->m_Kind != DSP::Kind::kCustom)
        return FMOD_ERR_INVALID_HANDLE;
    if (static_cast<int>(m_Channels.size()) >= m_MaxChannels)
        return FMOD_ERR_CHANNEL_ALLOC;
    Channel* created = KitNew<Channel>(FMOD_MEMORY_NORMAL, this, dsp, m_Master);
    if (created == nullptr)
        return FMOD_ERR_MEMORY;
    created->m_Paused = paused;
    m_Channels.push_back(created);
    *channel = created;
    return FMOD_OK;
}

FMOD_RESULT System::getDSPClock(unsigned int* hi, unsigned int* lo)
{
    FMOD_KIT_ENTER("System::getDSPClock");
    // The clock counts sample frames. It is read once so that both halves come from the same
    // moment: 4294968320 gives hi 1 and lo 1024.
    uint64_t clock = m_Clock.load();
    if (hi != nullptr)
        *hi = static_cast<unsigned int>(clock >> 32);
    if (lo != nullptr)
        *lo = static_cast<unsigned int>(clock);
    return FMOD_OK;
}

FMOD_RESULT System::getChannelsPlaying(int* channels)
{
    FMOD_KIT_ENTER("System::getChannelsPlaying");
    std::lock_guard<std::recursive_mutex> lock(m_Lock);
    return Give(channels, static_cast<int>(std::count_if(m_Channels.begin(), m_Channels.end(),
                                                         [](Channel* c) { return c->IsRunning(); })));
}

FMOD_RESULT System::setUserData(void* userdata)
{
    FMOD_KIT_ENTER("System::setUserData", userdata);
    m_UserData = userdata;
    return FMOD_OK;
}

FMOD_RESULT System::getUserData(void** userdata)
{
    FMOD_KIT_ENTER("System::getUserData");
    return Give(userdata, m_UserData);
}

// Returns one flag per entry of m_Channels, by index, so the result holds only while that list is
// unchanged; MixBlock keeps the lock for this reason.
std::vector<bool> System::ChooseAudibleChannels()
{
    // The real voices go to the most important channels (lowest priority number, then the
    // oldest); the rest advance without being heard.
    std::vector<size_t> order;
    for (size_t i = 0; i < m_Channels.size(); ++i)
        if (m_Channels[i]->IsRunning() && !m_Channels[i]->m_Paused)
            order.push_back(i);
    // The sort must be stable so that equal priorities keep creation order. With priorities 128,
    // 0, 128 and two software channels, the order is 1, 0, 2, and the third channel goes unheard.
    std::stable_sort(order.begin(), order.end(),
                     [this](size_t a, size_t b) { return m_Channels[a]->m_Priority < m_Channels[b]->m_Priority; });
    std::vector<bool> audible(m_Channels.size(), false);
    for (size_t i = 0; i < order.size() && static_cast<int>(i) < m_SoftwareChannels; ++i)
        audible[order[i]] = true;
    return audible;
}

// Sums the group's channels and child groups, then runs its DSP chain. The result lies in the
// group's own buffers and lasts until its next mix; null means silence, from an inactive head unit
// or a failed buffer resize.
const float* System::MixGroup(ChannelGroup* group, const std::vector<bool>& audible)
{
    // An inactive head unit suspends the whole group: nothing below it is mixed.
    if (!group->m_Chain.empty() && !group->m_Chain.front()->m_Active)
        return nullptr;
    // Counts samples, not frames: 1024 frames in stereo need 2048 floats.
    size_t count = size_t(m_BlockLength) * size_t(OutputChannels());
    if (!group->m_MixBlock.Resize(count) || !group->m_SpareBlock.Resize(count))
        return nullptr;
    float* sum = group->m_MixBlock.Data();
    std::fill(sum, sum + count, 0.0f);
    // The clock moves only at the end of MixBlock, so channels in all groups get the same start
    // time for this block.
    uint64_t tick = m_Clock.load();
    for (size_t i = 0; i < m_Channels.size(); ++i)
        if (m_Channels[i]->m_Group == group)
            m_Channels[i]->Mix(sum, m_BlockLength, OutputChannels(), tick, audible[i]);
    for (ChannelGroup* below : group->m_Children)
        if (const float* child = MixGroup(below, audible))
            for (size_t i = 0; i < count; ++i)
                sum[i] += child[i];
    float* block = sum;
    float* spare = group->m_SpareBlock.Data();
    const auto& chain = group->m_Chain;
    // Runs from the tail to the head, so index 0 comes last. For three units the order is 2, 1, 0,
    // each given the unit that ran before it, and null for the first. An empty chain skips the
    // loop, as i is tested before it is decremented.
    for (size_t i = chain.size(); i-- > 0;)
        chain[i]->Process(block, spare, m_BlockLength, OutputChannels(), i + 1 < chain.size() ? chain[i + 1] : nullptr);
    return block;
}

// Called by the output for each block; out must hold m_BlockLength times OutputChannels() floats.
// It is cleared first, so an early return or a null master mix plays silence instead of old data.
void System::MixBlock(float* out)
{
    std::lock_guard<std::recursive_mutex> lock(m_Lock);
    size_t count = size_t(m_BlockLength) * size_t(OutputChannels());
    std::fill(out, out + count, 0.0f);
    if (!m_Initialized || m_Master == nullptr)
        return;
    std::vector<bool> audible = ChooseAudibleChannels();
    if (const float* mixed = MixGroup(m_Master, audible))
        std::memcpy(out, mixed, count * sizeof(float));
    // The clock advances even when the master is suspended, but not before init, as that case has
    // already returned.
    m_Clock.fetch_add(m_BlockLength);
    // Capture takes the finished block, silence included, so its length keeps step with the clock
    // while capturing is on.
    if (m_Capturing)
        m_Capture.insert(m_Capture.end(), out, out + count);
}
}  // namespace FMOD
