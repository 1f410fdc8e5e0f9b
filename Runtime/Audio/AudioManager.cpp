/*
 * Runs the engine's audio from the main thread, on top of an output object that holds the FMOD
 * system. AfterLoad opens that output and applies the stored settings; Update then moves scheduled
 * sources to the playing list, updates listeners, sources and mixers, and lets FMOD process the
 * result. The frame updates and the sound-creating methods return early while there is no FMOD
 * system. Pauses are measured in DSP ticks so that scheduled starts can take them into account.
 * The script buffers reach the mixer thread through one atomic pointer.
 */
#include "Runtime/Audio/AudioManager.h"

#include <algorithm>
#include <atomic>
#include <cstring>

#include "Platform/FMOD/FMOD.h"
#include "Runtime/Audio/Clips/AudioClip.h"
#include "Runtime/Audio/Effects/AudioEffectDefinitionWrapper.h"
#include "Runtime/Audio/Effects/AudioScriptBufferManager.h"
#include "Runtime/Audio/Kit/AudioFMODCallbacks.h"
#include "Runtime/Audio/Kit/AudioHostInfo.h"
#include "Runtime/Audio/Mixer/AudioMixer.h"
#include "Runtime/Audio/Sound/SoundManager.h"
#include "Runtime/Audio/Sources/AudioListener.h"
#include "Runtime/Audio/Sources/AudioSource.h"
#include "Runtime/CoreServices/Logging/LogAssert.h"
#include "Runtime/Mono/CoreScriptingClasses.h"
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
#include "Runtime/SceneGraph/TimeManager.h"
#include "Runtime/SceneGraph/Transform.h"

namespace
{
// Depths 0 and 1 are delivered: a change made inside a handler is still reported, a third nested
// one is not.
constexpr int kMaxNotificationDepth = 2;

// Does nothing until the core scripting classes exist and the managed method was found, so changes
// during startup are not reported to scripts.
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

template <class T>
T Clamped(T value, T low, T high)
{
    return std::min(std::max(value, low), high);
}
}  // namespace

void SetAudioConfigurationChangedHook(AudioConfigurationChangedHook hook)
{
    // Null restores the managed default, so the hook is never null and DeliverConfigurationChange
    // can call it without a test.
    gConfigurationChangedHook = hook != nullptr ? hook : &InvokeManagedConfigurationChanged;
}

AudioManager::AudioManager(MemoryLabel label, ObjectCreationMode mode) : GlobalGameManager(label, mode) {}

// One function serves reading and writing, so the order of the lines is the layout of the stored
// data. The names, including those with spaces, are part of the stored format; moving or renaming
// a field affects existing projects.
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
    // The string before this has a variable length, so the position is aligned again before the
    // next field.
    transfer.Align();
    transfer.Transfer(m_DisableAudio, "m_DisableAudio", kMetaFlagAlignBytes);
}

ORVEX_IMPLEMENT_OBJECT_CLASS(AudioManager)

AudioManager& GetAudioManager()
{
    // The cast is unchecked and the result dereferenced, so the manager must already exist; code
    // that may run without one uses FindAudioManager.
    return *static_cast<AudioManager*>(GetManagerFromContext(kAudioManager));
}

AudioManager* FindAudioManager()
{
    return dynamic_cast<AudioManager*>(FindManagerInContext(kAudioManager));
}

// Repeats the defaults of the member initialisers, so a change to one belongs in the other too. It
// also drops the requested output device, which is not among the transferred settings.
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
    m_Output.SetRequestedOutputGUID(nullptr);
}

void AudioManager::CheckConsistency()
{
    Super::CheckConsistency();
    // Written so that a NaN from stored data lands on the low end.
    m_Volume = m_Volume > 0.0f ? std::min(m_Volume, 1.0f) : 0.0f;
    m_RolloffScale = m_RolloffScale > 0.0f ? std::min(m_RolloffScale, 10.0f) : 0.0f;
    m_DopplerFactor = m_DopplerFactor > 0.0f ? std::min(m_DopplerFactor, 10.0f) : 0.0f;
    // Out-of-range integers move to the nearest bound: speaker mode 0 becomes 1, and a sample rate
    // of 192000 becomes 96000. Sample rate and buffer size may stay 0, their default, while both
    // voice counts are at least 1.
    m_DefaultSpeakerMode = Clamped(m_DefaultSpeakerMode, 1, 7);
    m_SampleRate = Clamped(m_SampleRate, 0, 96000);
    m_DSPBufferSize = Clamped(m_DSPBufferSize, 0, 8192);
    m_VirtualVoiceCount = Clamped(m_VirtualVoiceCount, 1, 4095);
    m_RealVoiceCount = Clamped(m_RealVoiceCount, 1, 255);
}

