#pragma once

#include "Runtime/ParticleSystems/MinMaxCurve.h"
#include "Runtime/ParticleSystems/Modules/SpeedRange.h"
#include "Runtime/ParticleSystems/ParticleSystemModule.h"

// Size by speed: the size factor over the speeds of "range".
class SizeBySpeedModule : public ParticleSystemModule
{
public:
    static const char* GetTypeString() { return "SizeBySpeedModule"; }
    SizeBySpeedModule() : ParticleSystemModule(false) {}

    MinMaxCurve curve;
    Vector2f range = Vector2f(0.0f, 1.0f);

    void CheckConsistency() { KeepSpeedRangeLowBelowHigh(range); }

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        TransferEnabled(transfer);
        transfer.Transfer(curve, "curve");
        transfer.Transfer(range, "range", kSpeedRangeMetaFlags);
    }
};
