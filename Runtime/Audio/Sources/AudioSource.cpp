/*
 * Plays a clip, or a script filter when there is no clip, through one channel owned by the source.
 * Play builds a dry and a wet channel group, puts the channel in the dry one and the filters on
 * the wet one, pushes the stored parameters and hands the source to the manager for scheduling.
 * Parameter setters store their value and forward it to a live channel if there is one, which lets
 * ApplyParameters replay them onto a new channel. Stop gives up the channel and detaches the
 * filters; Cleanup also releases the groups. Scheduled starts are 64-bit DSP clock ticks, moved on
 * after a global pause.
 */
#include "Runtime/Audio/Sources/AudioSource.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "Platform/FMOD/FMOD.h"
#include "Runtime/Audio/AudioManager.h"
#include "Runtime/Audio/Clips/AudioClip.h"
#include "Runtime/Audio/Effects/AudioCustomFilter.h"
#include "Runtime/Audio/Kit/FMODCallCheck.h"
#include "Runtime/Audio/Mixer/AudioMixer.h"
#include "Runtime/CoreServices/Logging/LogAssert.h"
#include "Runtime/CoreServices/Math/SaturatingConversion.h"
#include "Runtime/CoreServices/Strings/FormatString.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/MessageHandler.h"
#include "Runtime/ObjectModel/MessageIdentifiers.h"

namespace
{
const char* const kAudioSourcePath = "Runtime/Audio/AudioSource";
constexpr float kMaxPitch = 3.0f;
constexpr int32_t kMaxPriority = 256;
constexpr float kMaxDopplerLevel = 5.0f;
// The slot of the channel's volume factors that SetVolume writes; other factors of the same
// channel are left alone.
constexpr int kVolumeFactorSource = 2;

// Folds two conditions into one null check: no manager, or a manager without a kit system.
AudioManager* UsableAudioManager()
{
    AudioManager* manager = FindAudioManager();
    return manager != nullptr && manager->GetFMODSystem() != nullptr ? manager : nullptr;
}

void HandleSourceDidAddComponent(Object* receiver, int, MessageData&)
{
    static_cast<AudioSource*>(receiver)->AttachFilterDSPs();
}
}  // namespace

#define SOURCE_CHECK(callText, expression) ORVEX_FMOD_CHECK(kAudioSourcePath, callText, expression)

AudioSource::AudioSource(MemoryLabel label, ObjectCreationMode mode)
    : AudioBehaviour(label, mode), m_PendingNode(this), m_PlayingNode(this)
{
    // Constructed, not reset: a 3D source until the stored curves or the defaults arrive.
    m_PanLevelCustomCurve.AddKey(Keyframe(0.0f, 1.0f, 0.0f, 0.0f));
    m_SpreadCustomCurve.AddKey(Keyframe(0.0f, 0.0f, 0.0f, 0.0f));
    m_ReverbZoneMixCustomCurve.AddKey(Keyframe(0.0f, 1.0f, 0.0f, 0.0f));
}

// Leaves both lists and clears the channel's owner, so neither keeps pointing at a destroyed
// source.
AudioSource::~AudioSource()
{
    m_PendingNode.Unlink();
    m_PlayingNode.Unlink();
    ReleaseChannel();
}

void AudioSource::InitializeClass()
{
    RegisterMessageCallback(kClassID, kOnDidAddComponent, &HandleSourceDidAddComponent, kOnDidAddComponent.parameterClassID);
}

// Lets go of the channel without stopping it, unlike Stop. The owner is cleared only while it is
// still this source, so a channel that has passed to another owner keeps that one.
void AudioSource::ReleaseChannel()
{
    if (SoundChannelInstance* instance = m_Channel.GetInstance(); instance != nullptr && instance->GetOwner() == this)
        instance->SetOwner(nullptr);
    m_Channel = SoundChannel();
}

AudioClip* AudioSource::GetAudioClip() const
{
    return m_AudioClip.Dereference();
}

void AudioSource::AfterLoad(int mode)
{
    // An inactive source can wait, since Play applies the stored parameters itself.
    if (IsActiveAndEnabled())
        ApplyParameters();
    constexpr int kPlacementModes = 0x1 | 0x4 | 0x8;
    if ((mode & kPlacementModes) != 0)
        m_LastPosition = WorldPosition();
    Super::AfterLoad(mode);
}

