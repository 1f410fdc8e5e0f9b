/*
 * Gathers light from all directions into spherical-harmonic coefficients, nine for each of red,
 * green and blue, stored channel after channel. Apart from SetZero, the methods here add to what
 * is already stored, so a fresh sum has to start from zero and sources can be added in any order.
 */
#include "Runtime/CoreServices/Math/SphericalHarmonicsL2.h"

#include "Runtime/CoreServices/Color/ColorRGBA.h"

namespace
{
// The real spherical-harmonic basis constants: sqrt(1/4pi), sqrt(3/4pi), sqrt(15/4pi),
// sqrt(5/16pi) * 3 and sqrt(15/16pi).
constexpr float kBand0 = 0.2820948f;
constexpr float kBand0Convolved = 0.28209478f;
constexpr float kBand1 = 0.48860252f;
constexpr float kBand2Cross = 1.0925485f;
constexpr float kBand2Zonal = 0.9461747f;
constexpr float kBand2Square = 0.54627424f;
// Each coefficient's factor once the light is convolved with the cosine lobe and the basis
// normalisation folded in.
constexpr float kFactors[9] = {0.0f,         -0.32573497f, 0.32573497f,  -0.32573497f, 0.27313709f,
                               -0.27313709f, 0.07884789f,  -0.27313709f, 0.13656854f};
// 16 pi / 17: the light's scale so that a directional light's irradiance is preserved.
constexpr float kDirectionalScale = 2.956793f;

// Any channel other than 0 or 1 reads blue; alpha is never used.
float Channel(const ColorRGBA& color, int channel)
{
    return channel == 0 ? color.r : (channel == 1 ? color.g : color.b);
}
}  // namespace

void SphericalHarmonicsL2::SetZero()
{
    for (float& value : sh)
        value = 0.0f;
}

void SphericalHarmonicsL2::Add(const SphericalHarmonicsL2& other)
{
    for (int i = 0; i < kCoefficientCount; ++i)
        sh[i] += other.sh[i];
}

void SphericalHarmonicsL2::AddWeighted(const SphericalHarmonicsL2& other, float weight)
{
    for (int i = 0; i < kCoefficientCount; ++i)
        sh[i] += other.sh[i] * weight;
}

void SphericalHarmonicsL2::AddL1Weighted(const SphericalHarmonicsL1& l1, float weight)
{
    for (int channel = 0; channel < 3; ++channel)
    {
        const Vector4f& in = l1.channels[channel];
        float* out = sh + channel * kCoefficientsPerChannel;
        // Band 1 is stored doubled in the lower-order form's convention.
        out[0] += in.x * weight;
        // The linear terms change places: z, w and y go to slots 1, 2 and 3. With in.z = 0.2 and
        // weight 0.5, slot 1 gains 0.2. Slots 4 to 8 stay as they are, since the lower-order form
        // has nothing for them.
        out[1] += (2.0f * in.z) * weight;
        out[2] += (2.0f * in.w) * weight;
        out[3] += (2.0f * in.y) * weight;
    }
}

void SphericalHarmonicsL2::AddAmbient(const ColorRGBA& color)
{
    // Ambient light is the same in every direction, so only the constant slot of each channel
    // changes.
    for (int channel = 0; channel < 3; ++channel)
        sh[channel * kCoefficientsPerChannel] += Channel(color, channel);
}

// The direction must have unit length, as the basis polynomials are not rescaled.
void SphericalHarmonicsL2::AddDirectionalLight(const Vector3f& direction, const ColorRGBA& color)
{
    const float x = direction.x;
    const float y = direction.y;
    const float z = direction.z;
    // Entries line up with kFactors, and the minus signs in both tables cancel, so slots 1, 2 and
    // 3 grow with y, z and x. Change order or sign in both or neither.
    const float basis[9] = {0.0f,
                            -kBand1 * y,
                            kBand1 * z,
                            -kBand1 * x,
                            kBand2Cross * x * y,
                            -kBand2Cross * y * z,
                            kBand2Zonal * (z * z - 0.33333334f),
                            -kBand2Cross * x * z,
                            kBand2Square * (x * x - y * y)};
    for (int channel = 0; channel < 3; ++channel)
    {
        const float s = Channel(color, channel) * kDirectionalScale;
        float* out = sh + channel * kCoefficientsPerChannel;
        // Slot 0 has its own pair of constants, which is why both tables hold 0 there and the loop
        // starts at 1. A channel value of 1 adds about 0.2353.
        out[0] += (s * kBand0) * kBand0Convolved;
        for (int i = 1; i < kCoefficientsPerChannel; ++i)
            out[i] += (s * basis[i]) * kFactors[i];
    }
}
