/*
 * Turns a mixer constant into a live tree of FMOD channel groups and effect units, and drives it
 * each frame. The tree is built on first use by EnsureInitialized and held in m_Runtime, which is
 * null before that and after Release. Update blends the parameter values towards the current
 * snapshot, flags those that changed and pushes just these to faders, connections and units.
 * Muting works through routing: a muted group's callers are handed the mute group instead. Groups
 * must be listed with parents before children, as several passes rely on it.
 */
#include "Runtime/Audio/Mixer/AudioMixer.h"

#include <cmath>
#include <cstring>
#include <limits>

#include "Platform/FMOD/FMOD.h"
#include "Runtime/Audio/AudioManager.h"
#include "Runtime/Audio/Effects/AudioEffectDefinitionWrapper.h"
#include "Runtime/Audio/Kit/FMODCallCheck.h"
#include "Runtime/Audio/Mixer/AudioMixerRuntime.h"
#include "Runtime/Audio/Mixer/AudioMixerTransition.h"
#include "Runtime/CoreServices/Logging/LogAssert.h"
#include "Runtime/CoreServices/Logging/PrintConsole.h"
#include "Runtime/CoreServices/Strings/FormatString.h"

namespace
{
const char* const kMixerSourceFile = "Runtime/Audio/mixer/AudioMixer.cpp";
const char* const kNotInitialized = "Mixer is not initialized";
const char* const kEffectNotFound =
    "Audio effect %s could not be found. Check that the project contains the correct native audio plugin libraries and "
    "that the importer settings are set up correctly.";
const char* const kInternalEffectFailed = "Could not initialise internal audio effect";
const char* const kInstantiationFailed =
    "AudioMixer: Instantiation of DSP effect of type %d failed. The target platform does not seem to support it.\n";
const char* const kInvalidOutput = "Invalid AudioMixerGroup output for mixer: %s, routing directly to device output.";
// Mixers reached through outputs are followed at most this far, so that a cycle ends.
constexpr int kMaxOutputChain = 32;

// Kit failures inside the runtime go to the console only; the runtime carries on.
FMOD_RESULT PrintKitFailure(FMOD_RESULT result, int line)
{
    if (result != FMOD_OK)
        PrintConsole("FMOD error in %s line %d: code=%s (%d)\n", kMixerSourceFile, line, FMODErrorText(result), result);
    return result;
}
// Yields the result, so a kit call can be wrapped inside a condition and still report the line it
// stands on.
#define MIXER_KIT(expression) PrintKitFailure((expression), __LINE__)

// Links an instance ID to a group by index. The mixer pointer is not owned, so the mixer's
// destructor has to drop its bindings.
struct GroupBinding
{
    int32_t instanceID;
    AudioMixer* mixer;
    uint32_t groupIndex;
};

// A function-local static is built on first use, so a mixer constructed during static
// initialisation still finds the list ready.
AudioList<AudioMixer>& LiveMixers()
{
    static AudioList<AudioMixer> mixers;
    return mixers;
}

dynamic_array<GroupBinding>& GroupBindings()
{
    static dynamic_array<GroupBinding> bindings(kMemAudio);
    return bindings;
}

// An instanceID of 0 drops every binding of the mixer; BindGroupInstanceID refuses 0, so it can't
// be a real entry.
void ForgetBindingsOf(AudioMixer* mixer, int32_t instanceID)
{
    dynamic_array<GroupBinding>& bindings = GroupBindings();
    // Walks backwards because a removed entry is overwritten by the last one, which has been
    // checked by then. The order of the bindings is not kept.
    for (size_t i = bindings.size(); i-- > 0;)
        if (bindings[i].mixer == mixer && (instanceID == 0 || bindings[i].instanceID == instanceID))
        {
            bindings[i] = bindings.back();
            bindings.pop_back();
        }
}

// Gives zeroed memory without running constructors, so T must be usable as all zero bytes. Release
// depends on the zeroes to tell which objects were made.
template <class T>
T* AllocateZeroed(kinetra::memory::Allocator& allocator, size_t count)
{
    // A count of 0 still allocates one element, so null means out of memory and not an empty list.
    size_t bytes = std::max<size_t>(count, 1) * sizeof(T);
    void* memory = allocator.Allocate(bytes, alignof(T) < 16 ? 16 : alignof(T));
    if (memory != nullptr)
        std::memset(memory, 0, bytes);
    return static_cast<T*>(memory);
}

// Nulls the caller's pointer, which makes a second call do nothing. No destructor runs.
template <class T>
void Deallocate(kinetra::memory::Allocator& allocator, T*& pointer)
{
    if (pointer != nullptr)
        allocator.Deallocate(pointer);
    pointer = nullptr;
}

// Folds a missing manager and disabled audio into one null, as callers treat both as nothing to
// do.
AudioManager* EnabledAudioManager()
{
    AudioManager* manager = FindAudioManager();
    return manager != nullptr && !manager->IsAudioDisabled() ? manager : nullptr;
}

bool HasEmbeddedFader(const AudioMixerConstant& constant, uint32_t groupIndex)
{
    for (const AudioMixerEffectConstant& effect : constant.effects)
        if (effect.type == kMixerEffectEmbeddedFader && uint32_t(effect.groupIndex) == groupIndex)
            return true;
    return false;
}

// Holds while the enum keeps duck volume first and the embedded fader last among the internal
// types.
bool IsInternalType(int32_t type)
{
    return type >= kMixerEffectDuckVolume && type <= kMixerEffectEmbeddedFader;
}

AudioEffectDefinitionWrapper* FindNamedDefinition(AudioManager& manager, const char* name)
{
    // The comparison is bounded by the name field's size, because a name may fill the field
    // without a terminator. The first match wins.
    for (AudioEffectDefinitionWrapper* wrapper : manager.EnumerateEffectDefinitions())
        if (std::strncmp(wrapper->GetDefinition()->name, name, sizeof(wrapper->GetDefinition()->name)) == 0)
            return wrapper;
    return nullptr;
}

// Tells which effects own a side-chain slice. A send is not among them: it writes into the slice
// of its target. Types from kMixerEffectFirstNamed up are indices into effectNames, and their
// definition's flag decides.
bool ReadsSideChain(AudioManager& manager, const AudioMixerConstant& constant, const AudioMixerEffectConstant& effect)
{
    if (effect.type == kMixerEffectReceive || effect.type == kMixerEffectDuckVolume)
        return true;
    if (effect.type < kMixerEffectFirstNamed)
        return false;
    AudioEffectDefinitionWrapper* wrapper =
        FindNamedDefinition(manager, AudioMixerNameAt(constant.effectNames, uint32_t(effect.type - kMixerEffectFirstNamed)));
    return wrapper != nullptr && (wrapper->GetDefinition()->flags & AudioEffectDefinition::kFlagSideChainTarget) != 0;
}

// Searches the group and its subgroups, stopping at the first playing channel. The depth limit
// bounds the recursion.
bool AnyChannelPlaying(FMOD::ChannelGroup* group, int depth = 0)
{
    if (group == nullptr || depth > 64)
        return false;
    int channels = 0;
    MIXER_KIT(group->getNumChannels(&channels));
    for (int index = 0; index < channels; ++index)
    {
        FMOD::Channel* channel = nullptr;
        bool playing = false;
        // A channel handle can go stale once its sound ends, so a failing isPlaying counts as not
        // playing and is not printed.
        if (MIXER_KIT(group->getChannel(index, &channel)) == FMOD_OK && channel != nullptr &&
            channel->isPlaying(&playing) == FMOD_OK && playing)
            return true;
    }
    int groups = 0;
    MIXER_KIT(group->getNumGroups(&groups));
    for (int index = 0; index < groups; ++index)
    {
        FMOD::ChannelGroup* child = nullptr;
        if (MIXER_KIT(group->getGroup(index, &child)) == FMOD_OK && AnyChannelPlaying(child, depth + 1))
            return true;
    }
    return false;
}
}  // namespace