void AudioSource::AddToManager()
{
    if (m_PlayOnAwake && IsGamePlaying())
        Play(0.0);
}

// Gives up the groups as well as the channel; the next Play creates them again through
// SetupGroups.
void AudioSource::RemoveFromManager()
{
    Stop();
    Cleanup();
}

// Creates whichever group is still null, so repeated calls reuse the existing ones, then rewires
// them. Play calls it before it needs m_DryGroup for the channel.
void AudioSource::SetupGroups()
{
    AudioManager* manager = UsableAudioManager();
    if (manager == nullptr)
        return;
    FMOD::System* system = manager->GetFMODSystem();
    if (m_DryGroup == nullptr)
        SOURCE_CHECK("GetAudioManager().GetFMODSystem()->createChannelGroup(\"ASrcDryGroup\", &m_dryGroup)",
                     system->createChannelGroup("ASrcDryGroup", &m_DryGroup));
    if (m_WetGroup == nullptr)
        SOURCE_CHECK("GetAudioManager().GetFMODSystem()->createChannelGroup(\"ASrcWetGroup\", &m_wetGroup)",
                     system->createChannelGroup("ASrcWetGroup", &m_WetGroup));
    if (m_Spatialize && manager->GetSpatializerDefinition() == nullptr)
        WarningString("Failed to initialize spatializer. No plugin has been selected. Please check that the project audio "
                      "settings and the plugin importer settings have been set up correctly.");
    ConnectGroups();
    Update3DState();
}

// Null when the stored ID names no mixer group; ConnectGroups then falls back to the manager's own
// groups.
FMOD::ChannelGroup* AudioSource::MixerOutputGroup() const
{
    AudioMixerGroupRef group;
    if (!AudioMixer::FindGroupByInstanceID(m_OutputAudioMixerGroup.instanceID, group))
        return nullptr;
    return group.mixer->GetGroupChannelGroup(group.group);
}

// Wires channel, dry group, wet group and output in that order. With effects bypassed the dry
// group goes straight to the output, which leaves the filters on the wet group out of the path.
// Parents are compared first, so a group that already sits in the right place is not added again.
void AudioSource::ConnectGroups()
{
    AudioManager* manager = UsableAudioManager();
    if (manager == nullptr || m_DryGroup == nullptr || m_WetGroup == nullptr)
        return;
    FMOD::ChannelGroup* output = MixerOutputGroup();
    // The listener-effects bypass matters only here: a source routed to a mixer group goes to that
    // group whatever the flag says.
    if (output == nullptr)
        output = m_BypassListenerEffects ? manager->GetChannelGroup_NoFX_UseVolume() : manager->GetChannelGroup_FX_UseVolume();
    FMOD::ChannelGroup* parent = nullptr;
    if (m_BypassEffects)
    {
        SOURCE_CHECK("m_dryGroup->getParentGroup(&parentGroup)", m_DryGroup->getParentGroup(&parent));
        if (parent != output)
            SOURCE_CHECK("newParentGroup->addGroup(m_dryGroup)", output->addGroup(m_DryGroup));
        return;
    }
    SOURCE_CHECK("m_dryGroup->getParentGroup(&parentGroup)", m_DryGroup->getParentGroup(&parent));
    if (parent != m_WetGroup)
        SOURCE_CHECK("m_wetGroup->addGroup(m_dryGroup)", m_WetGroup->addGroup(m_DryGroup));
    // Cleared so that a failing query below cannot leave the dry group's parent to be compared
    // with the output.
    parent = nullptr;
    SOURCE_CHECK("m_wetGroup->getParentGroup(&parentGroup)", m_WetGroup->getParentGroup(&parent));
    if (parent != output)
        SOURCE_CHECK("newParentGroup->addGroup(m_wetGroup)", output->addGroup(m_WetGroup));
}

