#pragma once

#include <cstdint>
#include <string>

#include "Runtime/Audio/Kit/AudioList.h"
#include "Runtime/Audio/Mixer/AudioMixerConstant.h"
#include "Runtime/Audio/Mixer/AudioMixerInternalEffects.h"
#include "Runtime/CoreServices/Memory/KinetraAllocator.h"

namespace FMOD
{
class ChannelGroup;
class DSP;
}
struct AudioMixerRuntime;
class AudioMixer;

// A mixer group of some mixer, as an output names it.
struct AudioMixerGroupRef
{
    AudioMixer* mixer = nullptr;
    AudioMixerGUID group;
};

// What the owner of a mixer supplies.
struct AudioMixerSettings
{
    const AudioMixerConstant* constant = nullptr;
    uint32_t startSnapshot = 0;
    std::string name;
    AudioMixerGroupRef output;           // none: the device output through "FX_UseVol"
    bool suspensionEnabled = false;
    float suspensionThresholdDB = -80.0f;
    bool followRootPeak = true;          // group 0's fader follows the peak, for suspension
    kinetra::memory::Allocator* allocator = nullptr;
};

// The runtime of one mixer: maps its group tree onto channel groups and units of the sound
// system, interpolates between its snapshots every frame, resolves mute and solo, bypasses
// effects that cannot be heard and suspends the tree while it is silent. The runtime is built on
// first need and released with the sound system. Main thread only.
class AudioMixer
{
public:
    explicit AudioMixer(const AudioMixerSettings& settings);
    ~AudioMixer();
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    bool EnsureInitialized();
    FMOD::ChannelGroup* GetGroupChannelGroup(const AudioMixerGUID& group);
    void UpdateOutputRouting();
    void Resume();
    void Update(float deltaTime);
    void UpdateMuteSolo();
    void UpdateBypass();
    void Release();

    // Starts a transition from the current values to the snapshot's over `seconds`.
    void TransitionToSnapshot(uint32_t snapshot, float seconds);
    // A value that replaces the snapshots' for an exposed parameter; false for one not exposed.
    bool SetExposedParameter(uint32_t parameter, float value);
    void ClearExposedParameter(uint32_t parameter);
    // Makes a source whose output names `instanceID` route into the group (0 unbinds).
    void BindGroupInstanceID(int32_t instanceID, uint32_t groupIndex);

    const AudioMixerConstant& GetConstant() const { return *m_Settings.constant; }
    const std::string& GetName() const { return m_Settings.name; }
    const AudioMixerGroupRef& GetOutput() const { return m_Settings.output; }
    bool HasRuntime() const { return m_Runtime != nullptr; }
    AudioMixerRuntime* GetRuntime() const { return m_Runtime; }
    bool IsGroupMuted(uint32_t groupIndex) const;
    float GetCurrentValue(uint32_t parameter) const;
    AudioListNode<AudioMixer>& GetManagerNode() { return m_ManagerNode; }

    // The mixer group a source's output reference names; false when none was bound.
    static bool FindGroupByInstanceID(int32_t instanceID, AudioMixerGroupRef& found);

private:
    bool Build();
    bool BuildGroups();
    void BuildEffects();
    FMOD::DSP* CreateEffectUnit(uint32_t effectIndex);
    FMOD::DSP* CreateInternalUnit(AudioMixerInternalEffect effect, void* effectData, float* sideChain);
    void BuildFaders();
    void ConnectDryPaths();
    void StartAtSnapshot();
    void ApplyBypass(uint32_t effectIndex);
    void UpdateValues(float deltaTime);
    void ApplyGroupChanges();
    void ApplyEffectChanges();
    void SuspendWhenSilent();
    void ReactivateHead();
    bool ReportsNotInitialized();

    AudioMixerSettings m_Settings;
    AudioMixerRuntime* m_Runtime = nullptr;
    AudioListNode<AudioMixer> m_ManagerNode{this};
};

// The live mixers, updated by the audio manager every frame and released with its sound system.
void UpdateAudioMixers(float deltaTime);
void ReleaseAudioMixers();