// Registers the mixer and nothing more; no kit object exists until something calls
// EnsureInitialized.
AudioMixer::AudioMixer(const AudioMixerSettings& settings) : m_Settings(settings)
{
    LiveMixers().PushBack(m_ManagerNode);
}

AudioMixer::~AudioMixer()
{
    // Release reads the constant and the allocator through m_Settings, so it runs while the
    // members are still alive.
    Release();
    ForgetBindingsOf(this, 0);
    m_ManagerNode.Unlink();
}

bool AudioMixer::FindGroupByInstanceID(int32_t instanceID, AudioMixerGroupRef& found)
{
    if (instanceID == 0)
        return false;
    // The index is checked against the constant's present size, since BindGroupInstanceID stores
    // it unchecked. Without a match, found is left as it was.
    for (const GroupBinding& binding : GroupBindings())
        if (binding.instanceID == instanceID && binding.groupIndex < binding.mixer->GetConstant().groups.size())
        {
            found.mixer = binding.mixer;
            found.group = binding.mixer->GetConstant().groups[binding.groupIndex].guid;
            return true;
        }
    return false;
}

void AudioMixer::BindGroupInstanceID(int32_t instanceID, uint32_t groupIndex)
{
    if (instanceID == 0)
        return;
    // Binding the same ID again replaces this mixer's earlier entry instead of adding a second
    // one.
    ForgetBindingsOf(this, instanceID);
    GroupBindings().push_back(GroupBinding{instanceID, this, groupIndex});
}

// Builds the runtime when needed and tells whether the mixer can be used. Disabled audio is tested
// first, so even a built mixer answers false while audio is off.
bool AudioMixer::EnsureInitialized()
{
    AudioManager* manager = EnabledAudioManager();
    if (manager == nullptr)
        return false;
    if (m_Runtime != nullptr)
        return true;
    if (manager->GetFMODSystem() == nullptr || m_Settings.constant == nullptr || m_Settings.allocator == nullptr ||
        !IsUsableAudioMixerConstant(*m_Settings.constant))
        return false;
    if (!Build())
    {
        // Build may stop at any step, and Release copes with a partly filled runtime. Afterwards
        // m_Runtime is null again, so a later call starts afresh.
        Release();
        return false;
    }
    // m_Runtime is already set here. If the routing update inside UpdateMuteSolo comes back to
    // this mixer, EnsureInitialized returns true at once instead of building a second time.
    UpdateMuteSolo();
    UpdateBypass();
    return m_Runtime != nullptr;
}

// True means the caller has to stop. The call is more than a query, since it tries to build the
// mixer first.
bool AudioMixer::ReportsNotInitialized()
{
    if (EnsureInitialized())
        return false;
    ErrorString(kNotInitialized);
    return true;
}