// Appends the filter units of the game object's scripts in component order and tells whether the
// list holds any. With create false it takes just the units that exist already, which suits Stop:
// detaching should not bring new units into being.
bool AudioSource::CollectFilterDSPs(std::vector<FMOD::DSP*>& units, bool create)
{
    GameObject* gameObject = GetGameObject();
    for (int index = 0; gameObject != nullptr && index < gameObject->GetComponentCount(); ++index)
    {
        if (gameObject->GetComponentClassIDAtIndex(index) != MonoBehaviour::kClassID)
            continue;
        auto* behaviour = static_cast<MonoBehaviour*>(gameObject->GetComponentAtIndex(index));
        FMOD::DSP* dsp = create ? behaviour->GetOrCreateDSPFromCustomFilter() : behaviour->GetDSPFromAudioCustomFilter();
        if (dsp != nullptr)
            units.push_back(dsp);
    }
    return !units.empty();
}

// Puts the script filters on the wet group, where they process what the dry group delivers. Before
// the first SetupGroups there is no wet group and nothing happens; Play calls this again later.
// Removing each unit before adding it keeps repeated calls from attaching it twice.
void AudioSource::AttachFilterDSPs()
{
    if (m_WetGroup == nullptr)
        return;
    std::vector<FMOD::DSP*> units;
    CollectFilterDSPs(units, true);
    for (FMOD::DSP* dsp : units)
    {
        // This unit is the sound source of the channel, not an effect on it; removing it here
        // would cut it off from its own channel.
        if (dsp == m_PlayingDSP)
            continue;
        SOURCE_CHECK("dsp->remove()", dsp->remove());
        SOURCE_CHECK("m_wetGroup->addDSP(dsp, 0)", m_WetGroup->addDSP(dsp, nullptr));
    }
}

// Replays every stored value through its setter, which both corrects values out of range and
// reaches the current channel. The minimum distance has to come before the maximum, because
// SetMaxDistance clamps against it: stored distances of 10 and 5 end up as 10 and 10.
void AudioSource::ApplyParameters()
{
    ConnectGroups();
    SetDopplerLevel(m_DopplerLevel);
    SetPitch(m_Pitch);
    SetPriority(m_Priority);
    SetMinDistance(m_MinDistance);
    SetMaxDistance(m_MaxDistance);
    float pan = std::clamp(m_Pan2D, -1.0f, 1.0f);
    if (pan != m_Pan2D)
        m_Pan2D = pan;
    Update3DState();
    SetVolume(m_Volume);
    SetLoop(m_Loop);
    SetMute(m_Mute);
    SetSpatialize(m_Spatialize);
}

// Ownership is what ties the channel back to this source; ReleaseChannel and Stop both undo it.
// Returns false, with no usable channel, when the clip yields none.
bool AudioSource::CreateClipChannel(AudioClip& clip)
{
    SoundChannel created = clip.CreateChannel(true);
    m_Channel = created;
    SoundChannelInstance* instance = m_Channel.GetInstance();
    if (instance == nullptr)
        return false;
    instance->SetOwner(this);
    return true;
}

// Used when the source has no clip. The first filter unit becomes the sound itself, and any
// further ones are attached as effects by AttachFilterDSPs.
bool AudioSource::CreateFilterChannel()
{
    std::vector<FMOD::DSP*> units;
    if (!CollectFilterDSPs(units, true))
    {
        GameObject* gameObject = GetGameObject();
        WarningString(FormatString("Only custom filters can be played. Please add a custom filter or an audioclip to the "
                                   "audiosource (%s).",
                                   gameObject != nullptr ? gameObject->GetName() : ""));
        return false;
    }
    AudioCustomFilter* filter = FilterOfUnit(units.front());
    // A filter has one unit and can sit in one place, so the listener that claimed it first keeps
    // it and the source does not play.
    if (filter != nullptr && filter->GetListener() != nullptr)
    {
        WarningStringObject("GameObject has both an AudioSource and an AudioListener attached. While built-in filters like "
                            "lowpass are instantiated separately, the custom script DSP filter components may only be used "
                            "by either the AudioSource or AudioListener at a time. In this case it was attached to the "
                            "AudioListener first, so it remains connected to this.",
                            GetInstanceID());
        return false;
    }
    return PlayFilterUnit(units.front(), filter);
}

