/*
 * Builds, tears down and rebuilds the FMOD system that audio plays through, using the settings of
 * the AudioManager. InitAudioSystem creates the system if needed, configures and starts the
 * output, then adds callbacks, the master unit, the channel groups and the sound manager.
 * CloseFMOD undoes this but keeps the system object, so ResetAudioSystem can close, initialise
 * again and then restore clips, sources and filters in that order. Device changes arrive through a
 * system callback that leaves flags here, which the Take methods hand over once and clear.
 */
#include "Runtime/Audio/AudioOutput.h"

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "Platform/FMOD/FMOD.h"
#include "Runtime/Audio/AudioManager.h"
#include "Runtime/Audio/Clips/AudioClip.h"
#include "Runtime/Audio/Effects/AudioCustomFilter.h"
#include "Runtime/Audio/Kit/AudioFMODCallbacks.h"
#include "Runtime/Audio/Kit/AudioHostInfo.h"
#include "Runtime/Audio/Kit/FMODCallCheck.h"
#include "Runtime/Audio/Mixer/AudioMixer.h"
#include "Runtime/Audio/Sound/SoundManager.h"
#include "Runtime/Audio/Sources/AudioSource.h"
#include "Runtime/CoreServices/CommandLine/CommandLine.h"
#include "Runtime/CoreServices/Logging/LogAssert.h"
#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/CoreServices/Strings/FormatString.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/SceneGraph/Player/PlayerSettings.h"

namespace
{
// The kit call reports name the manager, whose output this is.
const char* const kSource = "Runtime/Audio/AudioManager";
constexpr int kNoSoundOutput = FMOD_OUTPUTTYPE_NOSOUND;
constexpr unsigned int kStreamBufferBytes = 64000;

const char* const kPrefixInitialize = "FMOD failed to initialize ... ";
const char* const kPrefixChannelGroups = "FMOD failed to setup channel groups ... ";
const char* const kPrefixDriverCaps = "FMOD failed to get driver capabilities ... ";

// The master unit: advances the host tick by each block and passes the signal on unchanged.
FMOD_RESULT MasterUnitRead(FMOD_DSP_STATE*, float* in, float* out, unsigned int length, int inChannels, int)
{
    // FMOD calls this while mixing, outside the main thread, so the tick is atomic. Relaxed order
    // is enough because the tick guards no other data.
    GetAudioHostInfo().dspTick.fetch_add(length, std::memory_order_relaxed);
    // The length counts samples per channel and the floats are interleaved: 1024 samples in 2
    // channels are 2048 floats, or 8192 bytes.
    std::memcpy(out, in, size_t(length) * size_t(inChannels) * sizeof(float));
    return FMOD_OK;
}

// Every script behaviour that has a filter, with it.
template <class Function>
void ForEachScriptFilter(Function&& function)
{
    std::vector<Object*> behaviours;
    Object::FindObjectsOfType(MonoBehaviour::kClassID, behaviours, false);
    for (Object* object : behaviours)
    {
        auto* behaviour = static_cast<MonoBehaviour*>(object);
        if (AudioCustomFilter* filter = behaviour->GetAudioCustomFilter())
            function(*filter, *behaviour);
    }
}

void WarnFailedDeviceSwitch(FMOD_RESULT result)
{
    WarningString(FormatString("Default audio device was changed, but the audio system failed to initialize it (%s). "
                               "Attempting to reset sound system.",
                               FMODErrorText(result)));
}

// Only the device-list change is handled; it only sets flags for the manager's next update.
FMOD_RESULT SystemCallback(FMOD_SYSTEM* fmodSystem, FMOD_SYSTEM_CALLBACKTYPE type, void*, void*)
{
    if (type != FMOD_SYSTEM_CALLBACKTYPE_DEVICELISTCHANGED || fmodSystem == nullptr)
        return FMOD_OK;
    FMOD::System* system = reinterpret_cast<FMOD::System*>(fmodSystem);
    int drivers = 0;
    FMOD_RESULT result = system->getNumDrivers(&drivers);
    if (result != FMOD_OK)
        return result;
    // With no driver left there is nothing to switch to, so no flag is set and the current output
    // stays as it is.
    if (drivers < 1)
        return FMOD_OK;
    // The switch to driver 0, the default, happens right here. The manager only gets the result,
    // so that a failed switch can lead to a rebuild later, outside this callback. Without a
    // manager a failure is just logged.
    result = system->setDriver(0);
    if (AudioManager* manager = FindAudioManager())
        manager->NoteDefaultDeviceSwitch(result);
    else if (result != FMOD_OK)
        WarnFailedDeviceSwitch(result);
    return result;
}
}  // namespace

