#pragma once

#include <cstdint>

#include "Runtime/Audio/Mixer/AudioMixerEffectRecord.h"
#include "Runtime/Audio/Mixer/AudioMixerFaderState.h"
#include "Runtime/Audio/Mixer/AudioMixerInternalEffects.h"

namespace FMOD
{
class ChannelGroup;
class DSP;
}
class AudioEffectDefinitionWrapper;

// What a mixer has while its sound-system side exists: one channel group and fader per mixer
// group, one record per effect, and the parameter values of the running snapshot transition.
// Every array comes from the mixer's allocator and is zeroed when made.
struct AudioMixerRuntime
{
    FMOD::ChannelGroup* muteGroup;
    FMOD::ChannelGroup** groupChannelGroups;
    FMOD::DSP** faderUnits;
    AudioMixerFaderState* faders;
    AudioMixerFaderState* embeddedFaders;
    uint8_t* groupMuted;
    AudioMixerEffectRecord* effects;
    float* sideChainBuffers;

    float* startValues;
    float* targetValues;
    float* currentValues;
    float* previousValues;
    uint8_t* changed;
    float* exposedOverrides;    // negative infinity: not overridden
    float progress;
    float duration;
    uint32_t currentSnapshot;
    bool fromBlend;

    int sampleRate;
    int outputChannels;
    uint32_t dspBufferLength;
    AudioEffectDefinitionWrapper* internalDefinitions[size_t(AudioMixerInternalEffect::kCount)];
};