// Allocates the state arrays, then builds in a fixed order: channel groups, effect units, faders,
// dry connections, start values. Each step uses objects from the ones before. Returns false on a
// missing array or channel group, while a missing effect or fader unit leaves a null entry and the
// build goes on.
bool AudioMixer::Build()
{
    const AudioMixerConstant& constant = *m_Settings.constant;
    kinetra::memory::Allocator& allocator = *m_Settings.allocator;
    size_t groups = constant.groups.size();
    size_t effects = constant.effects.size();
    size_t parameters = constant.parameterCount;
    m_Runtime = AllocateZeroed<AudioMixerRuntime>(allocator, 1);
    if (m_Runtime == nullptr)
        return false;
    AudioMixerRuntime& runtime = *m_Runtime;
    runtime.groupChannelGroups = AllocateZeroed<FMOD::ChannelGroup*>(allocator, groups);
    runtime.faderUnits = AllocateZeroed<FMOD::DSP*>(allocator, groups);
    runtime.faders = AllocateZeroed<AudioMixerFaderState>(allocator, groups);
    runtime.embeddedFaders = AllocateZeroed<AudioMixerFaderState>(allocator, groups);
    runtime.groupMuted = AllocateZeroed<uint8_t>(allocator, groups);
    runtime.effects = AllocateZeroed<AudioMixerEffectRecord>(allocator, effects);
    runtime.startValues = AllocateZeroed<float>(allocator, parameters);
    runtime.targetValues = AllocateZeroed<float>(allocator, parameters);
    runtime.currentValues = AllocateZeroed<float>(allocator, parameters);
    runtime.previousValues = AllocateZeroed<float>(allocator, parameters);
    runtime.changed = AllocateZeroed<uint8_t>(allocator, parameters);
    runtime.exposedOverrides = AllocateZeroed<float>(allocator, parameters);
    if (runtime.groupChannelGroups == nullptr || runtime.faderUnits == nullptr || runtime.faders == nullptr ||
        runtime.embeddedFaders == nullptr || runtime.groupMuted == nullptr || runtime.effects == nullptr ||
        runtime.startValues == nullptr || runtime.targetValues == nullptr || runtime.currentValues == nullptr ||
        runtime.previousValues == nullptr || runtime.changed == nullptr || runtime.exposedOverrides == nullptr)
        return false;
    // A start index beyond the list falls back to the last snapshot: with 3 snapshots, 7 becomes
    // 2. The list must not be empty, or size() - 1 would wrap.
    runtime.currentSnapshot = std::min<uint32_t>(m_Settings.startSnapshot, uint32_t(constant.snapshots.size() - 1));

    FMOD::System* system = FindAudioManager()->GetFMODSystem();
    // This group serves twice: it holds the new tree until output routing moves it, and it is what
    // GetGroupChannelGroup returns for muted groups.
    if (MIXER_KIT(system->createChannelGroup("MuteGroup", &runtime.muteGroup)) != FMOD_OK || runtime.muteGroup == nullptr)
        return false;
    MIXER_KIT(runtime.muteGroup->setMute(true));
    MIXER_KIT(system->getSoftwareFormat(&runtime.sampleRate, nullptr, &runtime.outputChannels, nullptr, nullptr, nullptr));
    int bufferCount = 0;
    MIXER_KIT(system->getDSPBufferSize(&runtime.dspBufferLength, &bufferCount));
    // Keeps the channel count usable as a factor in the side-chain size even if the query above
    // failed.
    runtime.outputChannels = std::max(runtime.outputChannels, 1);
    // A definition that can't be made stays null, and CreateInternalUnit then returns null for it.
    for (size_t i = 0; i < size_t(AudioMixerInternalEffect::kCount); ++i)
        runtime.internalDefinitions[i] = AudioEffectDefinitionWrapper::Create(
            GetAudioMixerInternalEffectDefinition(AudioMixerInternalEffect(i)), false);
    if (!BuildGroups())
        return false;
    BuildEffects();
    BuildFaders();
    ConnectDryPaths();
    // Start values go in while the internal units are still bypassed, so they come into play with
    // the snapshot's levels already set.
    StartAtSnapshot();
    for (size_t e = 0; e < effects; ++e)
        if (runtime.effects[e].unit != nullptr)
        {
            MIXER_KIT(runtime.effects[e].unit->setBypass(false));
            // The record must mirror the unit's real state, because ApplyBypass skips the kit call
            // when the two agree. EnsureInitialized applies the proper bypass states afterwards.
            runtime.effects[e].bypassed = false;
        }
    for (size_t g = 0; g < groups; ++g)
        if (runtime.faderUnits[g] != nullptr)
            MIXER_KIT(runtime.faderUnits[g]->setBypass(false));
    return true;
}

// Creates one channel group per mixer group and hangs it under its parent. The parent's entry must
// be filled already, which holds when parents come first in the list.
bool AudioMixer::BuildGroups()
{
    const AudioMixerConstant& constant = *m_Settings.constant;
    AudioMixerRuntime& runtime = *m_Runtime;
    FMOD::System* system = FindAudioManager()->GetFMODSystem();
    for (uint32_t g = 0; g < constant.groups.size(); ++g)
    {
        // The faders ramp volume; the root's also meters; an embedded fader takes the ramp over.
        uint32_t flags = AudioMixerFaderState::kRampVolume;
        if (g == 0)
            flags |= AudioMixerFaderState::kMeterLevels | (m_Settings.followRootPeak ? AudioMixerFaderState::kFollowPeak : 0u);
        bool embedded = HasEmbeddedFader(constant, g);
        // One of the group's two fader states carries kRampVolume, never both. ApplyGroupChanges
        // goes by that flag when it hands out the gain, so the volume is applied once.
        InitAudioMixerFaderState(runtime.faders[g], runtime.sampleRate, embedded ? flags & ~AudioMixerFaderState::kRampVolume : flags);
        InitAudioMixerFaderState(runtime.embeddedFaders[g], runtime.sampleRate, embedded ? AudioMixerFaderState::kRampVolume : 0u);

        // Bound by reference, so a group is in the runtime as soon as it is made and Release finds
        // it if a later one fails.
        FMOD::ChannelGroup*& group = runtime.groupChannelGroups[g];
        if (MIXER_KIT(system->createChannelGroup(AudioMixerNameAt(constant.groupNames, g), &group)) != FMOD_OK || group == nullptr)
            return false;
        // The mixer stays silent under "MuteGroup" until its output routing moves it.
        FMOD::ChannelGroup* parent = g == 0 ? runtime.muteGroup : runtime.groupChannelGroups[constant.groups[g].parentIndex];
        MIXER_KIT(parent->addGroup(group));
    }
    return true;
}

