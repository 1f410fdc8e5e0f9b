#include "Runtime/Audio/AudioManager.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "Platform/FMOD/FMOD.h"
#include "Runtime/Audio/Clips/AudioClip.h"
#include "Runtime/Audio/Effects/AudioCustomFilter.h"
#include "Runtime/Audio/Effects/AudioEffectDefinitionWrapper.h"
#include "Runtime/Audio/Sources/AudioListener.h"
#include "Runtime/Audio/Effects/AudioScriptBufferManager.h"
#include "Runtime/Audio/Sources/AudioSource.h"
#include "Runtime/Audio/Kit/AudioFMODCallbacks.h"
#include "Runtime/Audio/Kit/AudioHostInfo.h"
#include "Runtime/Audio/Kit/FMODCallCheck.h"
#include "Runtime/Audio/Mixer/AudioMixer.h"
#include "Runtime/Audio/Sound/SoundManager.h"
#include "Runtime/CoreServices/CommandLine/CommandLine.h"
#include "Runtime/CoreServices/Logging/LogAssert.h"
#include "Runtime/CoreServices/Strings/FormatString.h"
#include "Runtime/Mono/CoreScriptingClasses.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/ScriptingInvocation.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/ManagerContext.h"
#include "Runtime/ObjectModel/Serialize/CheckedReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/RemapTransfer.h"
#include "Runtime/ObjectModel/Serialize/StreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/StreamWriteTransfer.h"
#include "Runtime/ObjectModel/Serialize/SwappedStreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"
#include "Runtime/SceneGraph/Player/PlayerPause.h"
#include "Runtime/SceneGraph/Player/PlayerSettings.h"
#include "Runtime/SceneGraph/TimeManager.h"
#include "Runtime/SceneGraph/Transform.h"

namespace
{
const char* const kSource = "Runtime/Audio/AudioManager";
constexpr int kNoSoundOutput = FMOD_OUTPUTTYPE_NOSOUND;
constexpr unsigned int kStreamBufferBytes = 64000;
constexpr int kMaxNotificationDepth = 2;

const char* const kPrefixInitialize = "FMOD failed to initialize ... ";
const char* const kPrefixChannelGroups = "FMOD failed to setup channel groups ... ";
const char* const kPrefixDriverCaps = "FMOD failed to get driver capabilities ... ";

void InvokeManagedConfigurationChanged(bool deviceWasChanged)
{
    if (!HasCoreScriptingClasses())
        return;
    ScriptingMethodHandle method = GetCoreScriptingClasses().audioSettingsInvokeOnAudioConfigurationChanged;
    if (method.IsEmpty())
        return;
    ScriptingInvocation invocation(method);
    invocation.arguments.AddBoolean(deviceWasChanged);
    ScriptingExceptionPtr exception = nullptr;
    invocation.Invoke(&exception);
}

AudioConfigurationChangedHook gConfigurationChangedHook = &InvokeManagedConfigurationChanged;

// The buffers stay for the rest of the run once made: the mixer thread may hold the pointer.
std::atomic<AudioScriptBufferManager*> gScriptBuffers{nullptr};

// The master unit: advances the host tick by each block and passes the signal on unchanged.
FMOD_RESULT MasterUnitRead(FMOD_DSP_STATE*, float* in, float* out, unsigned int length, int inChannels, int)
{
    GetAudioHostInfo().dspTick.fetch_add(length, std::memory_order_relaxed);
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
    if (drivers < 1)
        return FMOD_OK;
    result = system->setDriver(0);
    if (AudioManager* manager = FindAudioManager())
        manager->NoteDefaultDeviceSwitch(result);
    else if (result != FMOD_OK)
        WarnFailedDeviceSwitch(result);
    return result;
}

template <class T>
T Clamped(T value, T low, T high)
{
    return std::min(std::max(value, low), high);
}
}  // namespace

void SetAudioConfigurationChangedHook(AudioConfigurationChangedHook hook)
{
    gConfigurationChangedHook = hook != nullptr ? hook : &InvokeManagedConfigurationChanged;
}

AudioManager::AudioManager(MemoryLabel label, ObjectCreationMode mode) : GlobalGameManager(label, mode) {}

