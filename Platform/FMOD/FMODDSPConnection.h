#pragma once

#include "Platform/FMOD/FMODTypes.h"

namespace FMOD
{
class DSP;

// A link between two units. A unit's output link scales what the unit produced; a direct link
// from a unit's own input to its output unit (addInput) adds that input as a dry path.
class DSPConnection
{
public:
    FMOD_RESULT setMix(float volume);
    FMOD_RESULT getMix(float* volume);

    float m_Mix = 1.0f;
};
}  // namespace FMOD