// Brings the output in line with the freshly loaded settings. The FMOD system is tested again
// after the start and after the reset, because either can leave none behind and the calls below
// need one.
void AudioManager::AfterLoad(int mode)
{
    Super::AfterLoad(mode);
    if (m_DisableAudio)
        return;
    if (GetFMODSystem() == nullptr)
    {
        InitAudioSystem();
        m_IsPaused = false;
        if (GetFMODSystem() == nullptr)
            return;
    }
    // A system that was already running may have been built from other settings, so it is rebuilt
    // before the volume and 3D settings are applied to its groups.
    if (m_Output.ActiveSettingsDiffer())
    {
        ResetAudioSystem();
        if (GetFMODSystem() == nullptr)
            return;
    }
    m_ActiveVolume = m_Volume;
    if (FMOD::ChannelGroup* group = GetChannelGroup_FX_UseVolume())
        group->setVolume(m_ActiveVolume);
    if (FMOD::ChannelGroup* group = GetChannelGroup_NoFX_UseVolume())
        group->setVolume(m_ActiveVolume);
    // The middle argument is FMOD's distance factor; 1 makes one world unit one metre.
    GetFMODSystem()->set3DSettings(m_DopplerFactor, 1.0f, m_RolloffScale);
}

void AudioManager::CleanupBeforeDestroy()
{
    if (GetFMODSystem() != nullptr)
    {
        // The output is closed and its system released while the listener and source lists still
        // stand; they are emptied afterwards.
        m_Output.CloseFMOD();
        m_Output.ReleaseSystem();
    }
    DestroyEffectDefinitions(m_EffectDefinitions);
    m_Listeners.Clear();
    m_Sources.Clear();
    m_PendingSources.Clear();
    Super::CleanupBeforeDestroy();
}

void AudioManager::Update()
{
    if (GetFMODSystem() == nullptr)
        return;
    // Pending sources move first, so one scheduled since the last frame gets its Update in this
    // same frame. Listeners follow before the sources, which measure their distance to the first
    // listener.
    StartPendingSources();
    m_Listeners.ForEach([](AudioListener* listener) { listener->Update(); });
    m_Sources.ForEach([](AudioSource* source) { source->Update(); });
    TimeManager* time = GetTimeManagerPtr();
    UpdateAudioMixers(time != nullptr ? time->GetDeltaTime() : 0.0f);
    AudioHostInfo& host = GetAudioHostInfo();
    int rate = 0;
    // The rate is asked for every frame, since a reset of the output can change it.
    GetFMODSystem()->getSoftwareFormat(&rate, nullptr, nullptr, nullptr, nullptr, nullptr);
    host.sampleRate.store(rate, std::memory_order_relaxed);
    // The old flags are loaded and only two bits changed, so other bits in the word survive.
    uint32_t flags = host.flags.load(std::memory_order_relaxed) | AudioHostInfo::kFlagUpdated;
    if (GetPlayerPause() != 0)
        flags |= AudioHostInfo::kFlagPlayerPaused;
    else
        flags &= ~AudioHostInfo::kFlagPlayerPaused;
    host.flags.store(flags, std::memory_order_relaxed);
    // FMOD's update comes after the listeners, sources and mixers, so it works with this frame's
    // values.
    GetFMODSystem()->update();
    // The reset waits until the frame's work on the current system is done. Configuration changes
    // are delivered after it, so a handler meets the rebuilt output.
    if (m_Output.TakeResetRequest())
        ResetAudioSystem();
    DeliverConfigurationChange();
}

void AudioManager::FixedUpdate()
{
    if (GetFMODSystem() == nullptr)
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
    // An application pause counts for every caller; ignoreListenerPause lifts only the pause set
    // through SetPause.
    return m_IsApplicationPaused || (m_IsPaused && !ignoreListenerPause);
}