template <class TransferFunction>
void AudioManager::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    constexpr uint32_t kVolumeMetaFlag = 0x800;
    transfer.Transfer(m_Volume, "m_Volume", kVolumeMetaFlag);
    transfer.Transfer(m_RolloffScale, "Rolloff Scale");
    transfer.Transfer(m_DopplerFactor, "Doppler Factor");
    transfer.Transfer(m_DefaultSpeakerMode, "Default Speaker Mode");
    transfer.Transfer(m_SampleRate, "m_SampleRate");
    transfer.Transfer(m_DSPBufferSize, "m_DSPBufferSize");
    transfer.Transfer(m_VirtualVoiceCount, "m_VirtualVoiceCount");
    transfer.Transfer(m_RealVoiceCount, "m_RealVoiceCount");
    transfer.Transfer(m_SpatializerPlugin, "m_SpatializerPlugin");
    transfer.Align();
    transfer.Transfer(m_DisableAudio, "m_DisableAudio", kMetaFlagAlignBytes);
}

ORVEX_IMPLEMENT_OBJECT_CLASS(AudioManager)

AudioManager& GetAudioManager()
{
    return *static_cast<AudioManager*>(GetManagerFromContext(kAudioManager));
}

AudioManager* FindAudioManager()
{
    return dynamic_cast<AudioManager*>(FindManagerInContext(kAudioManager));
}

void AudioManager::Reset()
{
    Super::Reset();
    m_Volume = 1.0f;
    m_RolloffScale = 1.0f;
    m_DopplerFactor = 1.0f;
    m_DefaultSpeakerMode = 2;
    m_SampleRate = 0;
    m_DSPBufferSize = 0;
    m_VirtualVoiceCount = 512;
    m_RealVoiceCount = 32;
    m_SpatializerPlugin.clear();
    m_DisableAudio = false;
    m_RequestedOutputGUID = FMOD_GUID{};
}

void AudioManager::CheckConsistency()
{
    Super::CheckConsistency();
    // Written so that a NaN from stored data lands on the low end.
    m_Volume = m_Volume > 0.0f ? std::min(m_Volume, 1.0f) : 0.0f;
    m_RolloffScale = m_RolloffScale > 0.0f ? std::min(m_RolloffScale, 10.0f) : 0.0f;
    m_DopplerFactor = m_DopplerFactor > 0.0f ? std::min(m_DopplerFactor, 10.0f) : 0.0f;
    m_DefaultSpeakerMode = Clamped(m_DefaultSpeakerMode, 1, 7);
    m_SampleRate = Clamped(m_SampleRate, 0, 96000);
    m_DSPBufferSize = Clamped(m_DSPBufferSize, 0, 8192);
    m_VirtualVoiceCount = Clamped(m_VirtualVoiceCount, 1, 4095);
    m_RealVoiceCount = Clamped(m_RealVoiceCount, 1, 255);
}

bool AudioManager::CheckStep(FMOD_RESULT result, const char* prefix)
{
    if (result == FMOD_OK)
        return true;
    m_LastErrorString = FMODErrorText(result);
    m_LastErrorCode = result;
    ErrorString(std::string(prefix) + m_LastErrorString);
    return false;
}

void AudioManager::CopyActiveSettings()
{
    m_ActiveSpeakerMode = m_DefaultSpeakerMode;
    m_ActiveSampleRate = m_SampleRate;
    m_ActiveDSPBufferSize = m_DSPBufferSize;
    m_ActiveVirtualVoiceCount = m_VirtualVoiceCount;
    m_ActiveRealVoiceCount = m_RealVoiceCount;
}

bool AudioManager::ActiveSettingsDiffer() const
{
    return m_ActiveSampleRate != m_SampleRate || m_ActiveDSPBufferSize != m_DSPBufferSize ||
           m_ActiveSpeakerMode != m_DefaultSpeakerMode || m_ActiveVirtualVoiceCount != m_VirtualVoiceCount ||
           m_ActiveRealVoiceCount != m_RealVoiceCount;
}

void AudioManager::ReleaseSystem()
{
    if (m_FMODSystem == nullptr)
        return;
    m_FMODSystem->release();
    m_FMODSystem = nullptr;
}

