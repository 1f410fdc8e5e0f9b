#pragma once

#include <cstddef>
#include <vector>

namespace FMOD
{
// The processing of one of the kit's own unit types: its parameters (clamped into their range
// as they are set) and its signal path over interleaved float blocks. Made for one mixing rate;
// keeps per-channel state for up to kMaxChannels channels and passes any further ones through.
class BuiltInEffect
{
public:
    static constexpr int kMaxChannels = 8;

    struct Parameter
    {
        const char* name;
        float minimum;
        float maximum;
        float initial;
    };

    BuiltInEffect(std::vector<Parameter> parameters, int rate);
    virtual ~BuiltInEffect() = default;

    int ParameterCount() const { return int(m_Parameters.size()); }
    // False for an index past the table.
    bool Set(int index, float value);
    bool Get(int index, float& value) const;
    void Process(const float* in, float* out, unsigned int frames, int channels);

protected:
    float Value(int index) const { return m_Values[size_t(index)]; }
    int Rate() const { return m_Rate; }
    // Derived values are recomputed here once a parameter changed.
    virtual void ParametersChanged() {}
    // `channels` is at most kMaxChannels.
    virtual void ProcessBlock(const float* in, float* out, unsigned int frames, int channels, int stride) = 0;

private:
    std::vector<Parameter> m_Parameters;
    std::vector<float> m_Values;
    int m_Rate;
};
}  // namespace FMOD