// Works in two passes. Every side-chain slice is assigned before the first unit is created,
// because a send may stand earlier in the list than the effect it feeds and needs that effect's
// slice.
void AudioMixer::BuildEffects()
{
    const AudioMixerConstant& constant = *m_Settings.constant;
    AudioMixerRuntime& runtime = *m_Runtime;
    AudioManager& manager = *FindAudioManager();
    // One slice holds one block of interleaved output: 1024 frames of 2 channels make 2048 floats.
    // Three readers share one allocation of 6144 floats, with slices at 0, 2048 and 4096.
    size_t sliceFloats = size_t(runtime.dspBufferLength) * size_t(runtime.outputChannels);
    size_t readers = 0;
    for (const AudioMixerEffectConstant& effect : constant.effects)
        readers += ReadsSideChain(manager, constant, effect) ? 1 : 0;
    // When this allocation fails the build continues: readers run without a side chain and sends
    // to them are left out.
    if (readers > 0 && sliceFloats > 0)
        runtime.sideChainBuffers = AllocateZeroed<float>(*m_Settings.allocator, readers * sliceFloats);
    size_t nextSlice = 0;
    // Must use the same test as the count above, or the slices would run past the allocation.
    for (uint32_t e = 0; e < constant.effects.size(); ++e)
        if (runtime.sideChainBuffers != nullptr && ReadsSideChain(manager, constant, constant.effects[e]))
        {
            runtime.effects[e].sideChain = runtime.sideChainBuffers + nextSlice++ * sliceFloats;
            runtime.effects[e].sideChainFloats = uint32_t(sliceFloats);
        }

    for (uint32_t e = 0; e < constant.effects.size(); ++e)
    {
        AudioMixerEffectRecord& record = runtime.effects[e];
        record.unit = CreateEffectUnit(e);
        // A missing unit counts as wet level 0, a present one as fully wet until a wet level
        // parameter says otherwise.
        record.wetLevel = record.unit != nullptr ? 1.0f : 0.0f;
        record.sendAppliedLevel = record.wetLevel;
        if (record.unit == nullptr)
            continue;
        if (IsInternalType(constant.effects[e].type))
            MIXER_KIT(record.unit->setBypass(true));
        // Units join their group's chain in list order, so the order in the constant decides the
        // order of processing.
        MIXER_KIT(runtime.groupChannelGroups[constant.effects[e].groupIndex]->addDSP(record.unit, nullptr));
    }
}

// effectData and sideChain point into the runtime's arrays, which is why Release lets go of the
// units before it frees those arrays.
FMOD::DSP* AudioMixer::CreateInternalUnit(AudioMixerInternalEffect effect, void* effectData, float* sideChain)
{
    AudioEffectDefinitionWrapper* wrapper = m_Runtime->internalDefinitions[size_t(effect)];
    if (wrapper == nullptr)
        return nullptr;
    return CreateEffectInstance(*wrapper, *FindAudioManager()->GetFMODSystem(), effectData, sideChain);
}

// Picks one of three sources by type: an internal definition, a plug-in definition found by name,
// or a unit built into the kit. Null means the effect is left out; every case but a send without a
// target slice posts an error.
FMOD::DSP* AudioMixer::CreateEffectUnit(uint32_t effectIndex)
{
    const AudioMixerConstant& constant = *m_Settings.constant;
    const AudioMixerEffectConstant& effect = constant.effects[effectIndex];
    AudioMixerRuntime& runtime = *m_Runtime;
    AudioMixerEffectRecord& record = runtime.effects[effectIndex];
    FMOD::DSP* unit = nullptr;
    switch (effect.type)
    {
    case kMixerEffectDuckVolume:
        unit = CreateInternalUnit(AudioMixerInternalEffect::kDuckVolume, &record, record.sideChain);
        break;
    case kMixerEffectReceive:
        unit = CreateInternalUnit(AudioMixerInternalEffect::kReceive, &record, record.sideChain);
        break;
    case kMixerEffectSend:
    {
        // A send without a listening target is left out without a word.
        float* shared = effect.sendTargetEffect >= 0 ? runtime.effects[effect.sendTargetEffect].sideChain : nullptr;
        if (shared == nullptr)
            return nullptr;
        // The send borrows the target's slice and its length; the pointer is not a second
        // allocation and is not freed through this record.
        record.sideChain = shared;
        record.sideChainFloats = runtime.effects[effect.sendTargetEffect].sideChainFloats;
        unit = CreateInternalUnit(AudioMixerInternalEffect::kSend, &record, shared);
        break;
    }
    case kMixerEffectEmbeddedFader:
        unit = CreateInternalUnit(AudioMixerInternalEffect::kEmbeddedFader, &runtime.embeddedFaders[effect.groupIndex], nullptr);
        break;
    default:
        if (effect.type >= kMixerEffectFirstNamed)
        {
            const char* name = AudioMixerNameAt(constant.effectNames, uint32_t(effect.type - kMixerEffectFirstNamed));
            AudioEffectDefinitionWrapper* wrapper = FindNamedDefinition(*FindAudioManager(), name);
            if (wrapper == nullptr)
            {
                ErrorString(FormatString(kEffectNotFound, name));
                return nullptr;
            }
            unit = CreateEffectInstance(*wrapper, *FindAudioManager()->GetFMODSystem(), nullptr, record.sideChain);
        }
        else if (effect.type != 0)
        {
            // Negative types that no case above handles are asked for as kit type 1. Type 0
            // creates nothing and ends in the instantiation message below.
            FMOD_DSP_TYPE kitType = effect.type > 0 ? effect.type : 1;
            if (FindAudioManager()->GetFMODSystem()->createDSPByType(kitType, &unit) != FMOD_OK || unit == nullptr)
            {
                // Returning here keeps the general message below from being posted for the same
                // failure.
                ErrorString(kInternalEffectFailed);
                return nullptr;
            }
        }
        break;
    }
    if (unit == nullptr)
        ErrorString(FormatString(kInstantiationFailed, effect.type));
    return unit;
}