void AudioManager::FailOutputSetUp()
{
    CloseFMOD();
    ReleaseSystem();
    m_DisableAudio = true;
}

bool AudioManager::InitAudioSystem()
{
    if (m_DisableAudio)
        return false;
    FMOD::Debug_SetLevel(static_cast<FMOD_DEBUGLEVEL>(std::atoi(GetCommandLineArgumentValue("fmoddebuglevel").c_str())));
    if (m_FMODSystem == nullptr)
    {
        FMOD::Memory_Initialize(nullptr, 0, &AudioFMODCallbacks::Allocate, &AudioFMODCallbacks::Reallocate,
                                &AudioFMODCallbacks::Free, FMOD_MEMORY_ALL);
        FMOD::System* system = nullptr;
        if (!CheckStep(FMOD::System_Create(&system), kPrefixInitialize))
            return false;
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
    m_FMODSystem->getSoftwareFormat(&rate, nullptr, nullptr, nullptr, nullptr, nullptr);
    host.sampleRate.store(rate, std::memory_order_relaxed);
    host.dspBufferSize.store(m_DSPBufferSize, std::memory_order_relaxed);
    host.dspTick.store(GetDSPClock(), std::memory_order_relaxed);

    CreateMasterUnit();
    if (!CreateChannelGroups())
        return false;
    RerouteSFXReverb();
    CopyActiveSettings();
    m_SoundManager = NewLabeled<SoundManager>(kMemAudio, m_FMODSystem);
    GetScriptBufferManager();
    return true;
}

bool AudioManager::SetUpOutput()
{
    int drivers = 0;
    if (!CheckStep(m_FMODSystem->getNumDrivers(&drivers), "FMOD failed to get number of drivers ... "))
        return false;
    if (drivers == 0 && !CheckStep(m_FMODSystem->setOutput(kNoSoundOutput), "FMOD failed to initialize nosound device ... "))
        return false;
    int driver = 0;
    m_FMODSystem->getDriver(&driver);
    if (!CheckStep(m_FMODSystem->getDriverCaps(driver, &m_DriverCaps, nullptr, &m_DriverSpeakerMode), kPrefixDriverCaps))
        return false;
    CopyActiveSettings();
    if (m_DriverSpeakerMode < m_ActiveSpeakerMode && m_ActiveSpeakerMode != FMOD_SPEAKERMODE_MAX_REQUESTABLE)
        m_ActiveSpeakerMode = m_DriverSpeakerMode;

    // The extra driver data of the device's audio session: the category, then whether the game
    // mixes with other applications. It means nothing to the outputs here.
    PlayerSettings* settings = FindPlayerSettings();
    bool overrideMusic = settings != nullptr && settings->overrideIPodMusic;
    bool prepareRecording = settings != nullptr && settings->prepareIOSForRecording;
    uint8_t extraDriverData[8] = {};
    int32_t category = prepareRecording ? 4 : overrideMusic ? 2 : 1;
    std::memcpy(extraDriverData, &category, sizeof(category));
    extraDriverData[5] = overrideMusic ? 0 : 1;

    FMOD_RESULT result = m_FMODSystem->setSpeakerMode(m_ActiveSpeakerMode);
    if (result != FMOD_OK)
    {
        WarningString("FMOD could not set speaker mode to the one specified in the project settings. Falling back to stereo.");
        result = m_FMODSystem->setSpeakerMode(FMOD_SPEAKERMODE_STEREO);
    }
    if (!CheckStep(result, "FMOD failed to set speaker mode ... "))
        return false;
    if (m_DSPBufferSize != 0)
    {
        int bufferCount = 0;
        if (!CheckStep(m_FMODSystem->getDSPBufferSize(nullptr, &bufferCount), "FMOD failed to get DSP Buffer size ... ") ||
            !CheckStep(m_FMODSystem->setDSPBufferSize(unsigned(m_DSPBufferSize), bufferCount), "FMOD failed to set DSP Buffer size ... "))
            return false;
    }
    int rate = 0;
    FMOD_SOUND_FORMAT format = FMOD_SOUND_FORMAT_NONE;
    FMOD_DSP_RESAMPLER resampler = FMOD_DSP_RESAMPLER_LINEAR;
    if (!CheckStep(m_FMODSystem->getSoftwareFormat(&rate, &format, nullptr, nullptr, &resampler, nullptr), kPrefixDriverCaps))
        return false;
    int requestedRate = m_ActiveSampleRate != 0 ? m_ActiveSampleRate : rate;
    result = m_FMODSystem->setSoftwareFormat(requestedRate, format, 0, 8, resampler);
    if (result == FMOD_ERR_INVALID_PARAM)
        result = m_FMODSystem->setSoftwareFormat(rate, format, 0, 8, resampler);
    if (!CheckStep(result, kPrefixDriverCaps))
        return false;
    if (!CheckStep(m_FMODSystem->setSoftwareChannels(m_RealVoiceCount), "FMOD failed to set software channel count ... "))
        return false;
    result = m_FMODSystem->init(m_VirtualVoiceCount, 0, extraDriverData);
    if (result != FMOD_OK)
    {
        ErrorString("FMOD failed to initialize the output device, attempting to initialize the null output.");
        m_FMODSystem->setOutput(kNoSoundOutput);
        result = m_FMODSystem->init(m_VirtualVoiceCount, 0, extraDriverData);
    }
    return CheckStep(result, kPrefixInitialize);
}

void AudioManager::CreateMasterUnit()
{
    FMOD_DSP_DESCRIPTION description;
    std::memset(&description, 0, sizeof(description));
    std::strncpy(description.name, "MasterDSP", sizeof(description.name) - 1);
    description.read = &MasterUnitRead;
    if (ORVEX_FMOD_CHECK(kSource, "m_FMODSystem->createDSP(&masterDescription, &m_MasterDSP)",
                         m_FMODSystem->createDSP(&description, &m_MasterDSP)) != FMOD_OK)
        return;
    ORVEX_FMOD_CHECK(kSource, "m_ChannelGroup_FMODMaster->addDSP(m_MasterDSP, NULL)",
                     m_ChannelGroup_FMODMaster->addDSP(m_MasterDSP, nullptr));
}

bool AudioManager::CreateChannelGroups()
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

void AudioManager::RerouteSFXReverb()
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
        if (std::memcmp(name, "SFX Reverb", 11) != 0)
            continue;
        ORVEX_FMOD_CHECK(kSource, "dspToBeRerouted->disconnectAll(false, true)", dspToBeRerouted->disconnectAll(false, true));
        ORVEX_FMOD_CHECK(kSource, "dspTarget->addInput(dspToBeRerouted, NULL)", dspTarget->addInput(dspToBeRerouted, nullptr));
    }
}

