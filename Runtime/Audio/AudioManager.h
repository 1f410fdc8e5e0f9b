#pragma once

#include <cstdint>
#include <string>

#include "Platform/FMOD/FMODTypes.h"
#include "Runtime/Audio/AudioOutput.h"
#include "Runtime/Audio/Kit/AudioList.h"
#include "Runtime/CoreServices/Utilities/dynamic_array.h"
#include "Runtime/ObjectModel/GameManager.h"

namespace FMOD
{
class System;
class ChannelGroup;
class DSP;
class Sound;
}
class SoundManager;
class SoundClip;
class AudioClip;
class AudioListener;
class AudioSource;
class AudioEffectDefinitionWrapper;
class AudioScriptBufferManager;
class GameObject;

// The global manager of audio: the project's stored settings, the pause state, the sources' start
// scheduling and the listeners. Its output (the kit's sound system, its group tree and device)
// is an AudioOutput of its own, rebuilt when the settings or the output device change; the
// output's operations that the engine and scripts call are the manager's too. Main thread only.
class AudioManager : public GlobalGameManager
{
    ORVEX_DECLARE_OBJECT_CLASS(AudioManager, GlobalGameManager, 11)
public:
    AudioManager(MemoryLabel label, ObjectCreationMode mode);

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

    void Reset() override;
    void CheckConsistency() override;
    void AfterLoad(int mode) override;
    void CleanupBeforeDestroy() override;

    bool InitAudioSystem() { return m_Output.InitAudioSystem(); }
    void CloseFMOD() { m_Output.CloseFMOD(); }
    void ResetAudioSystem() { m_Output.ResetAudioSystem(); }
    void Update();
    void FixedUpdate();

    void SetPause(bool paused);
    void SetApplicationPause(bool paused);
    bool IsPaused(bool ignoreListenerPause) const;
    uint64_t GetDSPClock() const { return m_Output.GetDSPClock(); }
    uint64_t GetTotalPausedDSPTicks() const { return m_TotalPausedDSPTicks; }

    // Sources waiting for their start (in the order of scheduling) and sources that play.
    void ScheduleSource(AudioSource& source, double startTime);
    void RemoveFromLists(AudioSource& source);
    void RemoveFromPending(AudioSource& source);
    void UpdateRouting();
    size_t GetPendingSourceCount() const { return m_PendingSources.Size(); }
    size_t GetPlayingSourceCount() const { return m_Sources.Size(); }

    // The enabled listeners; the first is the one sources measure their distance to.
    void AddListener(AudioListener& listener);
    void RemoveListener(AudioListener& listener);
    AudioListener* GetListener() const { return m_Listeners.Front(); }
    size_t GetListenerCount() const { return m_Listeners.Size(); }
    // Every enabled listener places its script filters again (after the output was rebuilt).
    void ApplyListenerFilters();
    // Fixed-step updates when the game object or an ancestor has a rigidbody, else every frame.
    static int32_t GetAutomaticUpdateMode(const GameObject& gameObject);
    // The script sample buffers, made on first use on the main thread once scripting runs, then
    // published to the mixer thread; null while they cannot be made.
    AudioScriptBufferManager* GetScriptBufferManager();

    // The effect definitions of the native plug-ins, refreshed from the plug-in registry.
    const dynamic_array<AudioEffectDefinitionWrapper*>& EnumerateEffectDefinitions();
    // Null when no definition of that name is a spatializer.
    AudioEffectDefinitionWrapper* GetSpatializerDefinition();

    void SetListenerAttributes(const FMOD_VECTOR& position, const FMOD_VECTOR& velocity, const FMOD_VECTOR& forward,
                               const FMOD_VECTOR& up);
    // The mode a sound made from bytes of that type is created with.
    static FMOD_MODE ModeOfCreatedSound(FMOD_SOUND_TYPE soundType, bool stream, bool compressed);
    FMOD::Sound* CreateFMODSound(const char* data, FMOD_SOUND_TYPE soundType, FMOD_SOUND_FORMAT format, int frequency,
                                 int channels, bool stream, bool compressed, SoundClip* clip);
    // The endless 16-bit mono stream at 22050 Hz of a clip fed by a media source, read from the
    // clip's queued data; its user data is the sound record that owns it. Null on failure.
    FMOD::Sound* CreateFMODUserSound(AudioClip* clip);
    bool SetOutputDriverByGUID(const FMOD_GUID* guid) { return m_Output.SetOutputDriverByGUID(guid); }
    void SetRequestedOutputGUID(const FMOD_GUID* guid) { m_Output.SetRequestedOutputGUID(guid); }