bool AudioSource::PlayFilterUnit(FMOD::DSP* dsp, AudioCustomFilter* filter)
{
    AudioManager* manager = UsableAudioManager();
    if (manager == nullptr)
        return false;
    // Claimed before playback so that AudioListener::ApplyFilters passes over this filter and
    // leaves its unit here.
    if (filter != nullptr)
        filter->SetPlayingSource(this);
    m_PlayingDSP = dsp;
    SOURCE_CHECK("dsp->remove()", dsp->remove());
    FMOD::System* system = manager->GetFMODSystem();
    FMOD::Channel* fmodChannel = nullptr;
    // Started paused, so that mode, frequency, group and parameters are in place before anything
    // is heard.
    FMOD_RESULT result = system->playDSP(FMOD_CHANNEL_FREE, dsp, true, &fmodChannel);
    if (result == FMOD_ERR_CHANNEL_ALLOC)
    {
        WarningStringObject("Ran out of virtual channels. Sound will not be played.", GetInstanceID());
        return false;
    }
    if (result != FMOD_OK)
    {
        ErrorStringObject(FormatString("Sound could not be played. FMOD Error: %s", FMODErrorText(result)), GetInstanceID());
        return false;
    }
    constexpr FMOD_MODE kFilterChannelMode = FMOD_LOOP_NORMAL | FMOD_3D | FMOD_SOFTWARE;
    SOURCE_CHECK("fmodChannel->setMode (mode)", fmodChannel->setMode(kFilterChannelMode));
    // The unit generates samples at the mixer's output rate, so the channel runs at that same rate
    // and no resampling shifts the pitch.
    int sampleRate = 0;
    SOURCE_CHECK("GetAudioManager().GetFMODSystem()->getSoftwareFormat(&samplerate, NULL, NULL, NULL, NULL, NULL)",
                 system->getSoftwareFormat(&sampleRate, nullptr, nullptr, nullptr, nullptr, nullptr));
    SOURCE_CHECK("fmodChannel->setFrequency(samplerate)", fmodChannel->setFrequency(float(sampleRate)));
    // The sound handle is empty because a unit, not a sound, feeds this channel.
    SoundChannelInstance* instance = SoundChannel::Create(SoundHandle(), true);
    if (instance == nullptr)
        return false;
    instance->SetFMODChannel(fmodChannel);
    instance->SetOwner(this);
    m_Channel = SoundChannel(instance->GetWeakData());
    return true;
}

// Has three outcomes for an existing channel or none: a paused channel is resumed where it stands,
// a running one is stopped and replaced, and a missing one is created from the clip or a filter.
// Returns without a sound when audio is disabled, the source is inactive or no channel can be
// made.
void AudioSource::Play(double startTime)
{
    AudioManager* manager = FindAudioManager();
    if (manager == nullptr || manager->IsAudioDisabled())
        return;
    if (!IsActiveAndEnabled())
    {
        WarningStringObject("Can not play a disabled audio source", GetInstanceID());
        return;
    }
    SetupGroups();
    // Builds the mixers this source plays into and wakes them if they were suspended.
    AudioMixerGroupRef mixerGroup;
    if (AudioMixer::FindGroupByInstanceID(m_OutputAudioMixerGroup.instanceID, mixerGroup))
        mixerGroup.mixer->Resume();
    AudioClip* clip = GetAudioClip();
    // Asks for the data now if nobody has loaded it.
    if (clip != nullptr && clip->GetLoadState() == SoundHandle::kUnloaded)
        clip->LoadAudioData();
    if (SoundChannelInstance* instance = m_Channel.GetInstance())
    {
        instance->setChannelGroup(m_DryGroup);
        // Resuming keeps the channel and its position, so neither m_SamplePosition nor startTime
        // is applied on this path.
        if (instance->IsPaused())
        {
            ApplyParameters();
            m_Paused = false;
            UpdatePauseState();
            return;
        }
        Stop();
    }
    if (!m_Channel.IsValid())
    {
        bool created = clip != nullptr ? CreateClipChannel(*clip) : CreateFilterChannel();
        if (!created)
            return;
    }
    SoundChannelInstance* instance = m_Channel.GetInstance();
    instance->setChannelGroup(m_DryGroup);
    AttachFilterDSPs();
    // Comes after the channel exists, because the setters skip forwarding when there is none.
    ApplyParameters();
    m_Paused = false;
    // Starts from the position last stored by SetTime, which also accepts one while nothing is
    // playing.
    instance->SetPositionPCM(m_SamplePosition);
    manager->ScheduleSource(*this, startTime);
}