void AudioManager::CloseFMOD()
{
    if (m_FMODSystem == nullptr)
        return;
    ReleaseAudioMixers();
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
    m_ChannelGroup_FMODMaster = nullptr;

    std::vector<Object*> clips;
    Object::FindObjectsOfType(AudioClip::kClassID, clips, false);
    for (Object* clip : clips)
        static_cast<AudioClip*>(clip)->ReleaseSound();
    if (m_SoundManager != nullptr)
        DeleteLabeled(m_SoundManager, kMemAudio);
    m_SoundManager = nullptr;
    m_FMODSystem->close();
    // Closing released every unit, the filters' among them.
    ForEachScriptFilter([](AudioCustomFilter& filter, MonoBehaviour&) { filter.ForgetDSP(); });
}

void AudioManager::ResetAudioSystem()
{
    if (m_FMODSystem == nullptr)
        return;
    CloseFMOD();
    InitAudioSystem();
    std::vector<Object*> clips;
    Object::FindObjectsOfType(AudioClip::kClassID, clips, false);
    for (Object* clip : clips)
        static_cast<AudioClip*>(clip)->RecreateSound();
    std::vector<Object*> sources;
    Object::FindObjectsOfType(AudioSource::kClassID, sources, false);
    for (Object* source : sources)
        static_cast<AudioSource*>(source)->AfterLoad(0);
    m_Listeners.ForEach([](AudioListener* listener) { listener->ApplyFilters(); });
    ForEachScriptFilter([](AudioCustomFilter& filter, MonoBehaviour&) {
        if (FMOD::DSP* dsp = filter.GetOrCreateDSP())
        {
            ORVEX_FMOD_CHECK(kSource, "dsp->setBypass(customFilter->m_SavedBypassState)", dsp->setBypass(filter.SavedBypassState()));
            filter.SetEnabledForMixer(!filter.SavedBypassState());
        }
    });
    m_ConfigurationChangePending = true;
    DeliverConfigurationChange();
}

