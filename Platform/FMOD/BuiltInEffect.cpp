/*
 * Stores an effect's parameter values within their ranges and prepares each block before the
 * derived class processes it.
 */
#include "Platform/FMOD/BuiltInEffect.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace FMOD
{
BuiltInEffect::BuiltInEffect(std::vector<Parameter> parameters, int rate)
    : m_Parameters(std::move(parameters)), m_Rate(std::max(rate, 1))
{
    // ParametersChanged is not called here, since a virtual call from this constructor would not
    // reach the derived class; values derived from the initial parameters must be set up there.
    for (const Parameter& parameter : m_Parameters)
        m_Values.push_back(parameter.initial);
}

bool BuiltInEffect::Set(int index, float value)
{
    if (index < 0 || index >= ParameterCount())
        return false;
    const Parameter& parameter = m_Parameters[size_t(index)];
    // Not-a-number takes the lower bound, as every other clamp of the kit does.
    m_Values[size_t(index)] = std::isnan(value) ? parameter.minimum : std::clamp(value, parameter.minimum, parameter.maximum);
    ParametersChanged();
    return true;
}

bool BuiltInEffect::Get(int index, float& value) const
{
    if (index < 0 || index >= ParameterCount())
        return false;
    value = m_Values[size_t(index)];
    return true;
}

void BuiltInEffect::Process(const float* in, float* out, unsigned int frames, int channels)
{
    if (channels <= 0)
        return;
    // Channels beyond kMaxChannels keep this copy: of ten, eight are processed with a stride of
    // ten. The two buffers must not overlap.
    std::memcpy(out, in, sizeof(float) * size_t(frames) * size_t(channels));
    ProcessBlock(in, out, frames, std::min(channels, kMaxChannels), channels);
}
}  // namespace FMOD
