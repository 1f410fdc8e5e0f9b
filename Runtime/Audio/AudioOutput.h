#pragma once

#include <cstdint>
#include <string>

#include "Platform/FMOD/FMODTypes.h"

namespace FMOD
{
class System;
class ChannelGroup;
class DSP;
}
class AudioManager;
class SoundManager;

// The audio manager's output: the kit's sound system built from the manager's settings with the
// engine's memory, file, device-change and rolloff callbacks, the fixed group tree every sound
// plays through with the master unit, the sound manager, the output device, and the system's
// tear-down and rebuild. Main thread only.
class AudioOutput
{
public:
    explicit AudioOutput(AudioManager& manager);
    AudioOutput(const AudioOutput&) = delete;
    AudioOutput& operator=(const AudioOutput&) = delete;

    bool InitAudioSystem();
    void CloseFMOD();
    void ResetAudioSystem();
    void ReleaseSystem();
    // Whether the settings the system was built with are no longer the manager's.
    bool ActiveSettingsDiffer() const;
    uint64_t GetDSPClock() const;

    bool SetOutputDriverByGUID(const FMOD_GUID* guid);
    void SetRequestedOutputGUID(const FMOD_GUID* guid);
    const FMOD_GUID& GetRequestedOutputGUID() const { return m_RequestedOutputGUID; }
    // After the device-change callback switched, or tried to switch, to the default driver.
    void NoteDefaultDeviceSwitch(FMOD_RESULT switchResult);
    // Whether scripts are due to hear of a configuration change (and whether the device changed),
    // cleared by asking.
    bool TakeConfigurationChange(bool& deviceWasChanged);
    // Whether a failed device switch asked for a rebuild, cleared by asking.
    bool TakeResetRequest();
    void RecordError(FMOD_RESULT result);

    FMOD::System* GetFMODSystem() const { return m_FMODSystem; }
    SoundManager* GetSoundManager() const { return m_SoundManager; }
    FMOD::ChannelGroup* GetChannelGroup_FMODMaster() const { return m_ChannelGroup_FMODMaster; }
    FMOD::ChannelGroup* GetChannelGroup_FX_IgnoreVolume() const { return m_ChannelGroup_FX_IgnoreVol; }
    FMOD::ChannelGroup* GetChannelGroup_FX_UseVolume() const { return m_ChannelGroup_FX_UseVol; }
    FMOD::ChannelGroup* GetChannelGroup_NoFX_IgnoreVolume() const { return m_ChannelGroup_NoFX_IgnoreVol; }
    FMOD::ChannelGroup* GetChannelGroup_NoFX_UseVolume() const { return m_ChannelGroup_NoFX_UseVol; }
    FMOD::DSP* GetMasterDSP() const { return m_MasterDSP; }
    int GetActiveSpeakerMode() const { return m_ActiveSpeakerMode; }
    const std::string& GetLastErrorString() const { return m_LastErrorString; }
    int GetLastErrorCode() const { return m_LastErrorCode; }

private:
    bool CheckStep(FMOD_RESULT result, const char* prefix);
    bool SetUpOutput();
    void FailOutputSetUp();
    void CreateMasterUnit();
    bool CreateChannelGroups();
    void RerouteSFXReverb();
    void CopyActiveSettings();

    AudioManager& m_Manager;
    FMOD::System* m_FMODSystem = nullptr;
    FMOD::ChannelGroup* m_ChannelGroup_FMODMaster = nullptr;
    FMOD::ChannelGroup* m_ChannelGroup_FX_IgnoreVol = nullptr;
    FMOD::ChannelGroup* m_ChannelGroup_FX_UseVol = nullptr;
    FMOD::ChannelGroup* m_ChannelGroup_NoFX_IgnoreVol = nullptr;
    FMOD::ChannelGroup* m_ChannelGroup_NoFX_UseVol = nullptr;
    FMOD::DSP* m_MasterDSP = nullptr;
    SoundManager* m_SoundManager = nullptr;
    FMOD_CAPS m_DriverCaps = 0;
    FMOD_SPEAKERMODE m_DriverSpeakerMode = 2;
    int32_t m_ActiveSpeakerMode = 2;
    int32_t m_ActiveSampleRate = 0;
    int32_t m_ActiveDSPBufferSize = 0;
    int32_t m_ActiveVirtualVoiceCount = 512;
    int32_t m_ActiveRealVoiceCount = 32;
    std::string m_LastErrorString;
    int32_t m_LastErrorCode = 0;
    FMOD_GUID m_RequestedOutputGUID{};
    bool m_ConfigurationChangePending = false;
    bool m_DeviceWasChanged = false;
    bool m_ResetRequested = false;
};