void AudioManager::AfterLoad(int mode)
{
    Super::AfterLoad(mode);
    if (m_DisableAudio)
        return;
    if (m_FMODSystem == nullptr)
    {
        InitAudioSystem();
        m_IsPaused = false;
        if (m_FMODSystem == nullptr)
            return;
    }
    if (ActiveSettingsDiffer())
    {
        ResetAudioSystem();
        if (m_FMODSystem == nullptr)
            return;
    }
    m_ActiveVolume = m_Volume;
    if (m_ChannelGroup_FX_UseVol != nullptr)
        m_ChannelGroup_FX_UseVol->setVolume(m_ActiveVolume);
    if (m_ChannelGroup_NoFX_UseVol != nullptr)
        m_ChannelGroup_NoFX_UseVol->setVolume(m_ActiveVolume);
    m_FMODSystem->set3DSettings(m_DopplerFactor, 1.0f, m_RolloffScale);
}

void AudioManager::CleanupBeforeDestroy()
{
    if (m_FMODSystem != nullptr)
    {
        CloseFMOD();
        ReleaseSystem();
    }
    DestroyEffectDefinitions(m_EffectDefinitions);
    m_Listeners.Clear();
    m_Sources.Clear();
    m_PendingSources.Clear();
    Super::CleanupBeforeDestroy();
}

void AudioManager::Update()
{
    if (m_FMODSystem == nullptr)
        return;
    StartPendingSources();
    m_Listeners.ForEach([](AudioListener* listener) { listener->Update(); });
    m_Sources.ForEach([](AudioSource* source) { source->Update(); });
    TimeManager* time = GetTimeManagerPtr();
    UpdateAudioMixers(time != nullptr ? time->GetDeltaTime() : 0.0f);
    AudioHostInfo& host = GetAudioHostInfo();
    int rate = 0;
    m_FMODSystem->getSoftwareFormat(&rate, nullptr, nullptr, nullptr, nullptr, nullptr);
    host.sampleRate.store(rate, std::memory_order_relaxed);
    uint32_t flags = host.flags.load(std::memory_order_relaxed) | AudioHostInfo::kFlagUpdated;
    if (GetPlayerPause() != 0)
        flags |= AudioHostInfo::kFlagPlayerPaused;
    else
        flags &= ~AudioHostInfo::kFlagPlayerPaused;
    host.flags.store(flags, std::memory_order_relaxed);
    m_FMODSystem->update();
    if (m_ResetRequested)
    {
        m_ResetRequested = false;
        ResetAudioSystem();
    }
    DeliverConfigurationChange();
}

void AudioManager::FixedUpdate()
{
    if (m_FMODSystem == nullptr)
        return;
    m_Listeners.ForEach([](AudioListener* listener) { listener->FixedUpdate(); });
    m_Sources.ForEach([](AudioSource* source) { source->FixedUpdate(); });
}

void AudioManager::SetPause(bool paused)
{
    if (m_IsPaused == paused)
        return;
    m_IsPaused = paused;
    UpdatePauseState();
}

void AudioManager::SetApplicationPause(bool paused)
{
    if (m_IsApplicationPaused == paused)
        return;
    m_IsApplicationPaused = paused;
    UpdatePauseState();
}

bool AudioManager::IsPaused(bool ignoreListenerPause) const
{
    return m_IsApplicationPaused || (m_IsPaused && !ignoreListenerPause);
}

void AudioManager::UpdatePauseState()
{
    if (m_FMODSystem == nullptr)
        return;
    uint64_t clock = GetDSPClock();
    bool paused = m_IsPaused || m_IsApplicationPaused;
    if (paused && m_PauseStartDSPClock == 0)
    {
        m_PauseStartDSPClock = clock;
    }
    else if (!paused && m_PauseStartDSPClock != 0)
    {
        m_TotalPausedDSPTicks += clock - m_PauseStartDSPClock;
        m_PauseStartDSPClock = 0;
    }
    m_Sources.ForEach([](AudioSource* source) { source->UpdatePauseState(); });
}

