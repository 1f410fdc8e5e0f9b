#pragma once

#include <cstdint>

#include "Runtime/ParticleSystems/Curves/MinMaxCurve.h"

enum ParticleScalingMode : int32_t
{
    kParticleScalingHierarchy = 0,
    kParticleScalingLocal = 1,
    kParticleScalingShape = 2,
};

// The stored settings of a particle system besides its modules. "moveWithTransform" set means
// the particles live in the emitter's local space.
struct ParticleSystemMainState
{
    static constexpr float kMinLength = 0.1f;
    static constexpr float kMaxLength = 100000.0f;

    float lengthInSec = 5.0f;
    MinMaxCurve startDelay;
    float speed = 1.0f;
    uint32_t randomSeed = 0;
    bool looping = true;
    bool prewarm = false;
    bool playOnAwake = true;
    bool moveWithTransform = true;
    int32_t scalingMode = kParticleScalingLocal;

    ParticleSystemMainState() { startDelay.SetScalar(0.0f); }

    void CheckConsistency();

    // Version 1 kept the start delay as a plain float and had no scaling mode.
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(lengthInSec, "lengthInSec");
        if (transfer.IsReading() && transfer.IsVersionSmallerOrEqual(1))
        {
            float delay = startDelay.scalar;
            transfer.Transfer(delay, "startDelay");
            startDelay.SetScalar(delay);
        }
        else
        {
            transfer.Transfer(startDelay, "startDelay");
        }
        transfer.Transfer(speed, "speed");
        transfer.Transfer(randomSeed, "randomSeed");
        transfer.Transfer(looping, "looping");
        transfer.Transfer(prewarm, "prewarm");
        transfer.Transfer(playOnAwake, "playOnAwake");
        transfer.Transfer(moveWithTransform, "moveWithTransform");
        if (transfer.IsReading() && transfer.IsVersionSmallerOrEqual(1))
            scalingMode = kParticleScalingShape;
        else
            transfer.Transfer(scalingMode, "scalingMode");
    }
};
