#pragma once

#include "Platform/FMOD/FMODTypes.h"

namespace FMOD
{
class DSP;

// A link between two units; only its mix level is kept.
class DSPConnection
{
public:
    FMOD_RESULT setMix(float volume);
    FMOD_RESULT getMix(float* volume);

private:
    float m_Mix = 1.0f;
};
}  // namespace FMOD