void AudioManager::StartPendingSources()
{
    uint64_t now = GetDSPClock();
    m_PendingSources.ForEach([this, now](AudioSource* source) {
        double startTime = source->GetPendingStartTime();
        if (startTime != 0.0)
        {
            int rate = 0;
            m_FMODSystem->getSoftwareFormat(&rate, nullptr, nullptr, nullptr, nullptr, nullptr);
            source->ApplyScheduledStart(ComputeScheduledStartTick(startTime, rate, now, m_TotalPausedDSPTicks));
        }
        m_Sources.PushBack(source->GetPlayingNode());
        source->Update3DState();
        source->UpdatePauseState();
    });
    m_PendingSources.Clear();
}

void AudioManager::ScheduleSource(AudioSource& source, double startTime)
{
    source.SetPendingStartTime(startTime);
    m_PendingSources.PushBack(source.GetPendingNode());
}

void AudioManager::RemoveFromLists(AudioSource& source)
{
    source.GetPendingNode().Unlink();
    source.GetPlayingNode().Unlink();
}

void AudioManager::RemoveFromPending(AudioSource& source)
{
    source.GetPendingNode().Unlink();
}

void AudioManager::UpdateRouting()
{
    m_Sources.ForEach([](AudioSource* source) { source->ConnectGroups(); });
}

uint64_t AudioManager::GetDSPClock() const
{
    if (m_FMODSystem == nullptr)
        return 0;
    unsigned int high = 0;
    unsigned int low = 0;
    m_FMODSystem->getDSPClock(&high, &low);
    return uint64_t(high) << 32 | low;
}

float InverseDeltaTimeOfStep()
{
    TimeManager* time = GetTimeManagerPtr();
    return time != nullptr ? time->GetInvDeltaTime() : 0.0f;
}

AudioScriptBufferManager* GetPublishedScriptBufferManager()
{
    return gScriptBuffers.load(std::memory_order_acquire);
}

AudioScriptBufferManager* AudioManager::GetScriptBufferManager()
{
    if (AudioScriptBufferManager* buffers = gScriptBuffers.load(std::memory_order_acquire))
        return buffers;
    if (m_DisableAudio || m_FMODSystem == nullptr || GetAudioFloatClass() == nullptr)
        return nullptr;
    AudioScriptBufferManager* buffers = NewLabeled<AudioScriptBufferManager>(kMemAudio);
    if (buffers == nullptr || !buffers->Init(*m_FMODSystem))
    {
        DeleteLabeled(buffers, kMemAudio);
        return nullptr;
    }
    gScriptBuffers.store(buffers, std::memory_order_release);
    return buffers;
}

void AudioManager::AddListener(AudioListener& listener)
{
    m_Listeners.PushBack(listener.GetManagerNode());
}

void AudioManager::RemoveListener(AudioListener& listener)
{
    listener.GetManagerNode().Unlink();
}

int32_t AudioManager::GetAutomaticUpdateMode(const GameObject& gameObject)
{
    constexpr int kRigidbodyClassID = 54;
    const GameObject* at = &gameObject;
    while (at != nullptr)
    {
        if (at->FindComponentByExactClassID(kRigidbodyClassID) != nullptr)
            return AudioListener::kVelocityUpdateFixed;
        const Transform* transform = static_cast<const Transform*>(at->GetTransform());
        const Transform* parent = transform != nullptr ? transform->GetParent() : nullptr;
        at = parent != nullptr ? parent->GetGameObject() : nullptr;
    }
    return AudioListener::kVelocityUpdateDynamic;
}

const dynamic_array<AudioEffectDefinitionWrapper*>& AudioManager::EnumerateEffectDefinitions()
{
    ::EnumerateEffectDefinitions(m_EffectDefinitions, m_DisableAudio);
    return m_EffectDefinitions;
}

