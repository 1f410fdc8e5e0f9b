/*
 * Makes FMOD units out of effect definitions and keeps the set of known definitions current. A
 * wrapper holds a description whose FMOD callbacks are the adapters below; CreateEffectInstance
 * builds a state and passes it to FMOD as the unit's user data, where the adapters find it again
 * before calling the definition's own callbacks. States hold their own reference to the
 * description, and a tracking wrapper also links them into a ring, so that Destroy can release
 * live units first. Enumeration marks wrappers absent, marks those found again and destroys the
 * remainder.
 */
#include "Runtime/Audio/Effects/AudioEffectDefinitionWrapper.h"

#include <cstring>

#include "Platform/FMOD/FMOD.h"
#include "Runtime/Audio/Effects/AudioEffectDescription.h"
#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/SceneGraph/Player/NativePlugins.h"

namespace
{
// A definition callback's failure, in the kit's terms.
FMOD_RESULT EffectResult(int32_t result)
{
    // Zero is the only success; the particular nonzero code a plug-in returns is not passed on.
    return result == 0 ? FMOD_OK : FMOD_ERR_UNSUPPORTED;
}

// The instance behind a kit callback, or the kit's reason why there is none.
FMOD_RESULT FindEffectState(FMOD_DSP_STATE* kitState, AudioEffectState*& state)
{
    state = nullptr;
    if (kitState == nullptr || kitState->instance == nullptr)
        return FMOD_ERR_INVALID_HANDLE;
    // The user data is the state that CreateEffectInstance supplied. AdapterRelease sets it to
    // null, after which a callback on that unit ends here with an invalid handle.
    void* userData = nullptr;
    FMOD_RESULT result = reinterpret_cast<FMOD::DSP*>(kitState->instance)->getUserData(&userData);
    if (result != FMOD_OK)
        return result;
    state = static_cast<AudioEffectState*>(userData);
    return state != nullptr ? FMOD_OK : FMOD_ERR_INVALID_HANDLE;
}

void RefreshFromHost(AudioEffectState& state)
{
    AudioHostInfo& host = GetAudioHostInfo();
    state.sampleRate = uint32_t(host.sampleRate.load(std::memory_order_relaxed));
    state.currentDSPTick = host.dspTick.load(std::memory_order_relaxed);
    state.dspBufferSize = uint32_t(host.dspBufferSize.load(std::memory_order_relaxed));
    uint32_t hostFlags = host.flags.load(std::memory_order_relaxed) & AudioEffectStatePublic::kHostFlagMask;
    // Only the two host bits are replaced. With state flags 9 and host flags 2, the result is (9 &
    // ~3) | 2 = 10, so the side chain bit 8 stays set.
    state.flags = (state.flags & ~AudioEffectStatePublic::kHostFlagMask) | hostFlags;
}

const AudioEffectDefinition& DefinitionOf(const AudioEffectState& state)
{
    // The reference stays valid for as long as the state does, because the state holds a reference
    // to the description.
    return state.description->definition;
}

void LinkIntoRing(AudioEffectState& state, AudioEffectState* ring)
{
    if (ring == nullptr)
    {
        // An untracked state links to itself, which lets UnlinkFromRing work on it without a
        // special case.
        state.ringNext = &state;
        state.ringPrevious = &state;
        return;
    }
    // Inserts just before the ring's head, that is at the tail. With head H and one state A,
    // adding B gives H, A, B and back to H.
    state.ringNext = ring;
    state.ringPrevious = ring->ringPrevious;
    ring->ringPrevious->ringNext = &state;
    ring->ringPrevious = &state;
}

void UnlinkFromRing(AudioEffectState& state)
{
    state.ringPrevious->ringNext = state.ringNext;
    state.ringNext->ringPrevious = state.ringPrevious;
    // Linking the state to itself makes a second unlink harmless to its former neighbours.
    state.ringNext = &state;
    state.ringPrevious = &state;
}

AudioSpatializerData* NewSpatializerData()
{
    auto* data = static_cast<AudioSpatializerData*>(ORVEX_MALLOC(kMemAudio, sizeof(AudioSpatializerData)));
    if (data == nullptr)
        return nullptr;
    std::memset(data, 0, sizeof(*data));
    for (int diagonal = 0; diagonal < 4; ++diagonal)
    {
        // Steps of 5 reach elements 0, 5, 10 and 15, the diagonal of a 4 by 4 matrix, so both
        // matrices start as identity.
        data->listenerMatrix[diagonal * 5] = 1.0f;
        data->sourceMatrix[diagonal * 5] = 1.0f;
    }
    return data;
}

void FreeEffectState(AudioEffectState* state)
{
    ORVEX_FREE(kMemAudio, state->spatializerData);
    // The description pointer is read from the state, so the state's own memory has to go last.
    ReleaseAudioEffectDescription(state->description);
    ORVEX_FREE(kMemAudio, state);
}

FMOD_RESULT AdapterCreate(FMOD_DSP_STATE* kitState)
{
    AudioEffectState* state = nullptr;
    if (FMOD_RESULT found = FindEffectState(kitState, state); found != FMOD_OK)
        return found;
    // Runs before the effect's create callback, which may already want the sample rate and buffer
    // size. The state's unit pointer is still null at this point, as it is set only once createDSP
    // has returned.
    RefreshFromHost(*state);
    const AudioEffectDefinition& definition = DefinitionOf(*state);
    if ((definition.flags & AudioEffectDefinition::kFlagSpatializer) != 0 && state->spatializerData == nullptr)
        state->spatializerData = NewSpatializerData();
    FMOD_RESULT result = definition.create != nullptr ? EffectResult(definition.create(state)) : FMOD_OK;
    kitState->plugindata = state;
    return result;
}

FMOD_RESULT AdapterRelease(FMOD_DSP_STATE* kitState)
{
    AudioEffectState* state = nullptr;
    if (FMOD_RESULT found = FindEffectState(kitState, state); found != FMOD_OK)
        return found;
    // Detached first, so that no later callback can reach the state through the unit once it is
    // freed below.
    reinterpret_cast<FMOD::DSP*>(kitState->instance)->setUserData(nullptr);
    const AudioEffectDefinition& definition = DefinitionOf(*state);
    // The effect's release callback still needs the whole state, so it runs before unlinking and
    // freeing. Its result is kept in a local because neither the state nor the definition may be
    // read afterwards.
    FMOD_RESULT result = definition.release != nullptr ? EffectResult(definition.release(state)) : FMOD_OK;
    UnlinkFromRing(*state);
    FreeEffectState(state);
    return result;
}

FMOD_RESULT AdapterReset(FMOD_DSP_STATE* kitState)
{
    AudioEffectState* state = nullptr;
    if (FMOD_RESULT found = FindEffectState(kitState, state); found != FMOD_OK)
        return found;
    const AudioEffectDefinition& definition = DefinitionOf(*state);
    return definition.reset != nullptr ? EffectResult(definition.reset(state)) : FMOD_OK;
}

FMOD_RESULT AdapterRead(FMOD_DSP_STATE* kitState, float* input, float* output, unsigned int length, int inputChannels,
                        int outputChannels)
{
    AudioEffectState* state = nullptr;
    if (FMOD_RESULT found = FindEffectState(kitState, state); found != FMOD_OK)
        return found;
    RefreshFromHost(*state);
    bool clearSideChainAfter = false;
    if (state->sideChainBuffer != nullptr && (state->flags & AudioEffectStatePublic::kFlagSideChainTarget) != 0 &&
        inputChannels > 0)
    {
        // The side chain's data belong to the block that follows its predecessor exactly; after
        // a gap they are stale and must not reach the effect.
        size_t floats = size_t(length) * size_t(inputChannels);
        // For blocks of 1024, a previous tick of 4096 and a current one of 5120 differ by 1024, so
        // the data are current. A current tick of 6144 differs by 2048, so the buffer is zeroed
        // before the effect reads it.
        if (state->currentDSPTick - state->previousDSPTick != length)
            std::memset(state->sideChainBuffer, 0, floats * sizeof(float));
        else
            clearSideChainAfter = true;
    }
    const AudioEffectDefinition& definition = DefinitionOf(*state);
    FMOD_RESULT result = definition.process != nullptr
                             ? EffectResult(definition.process(state, input, output, length, inputChannels, outputChannels))
                             : FMOD_OK;
    // Data that reached the effect are wiped once it has run, so the next block does not hear them
    // a second time.
    if (clearSideChainAfter)
        std::memset(state->sideChainBuffer, 0, size_t(length) * size_t(inputChannels) * sizeof(float));
    // Must come after the comparison above, which needs the tick of the block before this one.
    state->previousDSPTick = state->currentDSPTick;
    return result;
}

FMOD_RESULT AdapterSetPosition(FMOD_DSP_STATE* kitState, unsigned int position)
{
    AudioEffectState* state = nullptr;
    if (FMOD_RESULT found = FindEffectState(kitState, state); found != FMOD_OK)
        return found;
    const AudioEffectDefinition& definition = DefinitionOf(*state);
    return definition.setPosition != nullptr ? EffectResult(definition.setPosition(state, position)) : FMOD_OK;
}

FMOD_RESULT AdapterSetParameter(FMOD_DSP_STATE* kitState, int index, float value)
{
    AudioEffectState* state = nullptr;
    if (FMOD_RESULT found = FindEffectState(kitState, state); found != FMOD_OK)
        return found;
    const AudioEffectDefinition& definition = DefinitionOf(*state);
    return definition.setFloatParameter != nullptr ? EffectResult(definition.setFloatParameter(state, index, value)) : FMOD_OK;
}

FMOD_RESULT AdapterGetParameter(FMOD_DSP_STATE* kitState, int index, float* value, char* valueText)
{
    AudioEffectState* state = nullptr;
    if (FMOD_RESULT found = FindEffectState(kitState, state); found != FMOD_OK)
        return found;
    const AudioEffectDefinition& definition = DefinitionOf(*state);
    return definition.getFloatParameter != nullptr
               ? EffectResult(definition.getFloatParameter(state, index, value, valueText))
               : FMOD_OK;
}

// The entries are matched to fields by position. Create, release and reset share one signature, so
// swapping them would still compile.
const AudioEffectAdapterCallbacks kAdapterCallbacks = {&AdapterCreate,      &AdapterRelease,      &AdapterReset,
                                                       &AdapterRead,        &AdapterSetPosition,  &AdapterSetParameter,
                                                       &AdapterGetParameter};

AudioEffectState* NewEffectState(AudioEffectDefinitionWrapper& wrapper, void* effectData, float* sideChainBuffer)
{
    auto* state = static_cast<AudioEffectState*>(ORVEX_MALLOC(kMemAudio, sizeof(AudioEffectState)));
    if (state == nullptr)
        return nullptr;
    // Zeroing leaves the ticks, flags, unit and spatializer data empty; AdapterCreate relies on
    // the null spatializer pointer to decide whether to allocate one.
    std::memset(static_cast<void*>(state), 0, sizeof(AudioEffectState));
    state->structureSize = sizeof(AudioEffectStatePublic);
    state->effectData = effectData;
    state->sideChainBuffer = sideChainBuffer;
    state->hostInfo = &GetAudioHostInfo();
    state->hostAPIVersion = AudioEffectStatePublic::kHostAPIVersion;
    // Translates the definition's bit 0 into the instance's bit 3, which AdapterRead tests before
    // it touches the side chain buffer.
    if ((wrapper.GetDefinition()->flags & AudioEffectDefinition::kFlagSideChainTarget) != 0)
        state->flags |= AudioEffectStatePublic::kFlagSideChainTarget;
    state->description = wrapper.GetDescription();
    // This reference lets an untracked instance keep its definition after the wrapper is gone;
    // FreeEffectState gives it back.
    RetainAudioEffectDescription(state->description);
    LinkIntoRing(*state, wrapper.GetInstanceRing());
    return state;
}
}  // namespace

