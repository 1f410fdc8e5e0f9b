/*
 * Exercises the path from a plug-in's effect definition to a working FMOD unit: a test fills a
 * definition, wraps it, builds a unit from the wrapper and calls the unit's callbacks directly or
 * through a mix. The plug-in callbacks are plain functions without context, so they report into
 * one global record, which the fixture clears before each test. Wrappers made through the
 * fixture's helper are destroyed with the fixture. A test that destroys a wrapper itself must
 * create it directly, or it would be destroyed twice.
 */
#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include "Runtime/Audio/Effects/AudioEffectDefinitionWrapper.h"
#include "Runtime/Audio/Effects/AudioEffectDescription.h"
#include "Runtime/Audio/Kit/AudioHostInfo.h"
#include "Runtime/Audio/Tests/AudioTestSupport.h"

namespace
{
// Shared between a test and the recording callbacks: the test sets result to steer them, and the
// callbacks fill in the rest.
struct EffectCalls
{
    int creates = 0;
    int releases = 0;
    int processes = 0;
    // Grows only for process calls that had a side-chain buffer, so it can be shorter than the
    // number of processes.
    std::vector<float> sideChainSeen;
    // Zero means success. The create and process callbacks return it, while the release callback
    // succeeds whatever it holds.
    int32_t result = 0;
    uint32_t lastSampleRate = 0;
    uint64_t lastTick = 0;
};
EffectCalls gEffectCalls;

int32_t RecordCreate(AudioEffectState*)
{
    ++gEffectCalls.creates;
    return gEffectCalls.result;
}

int32_t RecordRelease(AudioEffectState*)
{
    ++gEffectCalls.releases;
    return 0;
}

// Copies its input and records the first side-chain value it saw.
int32_t RecordProcess(AudioEffectState* state, float* input, float* output, uint32_t length, int32_t inputChannels, int32_t)
{
    ++gEffectCalls.processes;
    gEffectCalls.lastSampleRate = state->sampleRate;
    gEffectCalls.lastTick = state->currentDSPTick;
    // Units built without a side chain reach this callback too, and there is no first value to
    // read for them.
    if (state->sideChainBuffer != nullptr)
        gEffectCalls.sideChainSeen.push_back(state->sideChainBuffer[0]);
    // Length counts frames, not values: 2 frames of 2 channels copy 4 floats. Sizing by input
    // channels suits the output as well, because the fixture's Read passes the same count for
    // both.
    std::memcpy(output, input, sizeof(float) * length * size_t(inputChannels));
    // Returned after the counting and copying, so a call that is told to fail still shows up in
    // the record.
    return gEffectCalls.result;
}

int32_t FailSetParameter(AudioEffectState*, int32_t, float)
{
    return 1;
}

// Yields a definition without callbacks, flags or parameters, so that each test adds just the
// parts it is about.
AudioEffectDefinition MakeDefinition(const char* name)
{
    AudioEffectDefinition definition;
    // Has to come before the fields are filled in. It also supplies the terminator for the name,
    // since the copy below stops one byte short of the field's end.
    std::memset(&definition, 0, sizeof(definition));
    definition.structureSize = sizeof(AudioEffectDefinition);
    definition.parameterDefinitionSize = sizeof(AudioEffectParameterDefinition);
    std::strncpy(definition.name, name, sizeof(definition.name) - 1);
    return definition;
}

// The description's callbacks take this state instead of the unit. It lives inside the unit, so
// the pointer is good only as long as the unit is.
FMOD_DSP_STATE* KitStateOf(FMOD::DSP* unit)
{
    return &unit->m_State;
}

class AudioEffectTest : public AudioTest
{
protected:
    AudioEffectTest()
    {
        gEffectCalls = EffectCalls{};
        // Units are built on this manager's FMOD system, so it has to be loaded before a test asks
        // for an instance.
        LoadManager();
    }
    // Runs ahead of the base class destructor, so the wrappers are gone before the base fixture
    // takes anything down.
    ~AudioEffectTest() override
    {
        for (AudioEffectDefinitionWrapper* wrapper : m_Wrappers)
            wrapper->Destroy();
    }