AudioOutput::AudioOutput(AudioManager& manager) : m_Manager(manager) {}

// Returns false at once while audio is disabled. It serves both the first start and a restart
// after CloseFMOD, which leaves m_FMODSystem set so that the creation block is skipped.
bool AudioOutput::InitAudioSystem()
{
    if (m_Manager.IsAudioDisabled())
        return false;
    // Text that does not start with a number gives level 0, since atoi returns 0 for it.
    FMOD::Debug_SetLevel(static_cast<FMOD_DEBUGLEVEL>(std::atoi(GetCommandLineArgumentValue("fmoddebuglevel").c_str())));
    if (m_FMODSystem == nullptr)
    {
        // FMOD accepts custom memory callbacks only before it has created any object, so this must
        // stay ahead of System_Create.
        FMOD::Memory_Initialize(nullptr, 0, &AudioFMODCallbacks::Allocate, &AudioFMODCallbacks::Reallocate,
                                &AudioFMODCallbacks::Free, FMOD_MEMORY_ALL);
        FMOD::System* system = nullptr;
        if (!CheckStep(FMOD::System_Create(&system), kPrefixInitialize))
            return false;
        // The member is set only after creation succeeded, so a failed attempt leaves it null and
        // a later call tries again from the start.
        m_FMODSystem = system;
        m_FMODSystem->setFileSystem(&AudioFMODCallbacks::FileOpen, &AudioFMODCallbacks::FileClose, &AudioFMODCallbacks::FileRead,
                                    &AudioFMODCallbacks::FileSeek, nullptr, nullptr, -1);
    }
    if (!SetUpOutput())
    {
        FailOutputSetUp();
        return false;
    }
    if (!CheckStep(m_FMODSystem->setStreamBufferSize(kStreamBufferBytes, FMOD_TIMEUNIT_RAWBYTES), kPrefixInitialize) ||
        !CheckStep(m_FMODSystem->setCallback(&SystemCallback), "FMOD failed to setup system callbacks ... ") ||
        !CheckStep(m_FMODSystem->set3DRolloffCallback(&AudioSource::RolloffCallback), "FMOD failed to setup channel callbacks ... ") ||
        !CheckStep(m_FMODSystem->getMasterChannelGroup(&m_ChannelGroup_FMODMaster), kPrefixChannelGroups))
        return false;

    AudioHostInfo& host = GetAudioHostInfo();
    int rate = 0;
    // The rate is read back rather than taken from the settings, because SetUpOutput may have kept
    // FMOD's own rate when the requested one was 0 or was refused.
    m_FMODSystem->getSoftwareFormat(&rate, nullptr, nullptr, nullptr, nullptr, nullptr);
    host.sampleRate.store(rate, std::memory_order_relaxed);
    host.dspBufferSize.store(m_Manager.GetDSPBufferSize(), std::memory_order_relaxed);
    // The tick starts at FMOD's clock before the master unit exists. Stored after
    // CreateMasterUnit, it could overwrite blocks the unit had already counted.
    host.dspTick.store(GetDSPClock(), std::memory_order_relaxed);

    CreateMasterUnit();
    if (!CreateChannelGroups())
        return false;
    // Needs the groups to be connected already, because it walks down the inputs of the master
    // group to find its target.
    RerouteSFXReverb();
    // Copies the settings a second time, which replaces a speaker mode that SetUpOutput lowered to
    // suit the driver. ActiveSettingsDiffer therefore compares like with like and does not report
    // the lowered mode as a changed setting.
    CopyActiveSettings();
    m_SoundManager = NewLabeled<SoundManager>(kMemAudio, m_FMODSystem);
    m_Manager.GetScriptBufferManager();
    return true;
}