AudioEffectDefinitionWrapper* AudioEffectDefinitionWrapper::Create(const AudioEffectDefinition& definition, bool trackInstances)
{
    AudioEffectDescription* description = CreateAudioEffectDescription(definition, kAdapterCallbacks);
    if (description == nullptr)
        return nullptr;
    AudioEffectDefinitionWrapper* wrapper = NewLabeled<AudioEffectDefinitionWrapper>(kMemAudio);
    if (wrapper == nullptr)
    {
        ReleaseAudioEffectDescription(description);
        return nullptr;
    }
    wrapper->m_Description = description;
    wrapper->m_Present = true;
    if (trackInstances)
    {
        // This entry is only the ring's head and never a real instance: it has no description or
        // unit. If its allocation fails, the wrapper still works but does not track its instances.
        wrapper->m_InstanceRing = static_cast<AudioEffectState*>(ORVEX_MALLOC(kMemAudio, sizeof(AudioEffectState)));
        if (wrapper->m_InstanceRing != nullptr)
        {
            std::memset(static_cast<void*>(wrapper->m_InstanceRing), 0, sizeof(AudioEffectState));
            wrapper->m_InstanceRing->ringNext = wrapper->m_InstanceRing;
            wrapper->m_InstanceRing->ringPrevious = wrapper->m_InstanceRing;
        }
    }
    return wrapper;
}