// The kit takes the 64-bit tick as two 32-bit halves: tick 4294967301 is passed as high 1 and low
// 5. The flag lets UpdatePauseState move the start after a global pause.
void AudioSource::ApplyScheduledStart(uint64_t startTick)
{
    if (SoundChannelInstance* instance = m_Channel.GetInstance())
        instance->setDelay(FMOD_DELAYTYPE_DSPCLOCK_START, uint32_t(startTick >> 32), uint32_t(startTick));
    m_HasScheduledStart = true;
}

void AudioSource::MoveScheduledStart(uint64_t ticks)
{
    SoundChannelInstance* instance = m_Channel.GetInstance();
    if (instance == nullptr)
        return;
    uint32_t high = 0;
    uint32_t low = 0;
    instance->getDelay(FMOD_DELAYTYPE_DSPCLOCK_START, &high, &low);
    // Joined into 64 bits before adding, so that a carry out of the low half reaches the high
    // half.
    uint64_t start = (uint64_t(high) << 32 | low) + ticks;
    instance->setDelay(FMOD_DELAYTYPE_DSPCLOCK_START, uint32_t(start >> 32), uint32_t(start));
}

// Combines the manager's global pause with the source's own m_Paused; either one holds the
// channel. The DSP clock at the start of a global pause is remembered, with 0 meaning that none is
// in progress.
void AudioSource::UpdatePauseState()
{
    AudioManager* manager = FindAudioManager();
    bool paused = manager != nullptr && manager->IsPaused(false);
    uint64_t clock = manager != nullptr ? manager->GetDSPClock() : 0;
    if (paused && m_PauseStartDSPClock == 0)
        m_PauseStartDSPClock = clock;
    if (!paused && m_PauseStartDSPClock != 0)
    {
        // Moves the start by the length of the pause: a start at tick 48000, paused at 10000 and
        // resumed at 34000, moves by 24000 to 72000. The source's own pause does not move it.
        if (m_HasScheduledStart)
            MoveScheduledStart(clock - m_PauseStartDSPClock);
        m_PauseStartDSPClock = 0;
    }
    if (SoundChannelInstance* instance = m_Channel.GetInstance())
    {
        instance->SetPaused(paused || m_Paused);
        instance->UpdatePauseState();
    }
}

// Ends playback and returns the source to a state from which Play can start afresh. It copes with
// having no channel, since Play, SetAudioClip and Cleanup call it without checking.
void AudioSource::Stop()
{
    m_HasScheduledStart = false;
    if (SoundChannelInstance* instance = m_Channel.GetInstance())
    {
        // Detached first, so that the instance's end does not come back here.
        instance->SetOwner(nullptr);
        instance->Stop();
    }
    m_Channel = SoundChannel();
    // Dropping the claim on the filter makes it available to a listener again.
    if (m_PlayingDSP != nullptr)
    {
        SOURCE_CHECK("m_PlayingDSP->remove()", m_PlayingDSP->remove());
        if (AudioCustomFilter* filter = FilterOfUnit(m_PlayingDSP))
            filter->SetPlayingSource(nullptr);
        m_PlayingDSP = nullptr;
    }
    // Detaches the effect units too; the next Play puts them back through AttachFilterDSPs.
    std::vector<FMOD::DSP*> units;
    CollectFilterDSPs(units, false);
    for (FMOD::DSP* dsp : units)
        SOURCE_CHECK("dsp->remove()", dsp->remove());
    m_PendingNode.Unlink();
    m_PlayingNode.Unlink();
}

// Compares the ended channel with the current one, so a late notice about a channel that Play has
// already replaced does not drop the new one.
void AudioSource::ChannelEnded(WeakPtr<SoundChannelInstance>::SharedData* channel)
{
    if (m_Channel.GetInstance() == nullptr || m_Channel.GetInstance()->GetWeakData() != channel)
        return;
    m_Channel = SoundChannel();
    m_HasScheduledStart = false;
    m_PendingNode.Unlink();
}