// Configures the system and ends with init. FMOD takes the output type, speaker mode, buffer size,
// software format and software channel count only before init, so a new setting of that kind
// belongs above that call.
bool AudioOutput::SetUpOutput()
{
    int drivers = 0;
    if (!CheckStep(m_FMODSystem->getNumDrivers(&drivers), "FMOD failed to get number of drivers ... "))
        return false;
    // A machine without an audio device still gets a working system, with an output that plays
    // nothing.
    if (drivers == 0 && !CheckStep(m_FMODSystem->setOutput(kNoSoundOutput), "FMOD failed to initialize nosound device ... "))
        return false;
    int driver = 0;
    m_FMODSystem->getDriver(&driver);
    if (!CheckStep(m_FMODSystem->getDriverCaps(driver, &m_DriverCaps, nullptr, &m_DriverSpeakerMode), kPrefixDriverCaps))
        return false;
    CopyActiveSettings();
    // Lowers the wanted mode to what the driver reports. With a driver mode of 2 and a setting of
    // 5, 2 is used, while a driver mode above the setting changes nothing. The MAX_REQUESTABLE
    // value is left out of the comparison and passed on as it is.
    if (m_DriverSpeakerMode < m_ActiveSpeakerMode && m_ActiveSpeakerMode != FMOD_SPEAKERMODE_MAX_REQUESTABLE)
        m_ActiveSpeakerMode = m_DriverSpeakerMode;

    // The extra driver data of the device's audio session: the category, then whether the game
    // mixes with other applications. It means nothing to the outputs here.
    PlayerSettings* settings = FindPlayerSettings();
    bool overrideMusic = settings != nullptr && settings->overrideIPodMusic;
    bool prepareRecording = settings != nullptr && settings->prepareIOSForRecording;
    uint8_t extraDriverData[8] = {};
    // Recording wins over the music override: with both set the category is 4, with the override
    // alone 2, with neither 1.
    int32_t category = prepareRecording ? 4 : overrideMusic ? 2 : 1;
    std::memcpy(extraDriverData, &category, sizeof(category));
    // The category fills bytes 0 to 3, so this flag lies outside it. It is the inverse of the
    // override: overriding music means not mixing with other applications.
    extraDriverData[5] = overrideMusic ? 0 : 1;

    FMOD_RESULT result = m_FMODSystem->setSpeakerMode(m_ActiveSpeakerMode);
    if (result != FMOD_OK)
    {
        WarningString("FMOD could not set speaker mode to the one specified in the project settings. Falling back to stereo.");
        result = m_FMODSystem->setSpeakerMode(FMOD_SPEAKERMODE_STEREO);
    }
    if (!CheckStep(result, "FMOD failed to set speaker mode ... "))
        return false;
    // A size of 0 leaves FMOD's own buffer length in place. Otherwise only the length changes, and
    // the buffer count is read first so that it can be passed back unchanged.
    if (m_Manager.GetDSPBufferSize() != 0)
    {
        int bufferCount = 0;
        if (!CheckStep(m_FMODSystem->getDSPBufferSize(nullptr, &bufferCount), "FMOD failed to get DSP Buffer size ... ") ||
            !CheckStep(m_FMODSystem->setDSPBufferSize(unsigned(m_Manager.GetDSPBufferSize()), bufferCount), "FMOD failed to set DSP Buffer size ... "))
            return false;
    }
    int rate = 0;
    FMOD_SOUND_FORMAT format = FMOD_SOUND_FORMAT_NONE;
    FMOD_DSP_RESAMPLER resampler = FMOD_DSP_RESAMPLER_LINEAR;
    if (!CheckStep(m_FMODSystem->getSoftwareFormat(&rate, &format, nullptr, nullptr, &resampler, nullptr), kPrefixDriverCaps))
        return false;
    // A setting of 0 means FMOD's current rate. If a requested rate is refused as an invalid
    // parameter, FMOD's rate is tried once more: with 48000 current and 400000 refused, the second
    // call passes 48000. Other errors are not retried.
    int requestedRate = m_ActiveSampleRate != 0 ? m_ActiveSampleRate : rate;
    result = m_FMODSystem->setSoftwareFormat(requestedRate, format, 0, 8, resampler);
    if (result == FMOD_ERR_INVALID_PARAM)
        result = m_FMODSystem->setSoftwareFormat(rate, format, 0, 8, resampler);
    if (!CheckStep(result, kPrefixDriverCaps))
        return false;
    if (!CheckStep(m_FMODSystem->setSoftwareChannels(m_Manager.GetRealVoiceCount()), "FMOD failed to set software channel count ... "))
        return false;
    // The virtual voice count is the number of channels that can be playing, while the real voice
    // count set above limits how many are mixed in software.
    result = m_FMODSystem->init(m_Manager.GetVirtualVoiceCount(), 0, extraDriverData);
    if (result != FMOD_OK)
    {
        ErrorString("FMOD failed to initialize the output device, attempting to initialize the null output.");
        // When the device cannot be opened, the no-sound output takes its place, so the game keeps
        // a running system. Only a failure of this second init makes the set-up fail.
        m_FMODSystem->setOutput(kNoSoundOutput);
        result = m_FMODSystem->init(m_Manager.GetVirtualVoiceCount(), 0, extraDriverData);
    }
    return CheckStep(result, kPrefixInitialize);
}

