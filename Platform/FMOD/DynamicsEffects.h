#pragma once

#include "Platform/FMOD/BuiltInEffect.h"

namespace FMOD
{
// Parameter: level (0 to 0.95). The soft clipper y = (1 + k) x / (1 + k |x|) with
// k = 2 level / (1 - level); level 0 passes the signal unchanged.
class DistortionEffect final : public BuiltInEffect
{
public:
    explicit DistortionEffect(int rate);

private:
    void ProcessBlock(const float* in, float* out, unsigned int frames, int channels, int stride) override;
};

// Parameters: threshold (dB), ratio, attack (ms), release (ms), make-up gain (dB). A peak
// follower over all channels (linked) gives the level; above the threshold the level is
// reduced to threshold + (level - threshold) / ratio.
class CompressorEffect final : public BuiltInEffect
{
public:
    explicit CompressorEffect(int rate);

private:
    void ProcessBlock(const float* in, float* out, unsigned int frames, int channels, int stride) override;
    double m_Envelope = 0.0;
};
}  // namespace FMOD