AudioEffectDefinitionWrapper* AudioManager::GetSpatializerDefinition()
{
    dynamic_array<AudioEffectDefinitionWrapper*> spatializers(kMemAudioTemp);
    ListSpatializerDefinitions(EnumerateEffectDefinitions(), spatializers);
    for (AudioEffectDefinitionWrapper* wrapper : spatializers)
        if (m_SpatializerPlugin == std::string(wrapper->GetDefinition()->name, strnlen(wrapper->GetDefinition()->name, sizeof(wrapper->GetDefinition()->name))))
            return wrapper;
    return nullptr;
}

void AudioManager::SetListenerAttributes(const FMOD_VECTOR& position, const FMOD_VECTOR& velocity, const FMOD_VECTOR& forward,
                                         const FMOD_VECTOR& up)
{
    if (m_FMODSystem != nullptr)
        m_FMODSystem->set3DListenerAttributes(0, &position, &velocity, &forward, &up);
}

FMOD_MODE AudioManager::ModeOfCreatedSound(FMOD_SOUND_TYPE soundType, bool stream, bool compressed)
{
    FMOD_MODE mode = stream ? 0x20000D1u : compressed ? 0x2000251u : 0x2000151u;
    if (soundType == FMOD_SOUND_TYPE_MPEG)
        mode = (mode & ~FMOD_IGNORETAGS) | FMOD_MPEGSEARCH;
    if (soundType == FMOD_SOUND_TYPE_RAW)
        mode |= FMOD_OPENRAW;
    return mode;
}

FMOD::Sound* AudioManager::CreateFMODSound(const char* data, FMOD_SOUND_TYPE soundType, FMOD_SOUND_FORMAT format, int frequency,
                                           int channels, bool stream, bool compressed, SampleClip* clip)
{
    if (m_FMODSystem == nullptr)
        return nullptr;
    FMOD_CREATESOUNDEXINFO info;
    std::memset(&info, 0, sizeof(info));
    info.cbsize = 216;
    info.format = format;
    info.decodebuffersize = 16384;
    info.suggestedsoundtype = soundType;
    info.numchannels = channels;
    info.defaultfrequency = frequency;
    info.userdata = const_cast<char*>(data);
    info.useropen = &AudioFMODCallbacks::FileOpen;
    info.userclose = &AudioFMODCallbacks::FileClose;
    info.userread = &AudioFMODCallbacks::FileRead;
    info.userseek = &AudioFMODCallbacks::FileSeek;
    FMOD_MODE mode = ModeOfCreatedSound(soundType, stream, compressed);
    SoundHandle::Instance* instance = nullptr;
    FMOD_RESULT result = CreateFMODSoundInstance(&instance, data, mode, clip, 0, 0, &info);
    if (result != FMOD_OK)
    {
        m_LastErrorString = FMODErrorText(result);
        m_LastErrorCode = result;
        return nullptr;
    }
    FMOD::Sound* sound = instance->m_FSB;
    // The caller owns the kit sound from here; the record that opened it goes.
    instance->m_FSB = nullptr;
    sound->setUserData(nullptr);
    DeleteLabeled(instance, kMemAudio);
    return sound;
}

bool AudioManager::SetOutputDriverByGUID(const FMOD_GUID* guid)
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

void AudioManager::SetRequestedOutputGUID(const FMOD_GUID* guid)
{
    m_RequestedOutputGUID = guid != nullptr ? *guid : FMOD_GUID{};
}

void AudioManager::NoteDefaultDeviceSwitch(FMOD_RESULT switchResult)
{
    m_ConfigurationChangePending = true;
    m_DeviceWasChanged = true;
    if (switchResult != FMOD_OK)
    {
        WarnFailedDeviceSwitch(switchResult);
        m_ResetRequested = true;
    }
}

void AudioManager::DeliverConfigurationChange()
{
    if (!m_ConfigurationChangePending)
        return;
    m_ConfigurationChangePending = false;
    bool deviceWasChanged = m_DeviceWasChanged;
    m_DeviceWasChanged = false;
    int depth = m_ConfigurationChangeDepth++;
    if (depth < kMaxNotificationDepth)
        gConfigurationChangedHook(deviceWasChanged);
    else
        ErrorString("It appears that OnAudioConfigurationChanged is being called recursively and therefore the calls have been "
                    "aborted after two recursions. Use the deviceWasChanged argument to only call "
                    "AudioSettings.SetConfiguration in response to device changes.");
    --m_ConfigurationChangeDepth;
}