// Gives each group its fader unit, added after the group's effects. The unit works directly on
// runtime.faders[g], so later writes to targetGain reach it without a kit call.
void AudioMixer::BuildFaders()
{
    AudioMixerRuntime& runtime = *m_Runtime;
    for (uint32_t g = 0; g < m_Settings.constant->groups.size(); ++g)
    {
        FMOD::DSP*& unit = runtime.faderUnits[g];
        unit = CreateInternalUnit(AudioMixerInternalEffect::kVUFader, &runtime.faders[g], nullptr);
        if (unit == nullptr)
            continue;
        MIXER_KIT(unit->setBypass(true));
        MIXER_KIT(runtime.groupChannelGroups[g]->addDSP(unit, nullptr));
    }
}

// Gives each effect with a wet level a second connection that leads from its input straight to its
// output, around the unit. Wet and dry are then mixed by the two connection levels. This has to
// follow BuildFaders, since inserting another unit would change the neighbours found here.
void AudioMixer::ConnectDryPaths()
{
    const AudioMixerConstant& constant = *m_Settings.constant;
    for (uint32_t e = 0; e < constant.effects.size(); ++e)
    {
        AudioMixerEffectRecord& record = m_Runtime->effects[e];
        // Effects skipped here keep null connections, which ApplyEffectChanges tests for.
        if (record.unit == nullptr || constant.effects[e].wetLevelParameter < 0)
            continue;
        FMOD::DSP* input = nullptr;
        FMOD::DSP* output = nullptr;
        if (MIXER_KIT(record.unit->getInput(0, &input, nullptr)) != FMOD_OK ||
            MIXER_KIT(record.unit->getOutput(0, &output, &record.wetConnection)) != FMOD_OK || input == nullptr ||
            output == nullptr)
            continue;
        MIXER_KIT(output->addInput(input, &record.dryConnection));
    }
}

// Puts the mixer at rest on the current snapshot, without a transition, and pushes every value
// once.
void AudioMixer::StartAtSnapshot()
{
    AudioMixerRuntime& runtime = *m_Runtime;
    const AudioMixerSnapshotConstant& snapshot = m_Settings.constant->snapshots[runtime.currentSnapshot];
    for (uint32_t p = 0; p < m_Settings.constant->parameterCount; ++p)
    {
        runtime.startValues[p] = runtime.targetValues[p] = runtime.currentValues[p] = runtime.previousValues[p] = snapshot.values[p];
        // Minus infinity marks a parameter without an override, so any other value set later
        // counts as one.
        runtime.exposedOverrides[p] = -std::numeric_limits<float>::infinity();
        // The start values have to reach the faders, connections and units once.
        runtime.changed[p] = 1;
    }
    // Full progress with zero duration is the state of a finished transition.
    runtime.progress = 1.0f;
    runtime.duration = 0.0f;
    runtime.fromBlend = false;
    ApplyGroupChanges();
    ApplyEffectChanges();
}

// Works out which groups are heard. With any solo in the mixer, a group is heard if it or an
// ancestor is soloed, and mute flags are ignored; without one, a mute passes down to all
// descendants. Take a root with children music (solo) and voice, and drums under music: soloed
// becomes 0, 1, 0, 1 and muted 1, 0, 1, 0. The muted root does not silence music, because muting
// changes which channel group is handed out and not the root's own volume.
void AudioMixer::UpdateMuteSolo()
{
    if (m_Runtime == nullptr)
        return;
    const AudioMixerConstant& constant = *m_Settings.constant;
    size_t groups = constant.groups.size();
    bool anySolo = false;
    for (const AudioMixerGroupConstant& group : constant.groups)
        anySolo = anySolo || group.solo;
    dynamic_array<uint8_t> soloed(kMemAudioTemp);
    soloed.resize(groups);
    // A single pass is enough because each parent's result is ready before its children ask for
    // it.
    for (size_t g = 0; g < groups; ++g)
    {
        const AudioMixerGroupConstant& group = constant.groups[g];
        bool parentSoloed = group.parentIndex >= 0 && soloed[size_t(group.parentIndex)] != 0;
        bool parentMuted = group.parentIndex >= 0 && m_Runtime->groupMuted[group.parentIndex] != 0 && !anySolo;
        soloed[g] = group.solo || parentSoloed ? 1 : 0;
        m_Runtime->groupMuted[g] = anySolo ? (soloed[g] == 0 ? 1 : 0) : (group.mute || parentMuted ? 1 : 0);
    }
    for (uint32_t e = 0; e < constant.effects.size(); ++e)
    {
        const AudioMixerEffectConstant& effect = constant.effects[e];
        FMOD::DSP* unit = m_Runtime->effects[e].unit;
        void* userData = nullptr;
        // Only effects of definitions have a state that tells them they are not heard.
        if (unit == nullptr || effect.type < kMixerEffectFirstNamed || unit->getUserData(&userData) != FMOD_OK || userData == nullptr)
            continue;
        auto* state = static_cast<AudioEffectState*>(userData);
        // Both branches are needed: the flag must be cleared again when a group becomes audible.
        if (m_Runtime->groupMuted[effect.groupIndex] != 0)
            state->flags |= AudioEffectStatePublic::kFlagMuted;
        else
            state->flags &= ~AudioEffectStatePublic::kFlagMuted;
    }
    // The muted flags take effect in GetGroupChannelGroup, so outputs chosen before this change
    // have to be chosen again.
    FindAudioManager()->UpdateRouting();
}

