/*
 * Computes each particle's position in the texture sheet from its age, either over the whole sheet
 * or within one row that is fixed or picked from the particle's seed.
 */
#include "Runtime/ParticleSystems/Modules/UVModule.h"

#include "Runtime/ParticleSystems/Curves/ParticleRandom.h"
#include "Runtime/ParticleSystems/State/ParticleSystemParticles.h"

namespace
{
constexpr int32_t kWholeSheet = 0;
}

void UVModule::Apply(const ParticleSystemParticles& particles, float* sheet, size_t from, size_t to) const
{
    const float k = cycles;
    // One row's height as a share of the sheet; the tile product is formed as an integer.
    const float rowHeight = (1.0f / float(tilesX * tilesY)) * float(tilesX);
    // With a 4 by 4 sheet and row 2, rowHeight is 0.25 and the start is 0.25 * floor(4 * 0.5) =
    // 0.5.
    const float fixedRowStart = rowHeight * std::floor(float(tilesY) * (rowHeight * float(rowIndex)));
    for (size_t i = from; i < to; ++i)
    {
        const uint32_t seed = particles.randomSeed[i];
        const float t = particles.agePercent[i] * 0.01f;
        const float c = frameOverTime.Evaluate(t, RandomFloatFromSeed(seed, ParticleRandomOffset::kSheetFrame));
        // Keeps the fraction of the cycle: 3 cycles at a curve value of 0.75 give 2.25, so p is
        // 0.25.
        const float p = k * c - std::floor(k * c);
        if (animationType == kWholeSheet)
        {
            sheet[i - from] = p;
            continue;
        }
        if (randomRow)
        {
            const float r2 = RandomFloatFromSeed(seed, ParticleRandomOffset::kSheetRow);
            const float a = rowHeight * std::floor(float(tilesY) * r2);
            // Blends from the row's start to its end: a start of 0.5, a height of 0.25 and p of
            // 0.5 give 0.625.
            sheet[i - from] = (1.0f - p) * a + p * (rowHeight + a);
        }
        else
        {
            sheet[i - from] = (rowHeight + fixedRowStart) * p + fixedRowStart * (1.0f - p);
        }
    }
}