// Keeps the total of paused ticks, with a start clock of 0 meaning that no pause is being
// measured. The two pause flags share one span: SetPause at tick 48,000, an application pause at
// 60,000 and the end of both by 96,000 add 48,000 ticks once. The sources are told after the total
// is up to date.
void AudioManager::UpdatePauseState()
{
    if (GetFMODSystem() == nullptr)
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
    // The clock is read once, so sources that start in the same pass are scheduled against the
    // same tick.
    uint64_t now = GetDSPClock();
    m_PendingSources.ForEach([this, now](AudioSource* source) {
        double startTime = source->GetPendingStartTime();
        // A start time of 0 means no scheduled tick; the source just joins the playing list.
        if (startTime != 0.0)
        {
            int rate = 0;
            GetFMODSystem()->getSoftwareFormat(&rate, nullptr, nullptr, nullptr, nullptr, nullptr);
            source->ApplyScheduledStart(ComputeScheduledStartTick(startTime, rate, now, m_TotalPausedDSPTicks));
        }
        // A source has separate nodes for the two lists, so it can join the playing list while the
        // pending list is still being walked. The pending list is emptied in one go after the
        // walk.
        m_Sources.PushBack(source->GetPlayingNode());
        source->Update3DState();
        source->UpdatePauseState();
    });
    m_PendingSources.Clear();
}

// Only queues the source; it joins the playing list in the next Update that finds an FMOD system.
void AudioManager::ScheduleSource(AudioSource& source, double startTime)
{
    source.SetPendingStartTime(startTime);
    m_PendingSources.PushBack(source.GetPendingNode());
}

// Unlinks both nodes without asking which list the source is in, so it relies on Unlink accepting
// a node that is in none. RemoveFromPending leaves a playing source in its list.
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

float InverseDeltaTimeOfStep()
{
    TimeManager* time = GetTimeManagerPtr();
    return time != nullptr ? time->GetInvDeltaTime() : 0.0f;
}

AudioScriptBufferManager* GetPublishedScriptBufferManager()
{
    // The acquire pairs with the release store in GetScriptBufferManager: a thread that sees the
    // pointer also sees the finished Init.
    return gScriptBuffers.load(std::memory_order_acquire);
}

AudioScriptBufferManager* AudioManager::GetScriptBufferManager()
{
    if (AudioScriptBufferManager* buffers = gScriptBuffers.load(std::memory_order_acquire))
        return buffers;
    // None of these conditions is remembered, so a call made too early returns null and a later
    // one tries again.
    if (m_DisableAudio || GetFMODSystem() == nullptr || GetAudioFloatClass() == nullptr)
        return nullptr;
    AudioScriptBufferManager* buffers = NewLabeled<AudioScriptBufferManager>(kMemAudio);
    // The buffers are published only after Init succeeds; on failure they are deleted and the
    // pointer stays null, so the mixer thread never gets half-made ones.
    if (buffers == nullptr || !buffers->Init(*GetFMODSystem()))
    {
        DeleteLabeled(buffers, kMemAudio);
        return nullptr;
    }
    gScriptBuffers.store(buffers, std::memory_order_release);
    return buffers;
}

void AudioManager::ApplyListenerFilters()
{
    m_Listeners.ForEach([](AudioListener* listener) { listener->ApplyFilters(); });
}

void AudioManager::AddListener(AudioListener& listener)
{
    // New listeners go to the back, so the first enabled one stays the listener that sources
    // measure to until it is removed.
    m_Listeners.PushBack(listener.GetManagerNode());
}

void AudioManager::RemoveListener(AudioListener& listener)
{
    listener.GetManagerNode().Unlink();
}

// Walks from the object up through its transform parents and stops at the first rigidbody. A wheel
// without one under a car that has one gets fixed updates; a chain without any ends at the root
// with the per-frame mode.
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

// The :: in the body is needed: without it the name finds this member, which takes no arguments.
// Callers get a reference to the manager's own array, which the next call refreshes.
const dynamic_array<AudioEffectDefinitionWrapper*>& AudioManager::EnumerateEffectDefinitions()
{
    ::EnumerateEffectDefinitions(m_EffectDefinitions, m_DisableAudio);
    return m_EffectDefinitions;
}

AudioEffectDefinitionWrapper* AudioManager::GetSpatializerDefinition()
{
    dynamic_array<AudioEffectDefinitionWrapper*> spatializers(kMemAudioTemp);
    ListSpatializerDefinitions(EnumerateEffectDefinitions(), spatializers);
    // The stored plug-in name is compared with each definition's name. strnlen keeps the read
    // inside the fixed-size name field even when the name fills it without a terminator.
    for (AudioEffectDefinitionWrapper* wrapper : spatializers)
        if (m_SpatializerPlugin == std::string(wrapper->GetDefinition()->name, strnlen(wrapper->GetDefinition()->name, sizeof(wrapper->GetDefinition()->name))))
            return wrapper;
    return nullptr;
}