// Decides from wet level, group flag and effect flag whether the unit is bypassed, and calls the
// kit when that differs from the recorded state.
void AudioMixer::ApplyBypass(uint32_t effectIndex)
{
    const AudioMixerEffectConstant& effect = m_Settings.constant->effects[effectIndex];
    AudioMixerEffectRecord& record = m_Runtime->effects[effectIndex];
    if (record.unit == nullptr)
        return;
    bool silentSend = effect.type == kMixerEffectSend && record.wetLevel == 0.0f;
    // A negative type is left running whatever the bypass flags say, with one exception: a send at
    // wet level 0. So a group's bypassEffects switch does not stop a send that is still feeding
    // its target.
    bool eligible = effect.type >= 0 || silentSend;
    bool bypass = eligible && (record.wetLevel == 0.0f || m_Settings.constant->groups[effect.groupIndex].bypassEffects || effect.bypass);
    if (bypass == record.bypassed)
        return;
    record.bypassed = bypass;
    MIXER_KIT(record.unit->setBypass(bypass));
}

void AudioMixer::UpdateBypass()
{
    if (m_Runtime == nullptr)
        return;
    // The units start out of bypass; the first pass sets every unit's state.
    for (uint32_t e = 0; e < m_Settings.constant->effects.size(); ++e)
        ApplyBypass(e);
}

// Sets up the transition; nothing is heard until Update advances it. An unbuilt mixer or an
// unknown snapshot is ignored.
void AudioMixer::TransitionToSnapshot(uint32_t snapshot, float seconds)
{
    if (m_Runtime == nullptr || snapshot >= m_Settings.constant->snapshots.size())
        return;
    AudioMixerRuntime& runtime = *m_Runtime;
    const AudioMixerSnapshotConstant& target = m_Settings.constant->snapshots[snapshot];
    for (uint32_t p = 0; p < m_Settings.constant->parameterCount; ++p)
    {
        // Starting from the present values lets a new transition take over halfway through another
        // without a jump. Exposed overrides are part of those values.
        runtime.startValues[p] = runtime.currentValues[p];
        runtime.targetValues[p] = target.values[p];
    }
    runtime.currentSnapshot = snapshot;
    runtime.progress = 0.0f;
    // Zero or negative seconds make the next Update land on the snapshot at once.
    runtime.duration = seconds;
    runtime.fromBlend = false;
}

// Accepts parameters that the constant lists as exposed, and returns false for others or for an
// unbuilt mixer.
bool AudioMixer::SetExposedParameter(uint32_t parameter, float value)
{
    if (m_Runtime == nullptr)
        return false;
    for (uint32_t exposed : m_Settings.constant->exposedParameters)
        if (exposed == parameter)
        {
            // Taken up by the next Update in full, without a transition. It holds through snapshot
            // changes until it is cleared.
            m_Runtime->exposedOverrides[parameter] = value;
            return true;
        }
    return false;
}

// The next Update goes back to the blended snapshot value, also without a transition.
void AudioMixer::ClearExposedParameter(uint32_t parameter)
{
    if (m_Runtime != nullptr && parameter < m_Settings.constant->parameterCount)
        m_Runtime->exposedOverrides[parameter] = -std::numeric_limits<float>::infinity();
}

bool AudioMixer::IsGroupMuted(uint32_t groupIndex) const
{
    return m_Runtime != nullptr && groupIndex < m_Settings.constant->groups.size() && m_Runtime->groupMuted[groupIndex] != 0;
}

// Gives the value from the last Update, overrides included, or 0 for an unbuilt mixer or an index
// out of range.
float AudioMixer::GetCurrentValue(uint32_t parameter) const
{
    if (m_Runtime == nullptr || parameter >= m_Settings.constant->parameterCount)
        return 0.0f;
    return m_Runtime->currentValues[parameter];
}

// Finds the channel group that sounds for this mixer group should play into, building the mixer if
// needed. Null means disabled audio, a mixer that can't be built or an unknown GUID.
FMOD::ChannelGroup* AudioMixer::GetGroupChannelGroup(const AudioMixerGUID& group)
{
    // Disabled audio is tested separately because ReportsNotInitialized would post an error for
    // it, and it is no error.
    if (EnabledAudioManager() == nullptr || ReportsNotInitialized())
        return nullptr;
    const AudioMixerConstant& constant = *m_Settings.constant;
    for (uint32_t g = 0; g < constant.groups.size(); ++g)
        if (constant.groups[g].guid == group)
            return m_Runtime->groupMuted[g] != 0 ? m_Runtime->muteGroup : m_Runtime->groupChannelGroups[g];
    return nullptr;
}

// Moves the root channel group under the configured output group, or under the manager's effects
// group when there is no usable output. Before the first call the tree hangs under the mute group
// and is silent.
void AudioMixer::UpdateOutputRouting()
{
    AudioManager* manager = EnabledAudioManager();
    if (manager == nullptr || ReportsNotInitialized())
        return;
    FMOD::ChannelGroup* target = nullptr;
    if (m_Settings.output.mixer != nullptr)
    {
        // This may build the output mixer. If the chosen group is muted there, the returned mute
        // group silences this whole mixer too.
        target = m_Settings.output.mixer->GetGroupChannelGroup(m_Settings.output.group);
        if (target == nullptr)
            ErrorString(FormatString(kInvalidOutput, m_Settings.name.c_str()));
    }
    if (target == nullptr)
        target = manager->GetChannelGroup_FX_UseVolume();
    // With no target at all, the root stays where it is.
    if (target != nullptr)
        MIXER_KIT(target->addGroup(m_Runtime->groupChannelGroups[0]));
}

