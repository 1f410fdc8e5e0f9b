#pragma once

#include <cstdint>

#include "Runtime/CoreServices/Color/BakedGradient.h"
#include "Runtime/CoreServices/Color/ColorRGBA32.h"
#include "Runtime/CoreServices/Color/Gradient.h"
#include "Runtime/ObjectModel/Serialize/TransferBase.h"

enum MinMaxGradientState : int16_t
{
    kMinMaxGradientColor = 0,
    kMinMaxGradientGradient = 1,
    kMinMaxGradientTwoColors = 2,
    kMinMaxGradientTwoGradients = 3,
};

// The merged-key forms of a gradient setting, built once per call by its users.
struct OptimizedMinMaxGradient
{
    BakedGradient maxGradient;
    BakedGradient minGradient;
};

// A particle colour setting: a colour, a gradient, or a random pick between two colours or two
// gradients.
struct MinMaxGradient
{
    Gradient maxGradient;
    Gradient minGradient;
    ColorRGBA32 minColor{255, 255, 255, 255};
    ColorRGBA32 maxColor{255, 255, 255, 255};
    int16_t minMaxState = kMinMaxGradientColor;

    bool UsesRandom() const
    {
        return minMaxState == kMinMaxGradientTwoColors || minMaxState == kMinMaxGradientTwoGradients;
    }
    // The max gradient's merged form, and the min gradient's in the two-gradient state.
    void Prepare(OptimizedMinMaxGradient& out) const;

    static const char* GetTypeString() { return "MinMaxGradient"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(maxGradient, "maxGradient");
        transfer.Transfer(minGradient, "minGradient");
        transfer.Transfer(minColor, "minColor");
        transfer.Transfer(maxColor, "maxColor");
        transfer.Transfer(minMaxState, "minMaxState", kMetaFlagAlignBytes);
    }
};