// The disable flag comes last because CloseFMOD releases the clips' sounds through
// AudioClip::ReleaseSound, which returns early while audio is disabled. Once it is set,
// InitAudioSystem no longer tries to start.
void AudioOutput::FailOutputSetUp()
{
    CloseFMOD();
    ReleaseSystem();
    m_Manager.SetDisableAudio(true);
}

// Drops the system object itself, which CloseFMOD leaves alive. Clearing the pointer makes a
// second call harmless and lets the other methods see that there is no system.
void AudioOutput::ReleaseSystem()
{
    if (m_FMODSystem == nullptr)
        return;
    m_FMODSystem->release();
    m_FMODSystem = nullptr;
}

// Turns an FMOD result into a flag that callers can chain with && or ||. RecordError has to run
// before the message is built, because the message ends with the m_LastErrorString it sets.
bool AudioOutput::CheckStep(FMOD_RESULT result, const char* prefix)
{
    if (result == FMOD_OK)
        return true;
    RecordError(result);
    ErrorString(std::string(prefix) + m_LastErrorString);
    return false;
}

// Takes the snapshot that ActiveSettingsDiffer compares with the manager. A setting added to one
// of the two must be added to the other, or its changes go unnoticed.
void AudioOutput::CopyActiveSettings()
{
    m_ActiveSpeakerMode = m_Manager.GetDefaultSpeakerMode();
    m_ActiveSampleRate = m_Manager.GetSampleRate();
    m_ActiveDSPBufferSize = m_Manager.GetDSPBufferSize();
    m_ActiveVirtualVoiceCount = m_Manager.GetVirtualVoiceCount();
    m_ActiveRealVoiceCount = m_Manager.GetRealVoiceCount();
}

bool AudioOutput::ActiveSettingsDiffer() const
{
    return m_ActiveSampleRate != m_Manager.GetSampleRate() || m_ActiveDSPBufferSize != m_Manager.GetDSPBufferSize() ||
           m_ActiveSpeakerMode != m_Manager.GetDefaultSpeakerMode() || m_ActiveVirtualVoiceCount != m_Manager.GetVirtualVoiceCount() ||
           m_ActiveRealVoiceCount != m_Manager.GetRealVoiceCount();
}

// A failure here is reported but does not stop initialisation. Sound still plays, but no unit then
// advances the host tick.
void AudioOutput::CreateMasterUnit()
{
    FMOD_DSP_DESCRIPTION description;
    // FMOD reads the whole description, so callbacks that are not supplied must be null. The zero
    // fill also ends the name, as strncpy is told to leave the last byte alone.
    std::memset(&description, 0, sizeof(description));
    std::strncpy(description.name, "MasterDSP", sizeof(description.name) - 1);
    description.read = &MasterUnitRead;
    if (ORVEX_FMOD_CHECK(kSource, "m_FMODSystem->createDSP(&masterDescription, &m_MasterDSP)",
                         m_FMODSystem->createDSP(&description, &m_MasterDSP)) != FMOD_OK)
        return;
    ORVEX_FMOD_CHECK(kSource, "m_ChannelGroup_FMODMaster->addDSP(m_MasterDSP, NULL)",
                     m_ChannelGroup_FMODMaster->addDSP(m_MasterDSP, nullptr));
}