// Expects a built runtime, which Resume makes sure of before the call.
void AudioMixer::ReactivateHead()
{
    FMOD::DSP* head = nullptr;
    if (MIXER_KIT(m_Runtime->groupChannelGroups[0]->getDSPHead(&head)) != FMOD_OK || head == nullptr)
        return;
    // Whether it was suspended or not, the tree gets a second's grace before it may be
    // suspended again: the sound that asked for the resume may not have started yet.
    m_Runtime->faders[0].holdOffCounter = m_Runtime->sampleRate;
    MIXER_KIT(head->setActive(true));
}

// Wakes this mixer and every mixer its output passes through, since a suspended one further along
// would still block the sound. For two mixers that output to each other, the walk ends after 32
// steps.
void AudioMixer::Resume()
{
    AudioMixer* mixer = this;
    for (int depth = 0; mixer != nullptr && depth < kMaxOutputChain; ++depth)
    {
        if (EnabledAudioManager() == nullptr || mixer->ReportsNotInitialized())
            return;
        mixer->ReactivateHead();
        mixer = mixer->m_Settings.output.mixer;
    }
}

// Runs one frame: new values, then groups and effects, then the check for silence. The two apply
// steps read the changed flags that UpdateValues has just set.
void AudioMixer::Update(float deltaTime)
{
    if (EnabledAudioManager() == nullptr || ReportsNotInitialized())
        return;
    UpdateValues(deltaTime);
    ApplyGroupChanges();
    ApplyEffectChanges();
    AudioMixerRuntime& runtime = *m_Runtime;
    // Becomes the baseline for the next frame's comparison, so it must not happen before
    // UpdateValues has compared against the old one.
    std::memcpy(runtime.previousValues, runtime.currentValues, size_t(m_Settings.constant->parameterCount) * sizeof(float));
    SuspendWhenSilent();
}

// Advances the transition and computes every parameter. With a duration of 2 seconds, a deltaTime
// of 0.5 adds 0.25, so four such frames reach 1, where progress is held.
void AudioMixer::UpdateValues(float deltaTime)
{
    const AudioMixerConstant& constant = *m_Settings.constant;
    AudioMixerRuntime& runtime = *m_Runtime;
    // Also keeps a zero duration out of the division below.
    if (runtime.duration <= 0.0f)
        runtime.progress = 1.0f;
    else
        runtime.progress = std::min(1.0f, runtime.progress + deltaTime / runtime.duration);
    const AudioMixerSnapshotConstant& snapshot = constant.snapshots[runtime.currentSnapshot];
    for (uint32_t p = 0; p < constant.parameterCount; ++p)
    {
        float value;
        if (runtime.fromBlend)
            value = runtime.startValues[p] + (runtime.targetValues[p] - runtime.startValues[p]) * runtime.progress;
        else
        {
            // The snapshot's own curve applies unless an override names this parameter; if several
            // do, the last one counts.
            int32_t curve = snapshot.transitionType;
            for (const AudioMixerTransitionOverride& entry : snapshot.overrides)
                if (entry.parameterIndex == p)
                    curve = entry.transitionType;
            value = AudioMixerTransitionValue(curve, runtime.startValues[p], snapshot.values[p], runtime.progress);
        }
        // The override replaces the result and not the transition, which keeps advancing
        // underneath.
        if (runtime.exposedOverrides[p] != -std::numeric_limits<float>::infinity())
            value = runtime.exposedOverrides[p];
        runtime.currentValues[p] = value;
        // An exact comparison is enough: once a value settles it repeats exactly, and the kit gets
        // no more calls for it.
        runtime.changed[p] = value != runtime.previousValues[p] ? 1 : 0;
    }
}

// Pushes changed volumes and pitches. A negative parameter index means the group has no such
// parameter.
void AudioMixer::ApplyGroupChanges()
{
    const AudioMixerConstant& constant = *m_Settings.constant;
    AudioMixerRuntime& runtime = *m_Runtime;
    for (uint32_t g = 0; g < constant.groups.size(); ++g)
    {
        const AudioMixerGroupConstant& group = constant.groups[g];
        if (group.volumeParameter >= 0 && runtime.changed[group.volumeParameter] != 0)
        {
            // The fader applies the gain, so the channel group's own volume stays 1: setting
            // both would apply it twice.
            float gain = AudioMixerDecibelsToGain(runtime.currentValues[group.volumeParameter]);
            // Both states are offered the gain and the flag picks the one that ramps. Writing
            // targetGain sets the goal; the fader unit moves there by itself.
            for (AudioMixerFaderState* fader : {&runtime.faders[g], &runtime.embeddedFaders[g]})
                if ((fader->flags & AudioMixerFaderState::kRampVolume) != 0)
                    fader->targetGain = gain;
        }
        if (group.pitchParameter >= 0 && runtime.changed[group.pitchParameter] != 0)
            MIXER_KIT(runtime.groupChannelGroups[g]->setPitch(runtime.currentValues[group.pitchParameter]));
    }
}

// Pushes changed wet levels and effect parameters to the kit, leaving out effects whose unit could
// not be made.
void AudioMixer::ApplyEffectChanges()
{
    const AudioMixerConstant& constant = *m_Settings.constant;
    AudioMixerRuntime& runtime = *m_Runtime;
    for (uint32_t e = 0; e < constant.effects.size(); ++e)
    {
        const AudioMixerEffectConstant& effect = constant.effects[e];
        AudioMixerEffectRecord& record = runtime.effects[e];
        if (record.unit == nullptr)
            continue;
        if (effect.wetLevelParameter >= 0 && runtime.changed[effect.wetLevelParameter] != 0)
        {
            record.wetLevel = AudioMixerDecibelsToGain(runtime.currentValues[effect.wetLevelParameter]);
            if (record.wetConnection != nullptr)
                MIXER_KIT(record.wetConnection->setMix(record.wetLevel));
            if (record.dryConnection != nullptr)
            {
                // The dry share is what the wet level leaves over, scaled by the linked effect's
                // wet level if there is one. A wet level of 0.25 gives 0.75 dry, and with a linked
                // level of 0.5 it gives 0.375.
                float linked = effect.linkedEffect >= 0 ? runtime.effects[effect.linkedEffect].wetLevel : 1.0f;
                MIXER_KIT(record.dryConnection->setMix((1.0f - record.wetLevel) * linked));
            }
            // A wet level that reaches or leaves 0 can change the bypass state.
            ApplyBypass(e);
        }
        for (uint32_t k = 0; k < effect.parameterIndices.size(); ++k)
        {
            // k is the unit's own parameter number and the entry is an index into the mixer's
            // values. With indices {12, 7}, a change of value 7 sets parameter 1 of the unit.
            uint32_t parameter = effect.parameterIndices[k];
            if (runtime.changed[parameter] != 0)
                MIXER_KIT(record.unit->setParameter(int(k), runtime.currentValues[parameter]));
        }
    }
}

