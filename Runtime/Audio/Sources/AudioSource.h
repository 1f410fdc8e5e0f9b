#pragma once

#include <cstdint>
#include <vector>

#include "Runtime/Audio/Effects/AudioFilterPlayer.h"
#include "Runtime/Audio/Kit/AudioList.h"
#include "Runtime/Audio/Sound/SoundChannel.h"
#include "Runtime/Audio/Sources/AudioBehaviour.h"
#include "Runtime/CoreServices/Curves/AnimationCurve.h"
#include "Runtime/CoreServices/Math/Vector3.h"
#include "Runtime/ObjectModel/PPtr.h"

namespace FMOD
{
class ChannelGroup;
class DSP;
}
class AudioClip;
class AudioCustomFilter;

// The stored reference to the mixer group a source outputs into; it resolves through the groups
// that mixers bound to instance IDs (AudioMixer::BindGroupInstanceID).
struct AudioMixerGroupReference
{
    int32_t instanceID = 0;

    static const char* GetTypeString() { return "PPtr<AudioMixerGroup>"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        TransferPPtr(instanceID, transfer);
    }
};

enum AudioRolloffMode : int32_t
{
    kRolloffLogarithmic = 0,
    kRolloffLinear = 1,
    kRolloffCustom = 2,
};

// The component that makes a game object emit sound (class 82). It owns at most one channel at a
// time, playing its clip into its own dry group under its wet group (which carries its script
// filters), both routed into one of the audio manager's output groups. `Play` makes the channel
// paused and hands the source to the manager, whose next update puts the start on the DSP clock.
// Main thread only.
class AudioSource : public AudioBehaviour, public SoundChannelOwner, public AudioFilterPlayer
{
    ORVEX_DECLARE_OBJECT_CLASS(AudioSource, AudioBehaviour, 82)
public:
    static constexpr int32_t kVelocityUpdateUndecided = 0;
    static constexpr int32_t kVelocityUpdateFixed = 1;
    static constexpr int32_t kVelocityUpdateDynamic = 2;

    AudioSource(MemoryLabel label, ObjectCreationMode mode);
    ~AudioSource() override;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

    void AfterLoad(int mode) override;
    void CheckConsistency() override;
    void Reset() override;
    void Update() override;
    void FixedUpdate() override;
    void AddToManager() override;
    void RemoveFromManager() override;

    // Seconds: 0 at the next audio update, below 0 that long after it, above 0 at that time of
    // the audio timeline (paused time not counted).
    void Play(double startTime = 0.0);
    void Stop();
    void StopPlayingFilter() override { Stop(); }
    bool IsPlaying() const;
    void SetAudioClip(AudioClip* clip);
    AudioClip* GetAudioClip() const;

    void SetVolume(float volume);
    float GetVolume() const { return m_Volume; }
    void SetPitch(float pitch);
    float GetPitch() const { return m_Pitch; }
    void SetMute(bool mute);
    bool GetMute() const { return m_Mute; }
    void SetTime(float seconds);
    float GetTime() const;
    void SetDopplerLevel(float level);
    float GetDopplerLevel() const { return m_DopplerLevel; }
    void SetPriority(int32_t priority);
    int32_t GetPriority() const { return m_Priority; }
    void SetMinDistance(float distance);
    float GetMinDistance() const { return m_MinDistance; }
    void SetMaxDistance(float distance);
    float GetMaxDistance() const { return m_MaxDistance; }
    void SetLoop(bool loop);
    bool GetLoop() const { return m_Loop; }
    void SetSpatialize(bool spatialize);
    bool GetSpatialize() const { return m_Spatialize; }
    void SetPlayOnAwake(bool playOnAwake) { m_PlayOnAwake = playOnAwake; }
    bool GetPlayOnAwake() const { return m_PlayOnAwake; }
    void SetPan2D(float pan) { m_Pan2D = pan; }
    float GetPan2D() const { return m_Pan2D; }
    void SetRolloffMode(int32_t mode) { m_RolloffMode = mode; }
    int32_t GetRolloffMode() const { return m_RolloffMode; }
    void SetBypassEffects(bool bypass) { m_BypassEffects = bypass; }
    void SetBypassListenerEffects(bool bypass) { m_BypassListenerEffects = bypass; }
    void SetBypassReverbZones(bool bypass) { m_BypassReverbZones = bypass; }
    AnimationCurve& GetRolloffCurve() { return m_RolloffCustomCurve; }
    AnimationCurve& GetSpatialBlendCurve() { return m_PanLevelCustomCurve; }
    AnimationCurve& GetSpreadCurve() { return m_SpreadCustomCurve; }
    AnimationCurve& GetReverbZoneMixCurve() { return m_ReverbZoneMixCustomCurve; }
    int32_t GetOutputGroupInstanceID() const { return m_OutputAudioMixerGroup.instanceID; }
    void SetOutputGroupInstanceID(int32_t instanceID) { m_OutputAudioMixerGroup.instanceID = instanceID; }