void AudioManager::SetListenerAttributes(const FMOD_VECTOR& position, const FMOD_VECTOR& velocity, const FMOD_VECTOR& forward,
                                         const FMOD_VECTOR& up)
{
    if (GetFMODSystem() != nullptr)
        GetFMODSystem()->set3DListenerAttributes(0, &position, &velocity, &forward, &up);
}

FMOD_MODE AudioManager::ModeOfCreatedSound(FMOD_SOUND_TYPE soundType, bool stream, bool compressed)
{
    // Stream is tested first, so a sound that is both streamed and compressed gets the stream
    // mode.
    FMOD_MODE mode = stream ? 0x20000D1u : compressed ? 0x2000251u : 0x2000151u;
    // MPEG data has its tags read and its frames searched for, where the base modes ignore tags;
    // raw data has no header, so its format must come from the caller's info.
    if (soundType == FMOD_SOUND_TYPE_MPEG)
        mode = (mode & ~FMOD_IGNORETAGS) | FMOD_MPEGSEARCH;
    if (soundType == FMOD_SOUND_TYPE_RAW)
        mode |= FMOD_OPENRAW;
    return mode;
}

FMOD::Sound* AudioManager::CreateFMODSound(const char* data, FMOD_SOUND_TYPE soundType, FMOD_SOUND_FORMAT format, int frequency,
                                           int channels, bool stream, bool compressed, SoundClip* clip)
{
    if (GetFMODSystem() == nullptr)
        return nullptr;
    FMOD_CREATESOUNDEXINFO info;
    // Fields not set below must be zero, because FMOD takes a nonzero field as a request.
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
        m_Output.RecordError(result);
        return nullptr;
    }
    FMOD::Sound* sound = instance->m_FSB;
    // The caller owns the kit sound from here; the record that opened it goes.
    instance->m_FSB = nullptr;
    // The user data is cleared because the record is deleted next and the sound outlives it.
    sound->setUserData(nullptr);
    DeleteLabeled(instance, kMemAudio);
    return sound;
}

FMOD::Sound* AudioManager::CreateFMODUserSound(AudioClip* clip)
{
    if (GetFMODSystem() == nullptr)
        return nullptr;
    FMOD_CREATESOUNDEXINFO info;
    std::memset(&info, 0, sizeof(info));
    info.cbsize = 216;
    // The length is in bytes, so the largest value stands in for endless: at 2 bytes a sample and
    // 22050 samples a second it lasts about 27 hours.
    info.length = 0xFFFFFFFFu;
    info.decodebuffersize = 4096;
    info.format = FMOD_SOUND_FORMAT_PCM16;
    info.defaultfrequency = 22050;
    info.numchannels = 1;
    info.pcmreadcallback = &AudioClip::moviepcmread;
    info.userdata = clip;
    constexpr FMOD_MODE kMediaStreamMode = 0x20004D1u;
    SoundHandle::Instance* instance = nullptr;
    FMOD_RESULT result = CreateFMODSoundInstance(&instance, nullptr, kMediaStreamMode, clip, 0, 0, &info);
    if (result != FMOD_OK)
    {
        m_Output.RecordError(result);
        return nullptr;
    }
    // Unlike in CreateFMODSound, the record is neither detached nor deleted, since it keeps owning
    // the sound.
    return instance->m_FSB;
}

void AudioManager::DeliverConfigurationChange()
{
    bool deviceWasChanged = false;
    // The change is taken before the hook runs, so a nested call delivers only a change noted
    // since then.
    if (!m_Output.TakeConfigurationChange(deviceWasChanged))
        return;
    // The outermost call sees depth 0 and a call from within its handler depth 1; at depth 2 the
    // error is logged instead. The count goes down on both paths, so it is 0 again once the
    // outermost call ends.
    int depth = m_ConfigurationChangeDepth++;
    if (depth < kMaxNotificationDepth)
        gConfigurationChangedHook(deviceWasChanged);
    else
        ErrorString("It appears that OnAudioConfigurationChanged is being called recursively and therefore the calls have been "
                    "aborted after two recursions. Use the deviceWasChanged argument to only call "
                    "AudioSettings.SetConfiguration in response to device changes.");
    --m_ConfigurationChangeDepth;
}