bool AudioSource::IsPlaying() const
{
    // A source waiting in the pending list counts as playing, even before its channel starts.
    if (m_PendingNode.IsLinked() && !m_Paused)
        return true;
    SoundChannelInstance* instance = m_Channel.GetInstance();
    if (instance == nullptr)
        return false;
    bool playing = false;
    if (instance->isPlaying(&playing) != FMOD_OK)
        return false;
    if (!m_Paused)
        return true;
    return playing && !instance->IsPaused();
}

// Stop runs first so that the filter units are detached before the groups they hang on are
// released. Nulling the pointers makes SetupGroups create new groups next time and lets Cleanup
// run twice.
void AudioSource::Cleanup()
{
    Stop();
    GameObject* gameObject = GetGameObject();
    for (int index = 0; gameObject != nullptr && index < gameObject->GetComponentCount(); ++index)
    {
        if (gameObject->GetComponentClassIDAtIndex(index) != MonoBehaviour::kClassID)
            continue;
        if (AudioCustomFilter* filter = static_cast<MonoBehaviour*>(gameObject->GetComponentAtIndex(index))->GetAudioCustomFilter())
            filter->Cleanup();
    }
    if (m_DryGroup != nullptr)
        SOURCE_CHECK("m_dryGroup->release()", m_DryGroup->release());
    if (m_WetGroup != nullptr)
        SOURCE_CHECK("m_wetGroup->release()", m_WetGroup->release());
    m_DryGroup = nullptr;
    m_WetGroup = nullptr;
}

// Compares instance IDs, with 0 for no clip, so setting the same clip again does not interrupt
// playback. For a different clip the old channel is stopped before the reference changes.
void AudioSource::SetAudioClip(AudioClip* clip)
{
    int32_t instanceID = clip != nullptr ? clip->GetInstanceID() : 0;
    if (instanceID == m_AudioClip.GetInstanceID())
        return;
    Stop();
    m_AudioClip.SetInstanceID(instanceID);
}

// Reads the live position if there is a channel and the stored one otherwise. At 44100 samples per
// second, 66150 samples give 1.5 seconds; a clip without a frequency gives 0 instead of a division
// by zero.
float AudioSource::GetTime() const
{
    AudioClip* clip = GetAudioClip();
    if (clip == nullptr)
        return 0.0f;
    uint32_t samples = m_SamplePosition;
    if (SoundChannelInstance* instance = m_Channel.GetInstance())
        instance->GetPositionPCM(&samples);
    uint32_t frequency = clip->GetFrequency();
    return frequency != 0 ? float(samples) / float(frequency) : 0.0f;
}

// Moves a live channel at once and stores the position for the next Play as well. Without a clip
// there is no rate to convert with, so the position goes back to the beginning.
void AudioSource::SetTime(float seconds)
{
    AudioClip* clip = GetAudioClip();
    if (clip == nullptr)
    {
        m_SamplePosition = 0;
        return;
    }
    uint32_t samples = TruncateToUInt32(float(clip->GetFrequency()) * seconds);
    if (SoundChannelInstance* instance = m_Channel.GetInstance())
        instance->SetPositionPCM(samples);
    m_SamplePosition = samples;
}

void AudioSource::SetVolume(float volume)
{
    // Clamps to 0 through 1. The comparison is false for NaN, so NaN becomes silence rather than
    // reaching the channel.
    volume = volume > 0.0f ? std::min(volume, 1.0f) : 0.0f;
    m_Volume = volume;
    if (SoundChannelInstance* instance = m_Channel.GetInstance())
    {
        instance->SetVolumeFactor(kVolumeFactorSource, volume);
        instance->UpdateVolume();
    }
}