// Builds two branches under the master group: FX_IgnoreVol holds FX_UseVol, and NoFX_IgnoreVol
// holds NoFX_UseVol. Sound from a UseVol group passes through its IgnoreVol parent, so an effect
// on FX_IgnoreVol covers both FX groups and neither NoFX group, while a volume on a UseVol group
// leaves its parent's own sounds alone. The chain stops at the first failure.
bool AudioOutput::CreateChannelGroups()
{
    return CheckStep(m_FMODSystem->createChannelGroup("FX_IgnoreVol", &m_ChannelGroup_FX_IgnoreVol), kPrefixChannelGroups) &&
           CheckStep(m_FMODSystem->createChannelGroup("FX_UseVol", &m_ChannelGroup_FX_UseVol), kPrefixChannelGroups) &&
           CheckStep(m_FMODSystem->createChannelGroup("NoFX_IgnoreVol", &m_ChannelGroup_NoFX_IgnoreVol), kPrefixChannelGroups) &&
           CheckStep(m_FMODSystem->createChannelGroup("NoFX_UseVol", &m_ChannelGroup_NoFX_UseVol), kPrefixChannelGroups) &&
           CheckStep(m_ChannelGroup_FMODMaster->addGroup(m_ChannelGroup_FX_IgnoreVol), kPrefixChannelGroups) &&
           CheckStep(m_ChannelGroup_FX_IgnoreVol->addGroup(m_ChannelGroup_FX_UseVol), kPrefixChannelGroups) &&
           CheckStep(m_ChannelGroup_FMODMaster->addGroup(m_ChannelGroup_NoFX_IgnoreVol), kPrefixChannelGroups) &&
           CheckStep(m_ChannelGroup_NoFX_IgnoreVol->addGroup(m_ChannelGroup_NoFX_UseVol), kPrefixChannelGroups);
}

// Moves FMOD's reverb unit from beside the master group's head to a point below it, so that its
// output runs through the master group instead of around it. Any failed query or missing unit ends
// the walk and leaves the remaining connections as they are.
void AudioOutput::RerouteSFXReverb()
{
    if (m_FMODSystem == nullptr)
        return;
    m_FMODSystem->update();
    FMOD::DSP* dspMaster = nullptr;
    if (ORVEX_FMOD_CHECK(kSource, "m_ChannelGroup_FMODMaster->getDSPHead(&dspMaster)",
                         m_ChannelGroup_FMODMaster->getDSPHead(&dspMaster)) != FMOD_OK || dspMaster == nullptr)
        return;
    FMOD::DSP* dspMasterParent = nullptr;
    if (ORVEX_FMOD_CHECK(kSource, "dspMaster->getOutput(0, &dspMasterParent, NULL)",
                         dspMaster->getOutput(0, &dspMasterParent, nullptr)) != FMOD_OK || dspMasterParent == nullptr)
        return;
    FMOD::DSP* dspTarget = nullptr;
    if (ORVEX_FMOD_CHECK(kSource, "dspMaster->getInput(0, &dspTarget, NULL)", dspMaster->getInput(0, &dspTarget, nullptr)) != FMOD_OK ||
        dspTarget == nullptr)
        return;
    // Uses the same variable as source and result to go one level deeper, so the target is two
    // inputs below the master head.
    if (ORVEX_FMOD_CHECK(kSource, "dspTarget->getInput(0, &dspTarget, NULL)", dspTarget->getInput(0, &dspTarget, nullptr)) != FMOD_OK ||
        dspTarget == nullptr)
        return;
    int numInputs = 0;
    if (ORVEX_FMOD_CHECK(kSource, "dspMasterParent->getNumInputs(&numInputs)", dspMasterParent->getNumInputs(&numInputs)) != FMOD_OK)
        return;
    for (int n = 0; n < numInputs; ++n)
    {
        FMOD::DSP* dspToBeRerouted = nullptr;
        if (ORVEX_FMOD_CHECK(kSource, "dspMasterParent->getInput(n, &dspToBeRerouted, NULL)",
                             dspMasterParent->getInput(n, &dspToBeRerouted, nullptr)) != FMOD_OK || dspToBeRerouted == nullptr)
            return;
        char name[32] = {};
        if (ORVEX_FMOD_CHECK(kSource, "dspToBeRerouted->getInfo(namebuf, NULL, NULL, NULL, NULL)",
                             dspToBeRerouted->getInfo(name, nullptr, nullptr, nullptr, nullptr)) != FMOD_OK)
            return;
        // Compares 11 bytes, the ten letters and the terminator, so a longer name that merely
        // begins this way does not match.
        if (std::memcmp(name, "SFX Reverb", 11) != 0)
            continue;
        // Cuts only the outputs. The unit keeps its own inputs, so what feeds the reverb stays
        // connected when it is attached to the target.
        ORVEX_FMOD_CHECK(kSource, "dspToBeRerouted->disconnectAll(false, true)", dspToBeRerouted->disconnectAll(false, true));
        ORVEX_FMOD_CHECK(kSource, "dspTarget->addInput(dspToBeRerouted, NULL)", dspTarget->addInput(dspToBeRerouted, nullptr));
    }
}

