#pragma once

#include "Runtime/CoreServices/Math/Vector4.h"

struct ColorRGBA;

// Band-1 light for the three colour channels, each (band 0, x, y, z).
struct SphericalHarmonicsL1
{
    Vector4f channels[3];
};

// Bands 0-2 of incoming light for red, green and blue, channel-major: 9 coefficients per
// channel, ordered band 0; band 1 along y, z, x; band 2 xy, yz, 3z^2-1, xz, x^2-y^2.
struct SphericalHarmonicsL2
{
    static constexpr int kCoefficientsPerChannel = 9;
    static constexpr int kCoefficientCount = 27;

    float sh[kCoefficientCount] = {};

    void SetZero();
    void Add(const SphericalHarmonicsL2& other);
    void AddWeighted(const SphericalHarmonicsL2& other, float weight);
    void AddL1Weighted(const SphericalHarmonicsL1& l1, float weight);
    void AddAmbient(const ColorRGBA& color);
    // direction is a unit vector.
    void AddDirectionalLight(const Vector3f& direction, const ColorRGBA& color);

    static const char* GetTypeString() { return "SphericalHarmonicsL2"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        static const char* const kNames[kCoefficientCount] = {
            "sh[ 0]", "sh[ 1]", "sh[ 2]", "sh[ 3]", "sh[ 4]", "sh[ 5]", "sh[ 6]", "sh[ 7]", "sh[ 8]",
            "sh[ 9]", "sh[10]", "sh[11]", "sh[12]", "sh[13]", "sh[14]", "sh[15]", "sh[16]", "sh[17]",
            "sh[18]", "sh[19]", "sh[20]", "sh[21]", "sh[22]", "sh[23]", "sh[24]", "sh[25]", "sh[26]"};
        for (int i = 0; i < kCoefficientCount; ++i)
            transfer.Transfer(sh[i], kNames[i]);
    }
};
