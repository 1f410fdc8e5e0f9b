/*
 * Builds one table of effect definitions, indexed by AudioMixerInternalEffect, whose callbacks run
 * the group faders, the side-chain send and receive, and the ducking compressor. A process
 * callback takes one interleaved block from input to output and finds its state through
 * effectData. Send adds a scaled copy of its input into the side-chain buffer, while Receive and
 * the duck read theirs. The duck alone has create, release and parameter callbacks, because it
 * swaps the effectData it was given for a block it allocates and must free.
 */
#include "Runtime/Audio/Mixer/AudioMixerInternalEffects.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "Runtime/Audio/Effects/AudioEffectDefinitionWrapper.h"
#include "Runtime/Audio/Mixer/AudioMixerEffectRecord.h"
#include "Runtime/Audio/Mixer/AudioMixerFaderState.h"
#include "Runtime/CoreServices/Memory/AllocateLabeled.h"

namespace
{
// The duck volume's own record: its seven parameters and the level detector, 64 bytes.
struct DuckVolumeData
{
    // Indexed by DuckParameter and written by raw index from DuckSetParameter, so enum, array and
    // gDuckParameters must keep one order.
    float parameters[kDuckVolumeParameterCount];
    // Smoothed signal power (squared amplitude, not decibels), carried from block to block so that
    // attack and release run on across block borders.
    float level;
    uint8_t unused[32];
};
// 7 * 4 bytes of parameters, 4 of level and 32 of filler make 64; a new field has to be taken out
// of the filler.
static_assert(sizeof(DuckVolumeData) == 64);

enum DuckParameter
{
    kDuckThreshold,
    kDuckRatio,
    kDuckAttack,
    kDuckRelease,
    kDuckMakeUp,
    kDuckKnee,
    kDuckSidechainMix,
};

// The product is formed in size_t so that it cannot wrap at 32 bits. A zero or negative channel
// count gives 0, which turns the callers' copies and loops into no-ops.
size_t BlockFloats(uint32_t length, int32_t channels)
{
    return channels > 0 ? size_t(length) * size_t(channels) : 0;
}

// Without a fader state the block passes through at unit gain, so the group stays audible.
int32_t FaderProcess(AudioEffectState* state, float* input, float* output, uint32_t length, int32_t inputChannels,
                     int32_t outputChannels)
{
    auto* fader = static_cast<AudioMixerFaderState*>(state->effectData);
    int32_t channels = std::min(inputChannels, outputChannels);
    if (fader == nullptr)
    {
        std::memcpy(output, input, BlockFloats(length, channels) * sizeof(float));
        return 0;
    }
    ProcessAudioMixerFader(*fader, input, output, length, channels);
    return 0;
}

// Passes its input on unchanged and adds a copy, scaled by the wet level, to the side chain. A
// level change is spread over the block to avoid a click.
int32_t SendProcess(AudioEffectState* state, float* input, float* output, uint32_t length, int32_t inputChannels,
                    int32_t outputChannels)
{
    int32_t channels = std::min(inputChannels, outputChannels);
    size_t floats = BlockFloats(length, channels);
    // Done before the checks below, so a send without a record or a side chain still passes its
    // signal.
    std::memcpy(output, input, floats * sizeof(float));
    auto* record = static_cast<AudioMixerEffectRecord*>(state->effectData);
    if (record == nullptr || state->sideChainBuffer == nullptr || channels <= 0)
        return 0;
    // Limits the mix to whole frames that fit the slice: 2048 floats with 2 channels hold 1024
    // frames, and later frames of a longer block are not sent.
    size_t frames = std::min<size_t>(length, record->sideChainFloats / size_t(channels));
    float from = record->sendAppliedLevel;
    float to = record->wetLevel;
    float step = length > 0 ? (to - from) / float(length) : 0.0f;
    for (size_t frame = 0; frame < frames; ++frame)
    {
        // Counting from frame + 1 makes the last frame land on the target: from 0 to 1 over 4
        // frames the levels are 0.25, 0.5, 0.75 and 1.
        float level = from + step * float(frame + 1);
        for (int32_t c = 0; c < channels; ++c)
        {
            size_t at = frame * size_t(channels) + size_t(c);
            // Accumulates, so what is already in the slice is kept and several sends can share it.
            state->sideChainBuffer[at] += input[at] * level;
        }
    }
    // The next block's ramp starts here; without it the same change would be ramped again in every
    // block.
    record->sendAppliedLevel = to;
    return 0;
}

// The side chain's slice holds one DSP buffer of the mixer's channels; a longer block reads only
// that much of it.
size_t SideChainFloats(const AudioEffectState& state, size_t floats, int32_t channels)
{
    // A buffer size of 0 sets no limit, and the whole block is read.
    if (state.dspBufferSize == 0)
        return floats;
    // A negative channel count is raised to 0 first, since converting it to size_t would give a
    // huge limit.
    return std::min(floats, size_t(state.dspBufferSize) * size_t(std::max(channels, 0)));
}

// Adds the side chain at unit gain, as SendProcess has already applied the level. Samples beyond
// the record's slice are plain input.
int32_t ReceiveProcess(AudioEffectState* state, float* input, float* output, uint32_t length, int32_t inputChannels,
                       int32_t outputChannels)
{
    int32_t channels = std::min(inputChannels, outputChannels);
    size_t floats = BlockFloats(length, channels);
    std::memcpy(output, input, floats * sizeof(float));
    auto* record = static_cast<AudioMixerEffectRecord*>(state->effectData);
    if (record == nullptr || state->sideChainBuffer == nullptr)
        return 0;
    size_t added = std::min<size_t>(floats, record->sideChainFloats);
    for (size_t i = 0; i < added; ++i)
        output[i] += state->sideChainBuffer[i];
    return 0;
}

// A nonzero result reports that the allocation failed; effectData then still holds what the caller
// put there.
int32_t DuckCreate(AudioEffectState* state)
{
    auto* data = static_cast<DuckVolumeData*>(ORVEX_MALLOC(kMemAudio, sizeof(DuckVolumeData)));
    if (data == nullptr)
        return 1;
    // Zero power means the detector starts from silence.
    std::memset(data, 0, sizeof(*data));
    const AudioEffectDefinition& definition = GetAudioMixerInternalEffectDefinition(AudioMixerInternalEffect::kDuckVolume);
    for (int i = 0; i < kDuckVolumeParameterCount; ++i)
        data->parameters[i] = definition.parameterDefinitions[i].defaultValue;
    // The record the mixer passed is the effect's; the duck keeps its own data instead.
    state->effectData = data;
    return 0;
}

// Frees what DuckCreate allocated, under the same memory label. With the pointer nulled, a later
// DuckProcess passes the signal through and the parameter callbacks leave the freed block alone.
int32_t DuckRelease(AudioEffectState* state)
{
    ORVEX_FREE(kMemAudio, state->effectData);
    state->effectData = nullptr;
    return 0;
}

// Stores the value as given, without clamping it to the definition's range. An unknown index is
// ignored and still reports success, unlike in DuckGetParameter.
int32_t DuckSetParameter(AudioEffectState* state, int32_t index, float value)
{
    auto* data = static_cast<DuckVolumeData*>(state->effectData);
    if (data != nullptr && index >= 0 && index < kDuckVolumeParameterCount)
        data->parameters[index] = value;
    return 0;
}

// A null value pointer is allowed and merely tests whether the index exists.
int32_t DuckGetParameter(AudioEffectState* state, int32_t index, float* value, char*)
{
    auto* data = static_cast<DuckVolumeData*>(state->effectData);
    if (data == nullptr || index < 0 || index >= kDuckVolumeParameterCount)
        return 1;
    if (value != nullptr)
        *value = data->parameters[index];
    return 0;
}

// Step factor of a one-pole follower that covers 99 % of a jump in the given time. The detector
// steps once per interleaved float, hence the channel count: 0.1 s of stereo at 48000 Hz is 9600
// steps and a factor of about 0.00048. A time of 0 gives 1, so the level follows at once.
double DetectorCoefficient(float seconds, int32_t channels, uint32_t sampleRate)
{
    double samples = double(seconds) * double(channels) * double(sampleRate);
    return samples > 0.0 ? 1.0 - std::pow(0.01, 1.0 / samples) : 1.0;
}

// Turns the detected power into a linear gain for the samples. Power uses dB / 10 and amplitude dB
// / 20, which is why both divisors appear.
double DuckGain(const DuckVolumeData& data, double level)
{
    const float* p = data.parameters;
    // Power relative to the threshold: at -10 dB the level is multiplied by 10, and 1 means
    // exactly at the threshold.
    double b = level * std::pow(10.0, -double(p[kDuckThreshold]) / 10.0);
    double gain = std::pow(10.0, double(p[kDuckMakeUp]) / 20.0);
    // Knee and ratio are both divisors further down, so values of 0 or less are replaced by 1.
    double knee = p[kDuckKnee] > 0.0f ? double(p[kDuckKnee]) : 1.0;
    double ratio = p[kDuckRatio] > 0.0f ? double(p[kDuckRatio]) : 1.0;
    if (b < std::pow(10.0, -knee / 10.0))
        return gain;
    // Halved because b is a power and the result an amplitude. Ratio 2 gives -0.25: 12 dB over the
    // threshold lowers the gain by 6 dB. A ratio below 1 makes it positive and raises the gain
    // instead.
    double exponent = (1.0 / ratio - 1.0) / 2.0;
    if (b < std::pow(10.0, knee / 10.0))
    {
        // Decibels above the knee's lower edge, from 0 to 2 * knee. The squared term is 0 at the
        // lower edge and equals b^exponent at the upper one, so the three pieces of the curve join
        // without a step.
        double w = 10.0 * std::log10(b) + knee;
        return gain * std::pow(10.0, w * w * exponent * 0.025 / knee);
    }
    return gain * std::pow(b, exponent);
}

// The side chain steers the gain but is not heard: the output is the input times DuckGain. One
// level serves all channels, so they are ducked together.
int32_t DuckProcess(AudioEffectState* state, float* input, float* output, uint32_t length, int32_t inputChannels,
                    int32_t outputChannels)
{
    int32_t channels = std::min(inputChannels, outputChannels);
    size_t floats = BlockFloats(length, channels);
    auto* data = static_cast<DuckVolumeData*>(state->effectData);
    if (data == nullptr)
    {
        std::memcpy(output, input, floats * sizeof(float));
        return 0;
    }
    double attack = DetectorCoefficient(data->parameters[kDuckAttack], channels, state->sampleRate);
    double release = DetectorCoefficient(data->parameters[kDuckRelease], channels, state->sampleRate);
    double mix = data->parameters[kDuckSidechainMix];
    double level = data->level;
    // Past this count the key signal is taken as silence, which lets the level fall at the release
    // rate.
    size_t keyed = state->sideChainBuffer != nullptr ? SideChainFloats(*state, floats, channels) : 0;
    for (size_t i = 0; i < floats; ++i)
    {
        double x = input[i];
        double y = i < keyed ? double(state->sideChainBuffer[i]) : 0.0;
        // Mix 0 detects from the input alone, 1 from the side chain alone. The small constants
        // here and in the next step keep the level above zero in silence.
        double u = (x + (y - x) * mix) * (x + (y - x) * mix) + 1e-11;
        level += (u - level) * (level < u ? attack : release) + 1e-16;
        output[i] = float(x * DuckGain(*data, level));
    }
    data->level = float(level);
    return 0;
}

// The structure starts zeroed and the copies stop one byte short, so long names are cut but stay
// terminated. The description is kept as a pointer and must outlive the definition.
AudioEffectParameterDefinition DuckParameter(const char* name, const char* unit, float minimum, float maximum,
                                             float defaultValue, float first, float second, const char* description)
{
    AudioEffectParameterDefinition parameter{};
    std::strncpy(parameter.name, name, sizeof(parameter.name) - 1);
    std::strncpy(parameter.unit, unit, sizeof(parameter.unit) - 1);
    parameter.description = description;
    parameter.minimum = minimum;
    parameter.maximum = maximum;
    parameter.defaultValue = defaultValue;
    std::memcpy(parameter.unread, &first, sizeof(float));
    std::memcpy(parameter.unread + sizeof(float), &second, sizeof(float));
    return parameter;
}

// Rows follow the order of DuckParameter. The numbers are minimum, maximum and default, then the
// two values that go into the unread bytes.
AudioEffectParameterDefinition gDuckParameters[kDuckVolumeParameterCount] = {
    DuckParameter("Threshold", "dB", -80.0f, 0.0f, -10.0f, 1.0f, 1.0f, "Sidechain threshold above which ducking is applied"),
    DuckParameter("Ratio", "%", 0.2f, 10.0f, 2.0f, 1.0f, 1.0f, "Ducking ratio"),
    DuckParameter("Attack Time", "s", 0.0f, 10.0f, 0.1f, 1.0f, 3.0f, "Attack time for sidechain level detector"),
    DuckParameter("Release Time", "s", 0.0f, 10.0f, 0.3f, 1.0f, 3.0f, "Release time for sidechain level detector"),
    DuckParameter("Make-up Gain", "dB", -80.0f, 40.0f, 0.0f, 1.0f, 1.0f, "Make-up gain"),
    DuckParameter("Knee", "dB", 0.0f, 50.0f, 10.0f, 1.0f, 1.0f, "Sharpness of compression curve knee"),
    DuckParameter("Sidechain Mix", "%", 0.0f, 1.0f, 1.0f, 100.0f, 1.0f,
                  "Sidechain/source mix. If set to 100% the compressor detects level entirely from sidechain signal."),
};

// Callbacks that are not set here stay null, as the definition starts zeroed.
AudioEffectDefinition MakeDefinition(const char* name, uint64_t flags, AudioEffectProcessCallback process)
{
    AudioEffectDefinition definition{};
    definition.structureSize = sizeof(AudioEffectDefinition);
    definition.parameterDefinitionSize = sizeof(AudioEffectParameterDefinition);
    definition.flags = flags;
    std::strncpy(definition.name, name, sizeof(definition.name) - 1);
    definition.process = process;
    return definition;
}

AudioEffectDefinition MakeDuckDefinition()
{
    AudioEffectDefinition definition =
        MakeDefinition("Duck Volume", AudioEffectDefinition::kFlagSideChainTarget, &DuckProcess);
    definition.parameterCount = kDuckVolumeParameterCount;
    // Points at the shared table instead of copying it; DuckCreate reads its defaults from there.
    definition.parameterDefinitions = gDuckParameters;
    definition.create = &DuckCreate;
    definition.release = &DuckRelease;
    definition.setFloatParameter = &DuckSetParameter;
    definition.getFloatParameter = &DuckGetParameter;
    return definition;
}

// Entries must stand in the order of AudioMixerInternalEffect, because the lookup uses the enum
// value as the index.
const AudioEffectDefinition gInternalDefinitions[size_t(AudioMixerInternalEffect::kCount)] = {
    MakeDefinition("VUFader", 0, &FaderProcess),
    MakeDefinition("EmbeddedFader", 0, &FaderProcess),
    MakeDuckDefinition(),
    MakeDefinition("Send", 0, &SendProcess),
    // Reads the side chain, so its slice is cleared after each block it consumed.
    MakeDefinition("Receive", AudioEffectDefinition::kFlagSideChainTarget, &ReceiveProcess),
};
}  // namespace

// The index is not checked: effect must be below kCount. The reference stays valid for the life of
// the program.
const AudioEffectDefinition& GetAudioMixerInternalEffectDefinition(AudioMixerInternalEffect effect)
{
    return gInternalDefinitions[size_t(effect)];
}