void AudioEffectDefinitionWrapper::Destroy()
{
    if (m_InstanceRing != nullptr)
    {
        // Each release runs the adapter's release, which unlinks that state from the ring.
        while (m_InstanceRing->ringNext != m_InstanceRing)
        {
            AudioEffectState* state = m_InstanceRing->ringNext;
            if (state->unit == nullptr || state->unit->release() != FMOD_OK || m_InstanceRing->ringNext == state)
            {
                UnlinkFromRing(*state);
                FreeEffectState(state);
            }
        }
        // The head can go only when the ring is empty, since the states' links point into it.
        ORVEX_FREE(kMemAudio, m_InstanceRing);
        m_InstanceRing = nullptr;
    }
    ReleaseAudioEffectDescription(m_Description);
    m_Description = nullptr;
    DeleteLabeled(this, kMemAudio);
}

const AudioEffectDefinition* AudioEffectDefinitionWrapper::GetDefinition() const
{
    return m_Description != nullptr ? &m_Description->definition : nullptr;
}

size_t AudioEffectDefinitionWrapper::CountLiveInstances() const
{
    size_t count = 0;
    // Without a ring both sides of the test are null, so the loop ends at once and the count is 0.
    for (AudioEffectState* at = m_InstanceRing != nullptr ? m_InstanceRing->ringNext : nullptr; at != m_InstanceRing; at = at->ringNext)
        ++count;
    return count;
}