    void ApplyParameters();
    void SetupGroups();
    void ConnectGroups();
    // The channel group of the mixer group the output reference names; null without one.
    FMOD::ChannelGroup* MixerOutputGroup() const;
    void AttachFilterDSPs();
    void UpdatePauseState();
    void Cleanup();
    void ChannelEnded(WeakPtr<SoundChannelInstance>::SharedData* channel) override;

    // The spatial update of the playing channel.
    void Update3DState();
    float GetDistanceAttenuation();
    float EvaluateRolloff(float distance);
    static float RolloffCallback(FMOD_CHANNEL* channel, float distance);

    // What the audio manager's pending-start step does for this source.
    double GetPendingStartTime() const { return m_PendingStartTime; }
    void SetPendingStartTime(double startTime) { m_PendingStartTime = startTime; }
    void ApplyScheduledStart(uint64_t startTick);
    AudioListNode<AudioSource>& GetPendingNode() { return m_PendingNode; }
    AudioListNode<AudioSource>& GetPlayingNode() { return m_PlayingNode; }

    const SoundChannel& GetChannel() const { return m_Channel; }
    FMOD::ChannelGroup* GetDryGroup() const { return m_DryGroup; }
    FMOD::ChannelGroup* GetWetGroup() const { return m_WetGroup; }
    bool HasScheduledStart() const { return m_HasScheduledStart; }
    uint32_t GetSamplePosition() const { return m_SamplePosition; }
    int32_t GetVelocityUpdateMode() const { return m_VelocityUpdateMode; }
    const Vector3f& GetLastPosition() const { return m_LastPosition; }

    static void InitializeClass();

private:
    void ApplyDefaultCurves();
    void ConvertLegacyRolloff(float rolloffFactor, float minimumVolume, float maximumVolume);
    void RescaleLegacyCurves();
    bool CollectFilterDSPs(std::vector<FMOD::DSP*>& units, bool create);
    bool CreateClipChannel(AudioClip& clip);
    bool CreateFilterChannel();
    bool PlayFilterUnit(FMOD::DSP* dsp, AudioCustomFilter* filter);
    void ReleaseChannel();
    bool IsActiveAndEnabled() const { return IsAddedToManager(); }
    void MoveScheduledStart(uint64_t ticks);

    void UpdateChannel3D(SoundChannelInstance& channel);
    void ApplySpatialSettings(SoundChannelInstance& channel, float distance);
    void ApplyReverbZoneMix(SoundChannelInstance& channel, float distance);
    float CurveValueAt(AnimationCurve& curve, float distance);
    float DistanceToListener(const Vector3f& position) const;
    Vector3f WorldPosition() const;
    void DecideVelocityUpdateMode();

    // Stored settings.
    AudioMixerGroupReference m_OutputAudioMixerGroup;
    PPtr<AudioClip> m_AudioClip;
    bool m_PlayOnAwake = true;
    float m_Volume = 1.0f;
    float m_Pitch = 1.0f;
    bool m_Loop = false;
    bool m_Mute = false;
    bool m_Spatialize = false;
    int32_t m_Priority = 128;
    float m_DopplerLevel = 1.0f;
    float m_MinDistance = 1.0f;
    float m_MaxDistance = 500.0f;
    float m_Pan2D = 0.0f;
    int32_t m_RolloffMode = kRolloffLogarithmic;
    bool m_BypassEffects = false;
    bool m_BypassListenerEffects = false;
    bool m_BypassReverbZones = false;
    AnimationCurve m_RolloffCustomCurve{kMemAudio};
    AnimationCurve m_PanLevelCustomCurve{kMemAudio};
    AnimationCurve m_SpreadCustomCurve{kMemAudio};
    AnimationCurve m_ReverbZoneMixCustomCurve{kMemAudio};

    SoundChannel m_Channel;
    FMOD::ChannelGroup* m_DryGroup = nullptr;
    FMOD::ChannelGroup* m_WetGroup = nullptr;
    FMOD::DSP* m_PlayingDSP = nullptr;
    double m_PendingStartTime = 0.0;
    bool m_HasScheduledStart = false;
    int32_t m_VelocityUpdateMode = kVelocityUpdateUndecided;
    Vector3f m_LastPosition = Vector3f(0.0f, 0.0f, 0.0f);
    uint64_t m_PauseStartDSPClock = 0;
    uint32_t m_SamplePosition = 0;
    bool m_Paused = true;
    bool m_NeedsLegacyUpgrade = false;
    AudioListNode<AudioSource> m_PendingNode;
    AudioListNode<AudioSource> m_PlayingNode;
};

// The start tick of a scheduled start: an absolute time on the audio timeline (above 0) shifted
// by the ticks spent paused, or a delay (below 0) after `now`. Saturates instead of overflowing.
uint64_t ComputeScheduledStartTick(double startTime, int sampleRate, uint64_t now, uint64_t totalPausedTicks);
// The reverb Room level, in millibels, of a reverb zone mix.
int32_t ReverbRoomForMix(float mix);