// Releases everything built on the system and then closes it, leaving the system object ready for
// another init. Mixers, groups, sources, clips and the sound manager go while the system is still
// open, because their release works on live FMOD objects.
void AudioOutput::CloseFMOD()
{
    if (m_FMODSystem == nullptr)
        return;
    ReleaseAudioMixers();
    // The bypass state lives in the FMOD unit, which does not survive the close, so it is saved in
    // the filter for ResetAudioSystem to put back.
    ForEachScriptFilter([](AudioCustomFilter& filter, MonoBehaviour&) {
        if (FMOD::DSP* dsp = filter.GetDSP())
            ORVEX_FMOD_CHECK(kSource, "result = dsp->getBypass(&customFilter->m_SavedBypassState)",
                             dsp->getBypass(&filter.SavedBypassState()));
    });
    FMOD::ChannelGroup** groups[] = {&m_ChannelGroup_FX_IgnoreVol, &m_ChannelGroup_NoFX_IgnoreVol, &m_ChannelGroup_FX_UseVol,
                                     &m_ChannelGroup_NoFX_UseVol};
    for (FMOD::ChannelGroup** group : groups)
    {
        if (*group != nullptr)
            (*group)->release();
        *group = nullptr;
    }
    std::vector<Object*> sources;
    Object::FindObjectsOfType(AudioSource::kClassID, sources, false);
    for (Object* source : sources)
        static_cast<AudioSource*>(source)->Cleanup();
    if (m_MasterDSP != nullptr)
        m_MasterDSP->release();
    m_MasterDSP = nullptr;
    // The master group belongs to the FMOD system, so it is only forgotten here, unlike the four
    // groups released above.
    m_ChannelGroup_FMODMaster = nullptr;

    std::vector<Object*> clips;
    Object::FindObjectsOfType(AudioClip::kClassID, clips, false);
    for (Object* clip : clips)
        static_cast<AudioClip*>(clip)->ReleaseSound();
    // Clips let go of their sounds before this, so no clip handle is released after its manager is
    // gone.
    if (m_SoundManager != nullptr)
        DeleteLabeled(m_SoundManager, kMemAudio);
    m_SoundManager = nullptr;
    m_FMODSystem->close();
    // Closing released every unit, the filters' among them.
    ForEachScriptFilter([](AudioCustomFilter& filter, MonoBehaviour&) { filter.ForgetDSP(); });
}

