#pragma once

#include <cstdint>

namespace FMOD
{
class DSP;
class DSPConnection;
}

// The runtime's record of one effect of the mixer: its unit and the two paths around it, its
// linear wet level, and the side-chain slice it reads or (for a send) writes into.
struct AudioMixerEffectRecord
{
    FMOD::DSP* unit;
    FMOD::DSPConnection* wetConnection;
    FMOD::DSPConnection* dryConnection;
    float wetLevel;             // 1 with a unit, else 0, until a wet-level parameter sets it
    float sendAppliedLevel;     // what the send's last block ended at
    float* sideChain;
    uint32_t sideChainFloats;
    bool bypassed;
};