FMOD::DSP* CreateEffectInstance(AudioEffectDefinitionWrapper& wrapper, FMOD::System& system, void* effectData,
                                float* sideChainBuffer, AudioSpatializerData** spatializerData)
{
    FMOD::DSP* unit = nullptr;
    // A unit of the kit's own type gets no state, so the effect data and side chain buffer are
    // unused and the spatializer output is left as it was.
    if (wrapper.GetFMODDSPType() != 0)
        return system.createDSPByType(static_cast<FMOD_DSP_TYPE>(wrapper.GetFMODDSPType()), &unit) == FMOD_OK ? unit : nullptr;
    AudioEffectState* state = NewEffectState(wrapper, effectData, sideChainBuffer);
    if (state == nullptr)
        return nullptr;
    // The kit keeps the description's user data on the unit it makes; the description is
    // shared, so the field is only this creation's argument.
    AudioEffectDescription& description = *wrapper.GetDescription();
    // Creations that share this description must not overlap: a second one could replace the
    // pointer before FMOD has taken the first.
    description.fmod.userdata = state;
    FMOD_RESULT result = system.createDSP(&description.fmod, &unit);
    description.fmod.userdata = nullptr;
    if (result != FMOD_OK || unit == nullptr)
    {
        UnlinkFromRing(*state);
        FreeEffectState(state);
        return nullptr;
    }
    state->unit = unit;
    if (spatializerData != nullptr && state->spatializerData != nullptr)
        *spatializerData = state->spatializerData;
    return unit;
}