    // The returned reference survives later calls, because the vector stores pointers and its
    // growth does not move the wrappers.
    AudioEffectDefinitionWrapper& Wrap(const AudioEffectDefinition& definition, bool track = true)
    {
        m_Wrappers.push_back(AudioEffectDefinitionWrapper::Create(definition, track));
        return *m_Wrappers.back();
    }
    // Passes the fixture itself as the owner context, which a test can find again as effectData.
    // The result is null when the effect refuses creation or the kit cannot build the unit.
    FMOD::DSP* Instance(AudioEffectDefinitionWrapper& wrapper, float* sideChain = nullptr)
    {
        return CreateEffectInstance(wrapper, *m_Manager->GetFMODSystem(), this, sideChain);
    }
    // Goes straight to the description's read callback, so a test sees the exact result code and
    // decides itself when a block is processed.
    FMOD_RESULT Read(FMOD::DSP* unit, float* input, float* output, unsigned int length, int channels)
    {
        return unit->m_Description.read(KitStateOf(unit), input, output, length, channels, channels);
    }

    std::vector<AudioEffectDefinitionWrapper*> m_Wrappers;
};

TEST_F(AudioEffectTest, InstanceStateCarriesTheHostRecordAndItsOwnerContext)
{
    AudioEffectDefinition definition = MakeDefinition("Echo");
    definition.create = &RecordCreate;
    definition.flags = AudioEffectDefinition::kFlagSideChainTarget;
    // Only the address matters here: the state must point at this very buffer.
    float sideChain[8] = {};
    FMOD::DSP* unit = Instance(Wrap(definition), sideChain);
    ASSERT_NE(unit, nullptr);
    EXPECT_EQ(gEffectCalls.creates, 1);

    void* userData = nullptr;
    unit->getUserData(&userData);
    auto* state = static_cast<AudioEffectState*>(userData);
    ASSERT_NE(state, nullptr);
    // The unit's user data and the plugindata given to callbacks must lead to the same state.
    EXPECT_EQ(KitStateOf(unit)->plugindata, state);
    // A literal instead of sizeof, so that a change in the structure's layout fails here.
    EXPECT_EQ(state->structureSize, 80u);
    EXPECT_EQ(state->hostAPIVersion, 0x10300u);
    EXPECT_EQ(state->effectData, this);
    EXPECT_EQ(state->sideChainBuffer, sideChain);
    EXPECT_EQ(state->hostInfo, &GetAudioHostInfo());
    EXPECT_EQ(state->spatializerData, nullptr);
    EXPECT_EQ(state->sampleRate, uint32_t(GetAudioHostInfo().sampleRate.load()));
    EXPECT_NE(state->flags & AudioEffectStatePublic::kFlagSideChainTarget, 0u);
}

TEST_F(AudioEffectTest, DescriptionCopiesTheDefinitionsParameters)
{
    AudioEffectParameterDefinition parameters[2];
    std::memset(parameters, 0, sizeof(parameters));
    std::strcpy(parameters[0].name, "Wet");
    std::strcpy(parameters[0].unit, "%");
    // Held in a string whose contents can be replaced later, to tell a copied description from a
    // borrowed pointer.
    std::string text = "How much of the effect";
    parameters[0].description = text.c_str();
    parameters[0].minimum = 0.0f;
    parameters[0].maximum = 100.0f;
    parameters[0].defaultValue = 50.0f;
    std::strcpy(parameters[1].name, "Delay");
    AudioEffectDefinition definition = MakeDefinition("Echo");
    definition.parameterCount = 2;
    definition.parameterDefinitions = parameters;

    AudioEffectDefinitionWrapper& wrapper = Wrap(definition);
    // The new text is longer than the old, so the old buffer is either overwritten or given up.
    // Only a description with its own copy can still show the first text.
    text.assign("overwritten by the plug-in");
    std::strcpy(parameters[0].name, "Gone");
    const FMOD_DSP_DESCRIPTION& kit = wrapper.GetDescription()->fmod;
    EXPECT_STREQ(kit.name, "Echo");
    ASSERT_EQ(kit.numparameters, 2);
    EXPECT_STREQ(kit.paramdesc[0].name, "Wet");
    EXPECT_STREQ(kit.paramdesc[0].label, "%");
    EXPECT_STREQ(kit.paramdesc[0].description, "How much of the effect");
    EXPECT_FLOAT_EQ(kit.paramdesc[0].max, 100.0f);
    EXPECT_FLOAT_EQ(kit.paramdesc[0].defaultval, 50.0f);
    EXPECT_STREQ(kit.paramdesc[1].name, "Delay");
    // The second parameter was zeroed and given no description, and that null has to stay null in
    // the copy.
    EXPECT_EQ(kit.paramdesc[1].description, nullptr);
    // Even the wrapper's own definition must refer to a copied array, since the caller's array
    // lives on the stack.
    EXPECT_NE(wrapper.GetDefinition()->parameterDefinitions, parameters);
}

TEST_F(AudioEffectTest, MissingProcessCallbackAnswersZeroWithoutWriting)
{
    FMOD::DSP* unit = Instance(Wrap(MakeDefinition("Nothing")));
    ASSERT_NE(unit, nullptr);
    float input[4] = {0.5f, 0.5f, 0.5f, 0.5f};
    // Seven is neither the input value nor silence, so both copying and clearing the output would
    // be noticed.
    float output[4] = {7.0f, 7.0f, 7.0f, 7.0f};
    EXPECT_EQ(Read(unit, input, output, 2, 2), FMOD_OK);
    for (float value : output)
        EXPECT_EQ(value, 7.0f);
}

TEST_F(AudioEffectTest, FailingCallbacksAndMissingStatesGiveTheKitsResults)
{
    AudioEffectDefinition definition = MakeDefinition("Failing");
    definition.process = &RecordProcess;
    definition.setFloatParameter = &FailSetParameter;
    FMOD::DSP* unit = Instance(Wrap(definition));
    ASSERT_NE(unit, nullptr);
    float block[4] = {};
    // Makes the process callback return a nonzero result, which has to reach the kit as
    // FMOD_ERR_UNSUPPORTED and not as the raw 3.
    gEffectCalls.result = 3;
    EXPECT_EQ(Read(unit, block, block, 2, 2), FMOD_ERR_UNSUPPORTED);
    EXPECT_EQ(unit->m_Description.setparameter(KitStateOf(unit), 0, 1.0f), FMOD_ERR_UNSUPPORTED);
    // This definition supplies nothing for a reset, and that counts as success.
    EXPECT_EQ(unit->m_Description.reset(KitStateOf(unit)), FMOD_OK);

    void* state = nullptr;
    unit->getUserData(&state);
    // With its state taken away the unit must answer with an invalid handle. The pointer is kept
    // so that it can be put back.
    unit->setUserData(nullptr);
    EXPECT_EQ(Read(unit, block, block, 2, 2), FMOD_ERR_INVALID_HANDLE);
    EXPECT_EQ(unit->m_Description.reset(KitStateOf(unit)), FMOD_ERR_INVALID_HANDLE);
    // The fixture destroys the tracking wrapper, which releases this unit, so the state has to be
    // back in place by then.
    unit->setUserData(state);
}

TEST_F(AudioEffectTest, RefusedCreationGivesNoUnitAndLeavesNoInstance)
{
    AudioEffectDefinition definition = MakeDefinition("Refuses");
    definition.create = &RecordCreate;
    gEffectCalls.result = 1;
    AudioEffectDefinitionWrapper& wrapper = Wrap(definition);
    EXPECT_EQ(Instance(wrapper), nullptr);
    EXPECT_EQ(wrapper.CountLiveInstances(), 0u);
    // The one reference left is the wrapper's own; a refused instance must not keep another.
    EXPECT_EQ(wrapper.GetDescription()->referenceCount, 1);

    wrapper.SetFMODDSPType(500);
    EXPECT_EQ(Instance(wrapper), nullptr) << "the kit builds no unit of that type";
}

TEST_F(AudioEffectTest, SideChainIsKeptForAContiguousBlockAndClearedAfterAGap)
{
    AudioEffectDefinition definition = MakeDefinition("Ducker");
    definition.process = &RecordProcess;
    definition.flags = AudioEffectDefinition::kFlagSideChainTarget;
    float sideChain[4] = {};
    FMOD::DSP* unit = Instance(Wrap(definition), sideChain);
    ASSERT_NE(unit, nullptr);
    AudioHostInfo& host = GetAudioHostInfo();
    float input[4] = {};
    float output[4] = {};
    // One call to Read: the host tick at its start, the value put into the side chain beforehand,
    // and the value the effect should find there.
    struct Block
    {
        uint64_t tick;
        float written;
        float expectedSeen;
    };
    // Blocks of two frames: the first follows tick 0 by more than a block, the second follows it
    // exactly, the third leaves a gap.
    const Block blocks[] = {{100, 0.25f, 0.0f}, {102, 0.5f, 0.5f}, {110, 0.75f, 0.0f}};
    for (const Block& block : blocks)
    {
        // The tick decides whether the block is contiguous, so it must be set before the read.
        // Tick 102 equals 100 plus 2 frames and keeps the data; 110 is not 104, so the data are
        // cleared first.
        host.dspTick.store(block.tick);
        sideChain[0] = block.written;
        Read(unit, input, output, 2, 2);
    }
    ASSERT_EQ(gEffectCalls.sideChainSeen.size(), 3u);
    for (size_t index = 0; index < 3; ++index)
        EXPECT_EQ(gEffectCalls.sideChainSeen[index], blocks[index].expectedSeen) << index;
    // A contiguous block's data are cleared once the effect has read them.
    host.dspTick.store(112);
    // Tick 112 follows 110 by exactly two frames, so the effect gets this value and the buffer is
    // zeroed afterwards.
    sideChain[0] = 1.0f;
    Read(unit, input, output, 2, 2);
    EXPECT_EQ(sideChain[0], 0.0f);
    EXPECT_EQ(gEffectCalls.lastTick, 112u);
}

TEST_F(AudioEffectTest, UnitInAGroupProcessesTheMixOnTheMixerThread)
{
    AudioEffectDefinition definition = MakeDefinition("Copy");
    definition.process = &RecordProcess;
    FMOD::DSP* unit = Instance(Wrap(definition));
    ASSERT_NE(unit, nullptr);
    PumpOnly();
    ASSERT_EQ(m_Manager->GetChannelGroup_FX_IgnoreVolume()->addDSP(unit, nullptr), FMOD_OK);
    Render(2048);
    // A lower bound instead of an exact count, so the test does not depend on the mixer's block
    // size.
    EXPECT_GE(gEffectCalls.processes, 2);
    EXPECT_EQ(gEffectCalls.lastSampleRate, uint32_t(GetAudioHostInfo().sampleRate.load()));
}

TEST_F(AudioEffectTest, DestroyingATrackingWrapperReleasesEveryLiveInstance)
{
    AudioEffectDefinition definition = MakeDefinition("Tracked");
    definition.release = &RecordRelease;
    // Created without the fixture's helper, because the test destroys it below.
    AudioEffectDefinitionWrapper* wrapper = AudioEffectDefinitionWrapper::Create(definition, true);
    AudioEffectDescription* description = wrapper->GetDescription();
    ASSERT_NE(Instance(*wrapper), nullptr);
    FMOD::DSP* second = Instance(*wrapper);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(wrapper->CountLiveInstances(), 2u);
    // One reference belongs to the wrapper and one to each of the two units.
    EXPECT_EQ(description->referenceCount, 3);

    // Releasing a unit directly must also take it off the wrapper's list. Otherwise destroying the
    // wrapper would release it again and the final count would be 3, not 2.
    second->release();
    EXPECT_EQ(gEffectCalls.releases, 1);
    EXPECT_EQ(wrapper->CountLiveInstances(), 1u);
    EXPECT_EQ(description->referenceCount, 2);
    wrapper->Destroy();
    EXPECT_EQ(gEffectCalls.releases, 2);
}

TEST_F(AudioEffectTest, InstanceOutlivesAWrapperThatDoesNotTrackIt)
{
    AudioEffectDefinition definition = MakeDefinition("Untracked");
    definition.release = &RecordRelease;
    AudioEffectDefinitionWrapper* wrapper = AudioEffectDefinitionWrapper::Create(definition, false);
    FMOD::DSP* unit = Instance(*wrapper);
    ASSERT_NE(unit, nullptr);
    wrapper->Destroy();
    // Without tracking, destroying the wrapper leaves the unit alone, so the description it uses
    // has to stay readable until the unit is released.
    EXPECT_EQ(gEffectCalls.releases, 0);
    EXPECT_STREQ(unit->m_Description.name, "Untracked");
    // No wrapper is left to do this, so the test releases the unit itself.
    unit->release();
    EXPECT_EQ(gEffectCalls.releases, 1);
}

TEST_F(AudioEffectTest, RegistryWithoutPluginsEnumeratesNothingAndNoSpatializer)
{
    EXPECT_EQ(m_Manager->EnumerateEffectDefinitions().size(), 0u);
    EXPECT_EQ(m_Manager->GetSpatializerDefinition(), nullptr);

    dynamic_array<AudioEffectDefinitionWrapper*> wrappers;
    wrappers.push_back(AudioEffectDefinitionWrapper::Create(MakeDefinition("Vanished"), true));
    AudioEffectDefinitionWrapper* kitUnit = AudioEffectDefinitionWrapper::Create(MakeDefinition("KitUnit"), false);
    // Having a kit unit type is what sets this wrapper apart: it stays in the list when wrappers
    // without a plug-in behind them are dropped.
    kitUnit->SetFMODDSPType(3);
    wrappers.push_back(kitUnit);
    EnumerateEffectDefinitions(wrappers, true);
    EXPECT_EQ(wrappers.size(), 2u);
    // False removes the wrapper whose plug-in is not registered, while true in the call above kept
    // both.
    EnumerateEffectDefinitions(wrappers, false);
    ASSERT_EQ(wrappers.size(), 1u);
    EXPECT_EQ(wrappers[0], kitUnit);
    DestroyEffectDefinitions(wrappers);
}
}  // namespace