    AudioOutput& GetOutput() { return m_Output; }
    FMOD::System* GetFMODSystem() const { return m_Output.GetFMODSystem(); }
    SoundManager* GetSoundManager() const { return m_Output.GetSoundManager(); }
    FMOD::ChannelGroup* GetChannelGroup_FMODMaster() const { return m_Output.GetChannelGroup_FMODMaster(); }
    FMOD::ChannelGroup* GetChannelGroup_FX_IgnoreVolume() const { return m_Output.GetChannelGroup_FX_IgnoreVolume(); }
    FMOD::ChannelGroup* GetChannelGroup_FX_UseVolume() const { return m_Output.GetChannelGroup_FX_UseVolume(); }
    FMOD::ChannelGroup* GetChannelGroup_NoFX_IgnoreVolume() const { return m_Output.GetChannelGroup_NoFX_IgnoreVolume(); }
    FMOD::ChannelGroup* GetChannelGroup_NoFX_UseVolume() const { return m_Output.GetChannelGroup_NoFX_UseVolume(); }
    FMOD::DSP* GetMasterDSP() const { return m_Output.GetMasterDSP(); }

    bool IsAudioDisabled() const { return m_DisableAudio; }
    void SetDisableAudio(bool disable) { m_DisableAudio = disable; }
    float GetVolume() const { return m_Volume; }
    void SetVolume(float volume) { m_Volume = volume; }
    float GetRolloffScale() const { return m_RolloffScale; }
    void SetRolloffScale(float scale) { m_RolloffScale = scale; }
    float GetDopplerFactor() const { return m_DopplerFactor; }
    void SetDopplerFactor(float factor) { m_DopplerFactor = factor; }
    int GetDefaultSpeakerMode() const { return m_DefaultSpeakerMode; }
    void SetDefaultSpeakerMode(int mode) { m_DefaultSpeakerMode = mode; }
    int GetSampleRate() const { return m_SampleRate; }
    void SetSampleRate(int rate) { m_SampleRate = rate; }
    int GetDSPBufferSize() const { return m_DSPBufferSize; }
    void SetDSPBufferSize(int size) { m_DSPBufferSize = size; }
    int GetVirtualVoiceCount() const { return m_VirtualVoiceCount; }
    void SetVirtualVoiceCount(int count) { m_VirtualVoiceCount = count; }
    int GetRealVoiceCount() const { return m_RealVoiceCount; }
    void SetRealVoiceCount(int count) { m_RealVoiceCount = count; }
    const std::string& GetSpatializerPlugin() const { return m_SpatializerPlugin; }
    int GetActiveSpeakerMode() const { return m_Output.GetActiveSpeakerMode(); }
    const std::string& GetLastErrorString() const { return m_Output.GetLastErrorString(); }
    int GetLastErrorCode() const { return m_Output.GetLastErrorCode(); }
    const FMOD_GUID& GetRequestedOutputGUID() const { return m_Output.GetRequestedOutputGUID(); }

    // After the device-change callback switched, or tried to switch, to the default driver.
    void NoteDefaultDeviceSwitch(FMOD_RESULT switchResult) { m_Output.NoteDefaultDeviceSwitch(switchResult); }
    void DeliverConfigurationChange();

private:
    void UpdatePauseState();
    void StartPendingSources();

    // Stored settings.
    float m_Volume = 1.0f;
    float m_RolloffScale = 1.0f;
    float m_DopplerFactor = 1.0f;
    int32_t m_DefaultSpeakerMode = 2;
    int32_t m_SampleRate = 0;
    int32_t m_DSPBufferSize = 0;
    int32_t m_VirtualVoiceCount = 512;
    int32_t m_RealVoiceCount = 32;
    std::string m_SpatializerPlugin;
    bool m_DisableAudio = false;

    float m_ActiveVolume = 1.0f;
    bool m_IsPaused = false;
    bool m_IsApplicationPaused = false;
    uint64_t m_TotalPausedDSPTicks = 0;
    uint64_t m_PauseStartDSPClock = 0;
    int32_t m_ConfigurationChangeDepth = 0;
    AudioList<AudioListener> m_Listeners;
    AudioList<AudioSource> m_Sources;
    AudioList<AudioSource> m_PendingSources;
    dynamic_array<AudioEffectDefinitionWrapper*> m_EffectDefinitions{kMemAudio};
    AudioOutput m_Output{*this};
};

AudioManager& GetAudioManager();
// The time manager's inverse delta time of the running step; 0 without a time manager.
float InverseDeltaTimeOfStep();
// The buffers as the main thread published them (any thread); null before.
AudioScriptBufferManager* GetPublishedScriptBufferManager();
// Null when no manager exists (kit callbacks, module operations).
AudioManager* FindAudioManager();

// What the notification of a configuration change calls: the managed
// AudioSettings.InvokeOnAudioConfigurationChanged by default.
using AudioConfigurationChangedHook = void (*)(bool deviceWasChanged);
void SetAudioConfigurationChangedHook(AudioConfigurationChangedHook hook);