void EnumerateEffectDefinitions(dynamic_array<AudioEffectDefinitionWrapper*>& wrappers, bool audioDisabled)
{
    if (audioDisabled)
        return;
    // Wrappers with a kit type are left out because no plug-in would mark them present again, and
    // the sweep below would destroy them.
    for (AudioEffectDefinitionWrapper* wrapper : wrappers)
        if (wrapper->GetFMODDSPType() == 0)
            wrapper->SetPresent(false);
    int32_t plugins = GetPluginCount();
    for (int32_t plugin = 0; plugin < plugins; ++plugin)
    {
        void* definitionsPointer = nullptr;
        int32_t count = CallPluginDefinitions(plugin, &definitionsPointer);
        auto** definitions = static_cast<AudioEffectDefinition**>(definitionsPointer);
        for (int32_t index = 0; definitions != nullptr && index < count; ++index)
        {
            const AudioEffectDefinition* definition = definitions[index];
            if (definition == nullptr)
                continue;
            AudioEffectDefinitionWrapper* known = nullptr;
            // New wrappers join this list at once, so a second definition with the same name in
            // the same pass finds the first one's wrapper and adds nothing.
            for (AudioEffectDefinitionWrapper* wrapper : wrappers)
                if (std::memcmp(wrapper->GetDefinition()->name, definition->name, sizeof(definition->name)) == 0)
                    known = wrapper;
            if (known != nullptr)
                known->SetPresent(true);
            else if (AudioEffectDefinitionWrapper* created = AudioEffectDefinitionWrapper::Create(*definition, true))
                wrappers.push_back(created);
        }
    }
    for (size_t index = 0; index < wrappers.size();)
    {
        if (wrappers[index]->IsPresent())
        {
            ++index;
            continue;
        }
        wrappers[index]->Destroy();
        // The last wrapper fills the gap and the index stays put so that it is checked too: if A
        // is absent in A, B, C, the list becomes C, B and C is examined next.
        wrappers[index] = wrappers.back();
        wrappers.pop_back();
    }
}

void ListSpatializerDefinitions(const dynamic_array<AudioEffectDefinitionWrapper*>& wrappers,
                                dynamic_array<AudioEffectDefinitionWrapper*>& spatializers)
{
    // Appends to whatever the output list already holds. The pointers are borrowed and become
    // invalid when their wrappers are destroyed.
    for (AudioEffectDefinitionWrapper* wrapper : wrappers)
        if ((wrapper->GetDefinition()->flags & AudioEffectDefinition::kFlagSpatializer) != 0)
            spatializers.push_back(wrapper);
}

void DestroyEffectDefinitions(dynamic_array<AudioEffectDefinitionWrapper*>& wrappers)
{
    for (AudioEffectDefinitionWrapper* wrapper : wrappers)
        wrapper->Destroy();
    // Destroy deletes each wrapper, so the list would otherwise keep dangling pointers.
    wrappers.clear();
}