// Rebuilds the output with the manager's present settings. Without a system it does nothing, so it
// cannot be used for the first start.
void AudioOutput::ResetAudioSystem()
{
    if (m_FMODSystem == nullptr)
        return;
    CloseFMOD();
    InitAudioSystem();
    std::vector<Object*> clips;
    Object::FindObjectsOfType(AudioClip::kClassID, clips, false);
    // Clips come before sources, so that a source finds its clip's new sound when it sets itself
    // up again.
    for (Object* clip : clips)
        static_cast<AudioClip*>(clip)->RecreateSound();
    std::vector<Object*> sources;
    Object::FindObjectsOfType(AudioSource::kClassID, sources, false);
    for (Object* source : sources)
        static_cast<AudioSource*>(source)->AfterLoad(0);
    m_Manager.ApplyListenerFilters();
    ForEachScriptFilter([](AudioCustomFilter& filter, MonoBehaviour&) {
        // CloseFMOD made the filters forget their units, so new ones are made here and given the
        // saved state. The mixer flag is its inverse: a filter saved as bypassed comes back
        // disabled.
        if (FMOD::DSP* dsp = filter.GetOrCreateDSP())
        {
            ORVEX_FMOD_CHECK(kSource, "dsp->setBypass(customFilter->m_SavedBypassState)", dsp->setBypass(filter.SavedBypassState()));
            filter.SetEnabledForMixer(!filter.SavedBypassState());
        }
    });
    // Marks a change even when new settings rather than a device switch led to the rebuild.
    // m_DeviceWasChanged keeps its value, which lets the receiver tell the two apart.
    m_ConfigurationChangePending = true;
    m_Manager.DeliverConfigurationChange();
}

uint64_t AudioOutput::GetDSPClock() const
{
    if (m_FMODSystem == nullptr)
        return 0;
    unsigned int high = 0;
    unsigned int low = 0;
    m_FMODSystem->getDSPClock(&high, &low);
    // FMOD gives the clock in two 32-bit halves. High 1 and low 5 make 4294967301; without the
    // widening cast the shift would be undefined.
    return uint64_t(high) << 32 | low;
}

// Null selects driver 0. Otherwise the drivers are searched for the one with equal GUID bytes, and
// false means that there is no system, no driver, no match or no successful switch.
bool AudioOutput::SetOutputDriverByGUID(const FMOD_GUID* guid)
{
    if (m_FMODSystem == nullptr)
        return false;
    if (guid == nullptr)
    {
        m_FMODSystem->setDriver(0);
        return true;
    }
    int drivers = 0;
    if (m_FMODSystem->getNumDrivers(&drivers) != FMOD_OK || drivers == 0)
        return false;
    for (int index = 0; index < drivers; ++index)
    {
        char name[64] = {};
        FMOD_GUID driverGuid{};
        m_FMODSystem->getDriverInfo(index, name, sizeof(name), &driverGuid);
        if (std::memcmp(&driverGuid, guid, sizeof(FMOD_GUID)) != 0)
            continue;
        // The current driver is noted before the switch, so that it can be restored if the new
        // device fails to open.
        int remembered = 0;
        if (m_FMODSystem->getDriver(&remembered) != FMOD_OK)
            return false;
        FMOD_RESULT result = m_FMODSystem->setDriver(index);
        if (result == FMOD_OK)
            return true;
        if (result == FMOD_ERR_OUTPUT_INIT)
        {
            m_FMODSystem->setDriver(remembered);
            return false;
        }
    }
    return false;
}

// Only stores the wish and switches no driver. Null resets it to a zeroed GUID.
void AudioOutput::SetRequestedOutputGUID(const FMOD_GUID* guid)
{
    m_RequestedOutputGUID = guid != nullptr ? *guid : FMOD_GUID{};
}

// A successful switch only has to be announced, while a failed one also asks for a rebuild of the
// sound system.
void AudioOutput::NoteDefaultDeviceSwitch(FMOD_RESULT switchResult)
{
    m_ConfigurationChangePending = true;
    m_DeviceWasChanged = true;
    if (switchResult != FMOD_OK)
    {
        WarnFailedDeviceSwitch(switchResult);
        m_ResetRequested = true;
    }
}

void AudioOutput::RecordError(FMOD_RESULT result)
{
    m_LastErrorString = FMODErrorText(result);
    m_LastErrorCode = result;
}

// When nothing is pending it returns false and leaves deviceWasChanged untouched, so the caller
// may read that value only after true. Several changes before a call are reported as one.
bool AudioOutput::TakeConfigurationChange(bool& deviceWasChanged)
{
    if (!m_ConfigurationChangePending)
        return false;
    m_ConfigurationChangePending = false;
    deviceWasChanged = m_DeviceWasChanged;
    m_DeviceWasChanged = false;
    return true;
}

// Clearing on read gives one rebuild for a request, however many failed switches came before the
// call.
bool AudioOutput::TakeResetRequest()
{
    bool requested = m_ResetRequested;
    m_ResetRequested = false;
    return requested;
}