// A rejected pitch leaves both m_Pitch and the channel as they were. Finite values are not clamped
// here.
void AudioSource::SetPitch(float pitch)
{
    if (std::isinf(pitch))
    {
        WarningStringObject("Attempt to set pitch to infinite value in AudioSource::SetPitch ignored!", GetInstanceID());
        return;
    }
    if (std::isnan(pitch))
    {
        WarningStringObject("Attempt to set pitch to NaN value in AudioSource::SetPitch ignored!", GetInstanceID());
        return;
    }
    if (AudioClip* clip = GetAudioClip())
    {
        // Backward playback is refused only when the clip's format and load type are both nonzero;
        // with either at 0, or with no clip, a negative pitch is accepted.
        if (pitch < 0.0f && clip->GetCompressionFormat() != 0 && clip->GetLoadType() != 0)
        {
            WarningStringObject("Attempt to set pitch to a negative value in AudioSource::SetPitch ignored! This is only "
                                "supported for AudioClips which are stored in an uncompressed format or will be "
                                "decompressed at load time.",
                                GetInstanceID());
            return;
        }
    }
    m_Pitch = pitch;
    if (SoundChannelInstance* instance = m_Channel.GetInstance())
    {
        instance->SetPitch(pitch);
        instance->UpdatePitch();
    }
}

void AudioSource::SetMute(bool mute)
{
    m_Mute = mute;
    if (SoundChannelInstance* instance = m_Channel.GetInstance())
        instance->setMute(mute);
}

void AudioSource::SetLoop(bool loop)
{
    m_Loop = loop;
    if (SoundChannelInstance* instance = m_Channel.GetInstance())
        instance->SetLoop(loop);
}

void AudioSource::SetPriority(int32_t priority)
{
    m_Priority = std::clamp(priority, 0, kMaxPriority);
    if (SoundChannelInstance* instance = m_Channel.GetInstance())
        instance->setPriority(m_Priority);
}

void AudioSource::SetDopplerLevel(float level)
{
    // Clamps to 0 through 5, and NaN falls to 0 because the comparison fails.
    m_DopplerLevel = level > 0.0f ? std::min(level, kMaxDopplerLevel) : 0.0f;
    if (SoundChannelInstance* instance = m_Channel.GetInstance())
        instance->set3DDopplerLevel(m_DopplerLevel);
}

// Leaves m_MaxDistance unchanged even when the new minimum exceeds it; a later SetMaxDistance
// brings the two back in order.
void AudioSource::SetMinDistance(float distance)
{
    m_MinDistance = distance > 0.0f ? distance : 0.0f;
    if (SoundChannelInstance* instance = m_Channel.GetInstance())
        instance->set3DMinMaxDistance(m_MinDistance, m_MaxDistance);
}

void AudioSource::SetMaxDistance(float distance)
{
    // Keeps the maximum at or above the minimum; NaN also fails the comparison and yields the
    // minimum.
    m_MaxDistance = distance >= m_MinDistance ? distance : m_MinDistance;
    if (SoundChannelInstance* instance = m_Channel.GetInstance())
        instance->set3DMinMaxDistance(m_MinDistance, m_MaxDistance);
}

void AudioSource::SetSpatialize(bool spatialize)
{
    m_Spatialize = spatialize;
    // No spatializer is ever present, so every request asks for one again.
    if (spatialize)
        SetupGroups();
}

// Turns a start time in seconds into a DSP clock tick. A positive time is a point on a clock that
// excludes pauses, so the paused ticks are added: 2.0 at 48000 with 4800 paused gives 100800. A
// negative time is a delay from now: -0.5 at 48000 with now at 1000 gives 25000. Zero and NaN pass
// neither test and mean now.
uint64_t ComputeScheduledStartTick(double startTime, int sampleRate, uint64_t now, uint64_t totalPausedTicks)
{
    constexpr uint64_t kMax = std::numeric_limits<uint64_t>::max();
    auto ticksOf = [](double seconds, int rate) -> uint64_t {
        double ticks = seconds * double(rate);
        if (!(ticks > 0.0))
            return 0;
        // The limit is 2 to the power of 64. Converting a double that large to uint64_t is
        // undefined in C++, so it is caught before the cast.
        if (ticks >= 18446744073709551616.0)
            return kMax;
        return uint64_t(ticks);
    };
    // Tests for overflow before adding, so a far start stays at the largest tick instead of
    // wrapping round to an early one.
    auto saturatingAdd = [](uint64_t a, uint64_t b) { return a > kMax - b ? kMax : a + b; };
    if (startTime > 0.0)
        return saturatingAdd(ticksOf(startTime, sampleRate), totalPausedTicks);
    if (startTime < 0.0)
        return saturatingAdd(now, ticksOf(-startTime, sampleRate));
    return now;
}
