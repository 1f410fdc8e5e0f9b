#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "Runtime/ParticleSystems/Curves/MinMaxCurve.h"
#include "Runtime/ParticleSystems/State/ParticleSystemModule.h"

class ParticleSystemParticles;

// Texture sheet animation: the sheet's grid and how particles step through it.
class UVModule : public ParticleSystemModule
{
public:
    static const char* GetTypeString() { return "UVModule"; }
    // The render parameters keep the column count in 16 bits and the row count in 15.
    static constexpr int32_t kMaxTilesX = 65535;
    static constexpr int32_t kMaxTilesY = 32767;

    UVModule() : ParticleSystemModule(false) {}

    MinMaxCurve frameOverTime;
    int32_t tilesX = 1;
    int32_t tilesY = 1;
    int32_t animationType = 0;
    int32_t rowIndex = 0;
    float cycles = 1.0f;
    bool randomRow = true;

    // sheet[i - from] := particle i's position in the sheet (0 to 1), for i in [from, to).
    void Apply(const ParticleSystemParticles& particles, float* sheet, size_t from, size_t to) const;

    void CheckConsistency()
    {
        animationType = std::clamp(animationType, 0, 1);
        tilesX = tilesX < 2 ? 1 : std::min(tilesX, kMaxTilesX);
        tilesY = tilesY < 2 ? 1 : std::min(tilesY, kMaxTilesY);
        // Whole cycles only; a not-a-number or huge count is taken as one.
        const float whole = std::trunc(cycles);
        cycles = whole >= 2.0f && whole <= 1e9f ? whole : 1.0f;
        rowIndex = std::clamp(rowIndex, 0, tilesY - 1);
        frameOverTime.SetScalar(ClampStoredFloat(frameOverTime.scalar, 0.0f, 1.0f));
    }

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        TransferEnabled(transfer);
        transfer.Transfer(frameOverTime, "frameOverTime");
        transfer.Transfer(tilesX, "tilesX");
        transfer.Transfer(tilesY, "tilesY");
        transfer.Transfer(animationType, "animationType");
        transfer.Transfer(rowIndex, "rowIndex");
        transfer.Transfer(cycles, "cycles");
        transfer.Transfer(randomRow, "randomRow", kMetaFlagAlignBytes);
    }
};
