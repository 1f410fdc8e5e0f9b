#pragma once

#include <cstdint>

#include "Runtime/CoreServices/Utilities/dynamic_array.h"

// The read-only description of a mixer that its runtime is built from: the group tree, the
// effect chains, one index space of parameter values (volumes and levels in dB, pitches as
// factors) and the snapshots that give those values. A mixer asset produces it; tests build it
// in code.

struct AudioMixerGUID
{
    uint32_t words[4] = {0, 0, 0, 0};

    bool operator==(const AudioMixerGUID& other) const
    {
        return words[0] == other.words[0] && words[1] == other.words[1] && words[2] == other.words[2] &&
               words[3] == other.words[3];
    }
};

struct AudioMixerGroupConstant
{
    int32_t parentIndex = -1;       // -1 for the root, which is group 0
    int32_t volumeParameter = -1;
    int32_t pitchParameter = -1;
    bool mute = false;
    bool solo = false;
    bool bypassEffects = false;
    AudioMixerGUID guid;
};

enum AudioMixerEffectType : int32_t
{
    kMixerEffectDuckVolume = -5,
    kMixerEffectReceive = -4,
    kMixerEffectSend = -3,
    kMixerEffectEmbeddedFader = -2,
    kMixerEffectFirstNamed = 1000,
};

struct AudioMixerEffectConstant
{
    int32_t type = 0;
    int32_t groupIndex = 0;
    int32_t sendTargetEffect = -1;
    int32_t wetLevelParameter = -1;
    int32_t linkedEffect = -1;      // its level scales this effect's dry path
    bool bypass = false;
    dynamic_array<uint32_t> parameterIndices{kMemAudio};   // the values of the unit's own parameters
};

struct AudioMixerTransitionOverride
{
    uint32_t parameterIndex = 0;
    int32_t transitionType = 0;
};

struct AudioMixerSnapshotConstant
{
    dynamic_array<float> values{kMemAudio};    // one per parameter
    int32_t transitionType = 0;
    dynamic_array<AudioMixerTransitionOverride> overrides{kMemAudio};
};

struct AudioMixerConstant
{
    dynamic_array<AudioMixerGroupConstant> groups{kMemAudio};
    dynamic_array<char> groupNames{kMemAudio};     // one zero-terminated name per group
    dynamic_array<AudioMixerEffectConstant> effects{kMemAudio};
    dynamic_array<char> effectNames{kMemAudio};    // type 1000 + k names the k-th
    uint32_t parameterCount = 0;
    dynamic_array<AudioMixerSnapshotConstant> snapshots{kMemAudio};
    dynamic_array<uint32_t> exposedParameters{kMemAudio};
};

// The index-th zero-terminated string of a run; "" when the run holds fewer.
const char* AudioMixerNameAt(const dynamic_array<char>& names, uint32_t index);

// False when an index of the constant points outside its arrays, a parent does not come before
// its child, or a snapshot has the wrong number of values: such a mixer is never built.
bool IsUsableAudioMixerConstant(const AudioMixerConstant& constant);
