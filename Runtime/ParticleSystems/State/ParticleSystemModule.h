#pragma once

#include "Runtime/ObjectModel/Serialize/TransferBase.h"

// Base of the seventeen particle modules: the stored switch "enabled" comes first in every
// module's record, aligned to four bytes.
class ParticleSystemModule
{
public:
    explicit ParticleSystemModule(bool isEnabled) : enabled(isEnabled) {}
    virtual ~ParticleSystemModule() = default;

    bool GetEnabled() const { return enabled; }
    void SetEnabled(bool value) { enabled = value; }

    template <class TransferFunction>
    void TransferEnabled(TransferFunction& transfer)
    {
        transfer.Transfer(enabled, "enabled", kMetaFlagAlignBytes);
    }

    bool enabled;
};

// A stored float clamped to [low, high]; not a number takes the lower bound.
inline float ClampStoredFloat(float value, float low, float high)
{
    if (!(value >= low))
        return low;
    return value > high ? high : value;
}

// A stored float of at least low; not a number takes low.
inline float AtLeastStoredFloat(float value, float low)
{
    return value >= low ? value : low;
}