// Deactivates the root's head unit once the tree is quiet and nothing plays in it; Resume wakes it
// again.
void AudioMixer::SuspendWhenSilent()
{
    AudioMixerRuntime& runtime = *m_Runtime;
    AudioMixerFaderState& root = runtime.faders[0];
    // Without kFollowPeak this mixer is not suspended at all. A non-zero counter means either that
    // the grace period is running or, at -1, that the tree is already suspended.
    if ((root.flags & AudioMixerFaderState::kFollowPeak) == 0 || root.holdOffCounter != 0)
        return;
    // Dividing by 10 makes this a power ratio: -80 dB gives 10 to the power of -8. With suspension
    // off the threshold is 0, which no peak of 0 or more falls below.
    float threshold = m_Settings.suspensionEnabled ? std::pow(10.0f, m_Settings.suspensionThresholdDB / 10.0f) : 0.0f;
    // The negated comparison also keeps the tree running if the peak is not a number. A playing
    // channel prevents suspension even during a silent passage.
    if (!(root.peakLevel < threshold) || AnyChannelPlaying(runtime.groupChannelGroups[0]))
        return;
    FMOD::DSP* head = nullptr;
    if (MIXER_KIT(runtime.groupChannelGroups[0]->getDSPHead(&head)) != FMOD_OK || head == nullptr)
        return;
    // Marks the tree as suspended, so later frames return early until ReactivateHead sets a
    // positive count.
    root.holdOffCounter = -1;
    MIXER_KIT(head->setActive(false));
}

// Takes down whatever Build made, complete or not, and does nothing when there is no runtime. Kit
// objects go first, then the internal definitions, then the memory that the units worked on. The
// constant and the allocator must still be valid here.
void AudioMixer::Release()
{
    if (m_Runtime == nullptr)
        return;
    AudioMixerRuntime& runtime = *m_Runtime;
    AudioManager* manager = FindAudioManager();
    FMOD::System* system = manager != nullptr ? manager->GetFMODSystem() : nullptr;
    const AudioMixerConstant& constant = *m_Settings.constant;
    // Without a sound system its objects are already gone with it.
    if (system != nullptr)
    {
        // The array itself is tested too, because Build may have failed before it was allocated.
        for (uint32_t e = 0; runtime.effects != nullptr && e < constant.effects.size(); ++e)
            if (runtime.effects[e].unit != nullptr)
                MIXER_KIT(runtime.effects[e].unit->release());
        for (uint32_t g = 0; runtime.faderUnits != nullptr && g < constant.groups.size(); ++g)
            if (runtime.faderUnits[g] != nullptr)
                MIXER_KIT(runtime.faderUnits[g]->release());
        // Counts down so that children are released before their parents: three groups go in the
        // order 2, 1, 0.
        for (uint32_t g = uint32_t(constant.groups.size()); runtime.groupChannelGroups != nullptr && g-- > 0;)
            if (runtime.groupChannelGroups[g] != nullptr)
                MIXER_KIT(runtime.groupChannelGroups[g]->release());
        if (runtime.muteGroup != nullptr)
            MIXER_KIT(runtime.muteGroup->release());
        // Gives the kit an update after the releases and before the definitions and buffers that
        // the units used are gone.
        MIXER_KIT(system->update());
    }
    for (AudioEffectDefinitionWrapper*& wrapper : runtime.internalDefinitions)
        if (wrapper != nullptr)
            wrapper->Destroy();
    kinetra::memory::Allocator& allocator = *m_Settings.allocator;
    Deallocate(allocator, runtime.groupChannelGroups);
    Deallocate(allocator, runtime.faderUnits);
    Deallocate(allocator, runtime.faders);
    Deallocate(allocator, runtime.embeddedFaders);
    Deallocate(allocator, runtime.groupMuted);
    Deallocate(allocator, runtime.effects);
    Deallocate(allocator, runtime.sideChainBuffers);
    Deallocate(allocator, runtime.startValues);
    Deallocate(allocator, runtime.targetValues);
    Deallocate(allocator, runtime.currentValues);
    Deallocate(allocator, runtime.previousValues);
    Deallocate(allocator, runtime.changed);
    Deallocate(allocator, runtime.exposedOverrides);
    // This also nulls m_Runtime, which lets EnsureInitialized build the mixer again. The reference
    // named runtime is dangling from here on.
    Deallocate(allocator, m_Runtime);
}

void UpdateAudioMixers(float deltaTime)
{
    LiveMixers().ForEach([deltaTime](AudioMixer* mixer) {
        // Mixers without a runtime are skipped, because Update would otherwise build them and post
        // an error for those that can't be built.
        if (mixer->HasRuntime())
            mixer->Update(deltaTime);
    });
}

// Frees the runtimes but leaves the mixers listed with their settings and group bindings, so each
// can be built again on its next use.
void ReleaseAudioMixers()
{
    LiveMixers().ForEach([](AudioMixer* mixer) { mixer->Release(); });
}
