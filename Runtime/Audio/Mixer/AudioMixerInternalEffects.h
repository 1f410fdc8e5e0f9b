#pragma once

#include "Runtime/Audio/Effects/AudioEffectDefinition.h"

// The mixer's own effects, as effect definitions like any plug-in's: the group faders
// ("VUFader", "EmbeddedFader", effect data = the fader state), "Duck Volume" (a compressor keyed
// by the side chain), "Send" (adds its input into the side chain of its target, effect data = its
// effect record) and "Receive" (adds the side chain to its input).
enum class AudioMixerInternalEffect
{
    kVUFader,
    kEmbeddedFader,
    kDuckVolume,
    kSend,
    kReceive,
    kCount,
};

const AudioEffectDefinition& GetAudioMixerInternalEffectDefinition(AudioMixerInternalEffect effect);

constexpr int kDuckVolumeParameterCount = 7;
