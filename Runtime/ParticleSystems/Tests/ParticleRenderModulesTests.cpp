/*
 * Builds particles straight in the channel arrays, runs ApplyRenderModules over them and checks
 * the colour, size and sheet position that come out. A test gets its system from SystemWith, sets
 * up a module, calls Render and reads the three output vectors of the fixture. The tests take no
 * simulation step, so ages, speeds and seeds stay as written and the results can be worked out by
 * hand. Render refills the vectors, so a test may change a module and render again once it has
 * read the earlier values.
 */
#include <cmath>
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "Runtime/ParticleSystems/Modules/ParticleSystemModules.h"
#include "Runtime/ParticleSystems/Tests/ParticleSystemTestSupport.h"
#include "Runtime/ParticleSystems/Tests/ParticleTestCurves.h"

namespace
{
constexpr uint32_t kWhite = 0xFFFFFFFFu;

// Only the two key colours are set. The halfway value expected of this gradient relies on
// Gradient's defaults to put the keys at its two ends.
Gradient TwoKeyGradient(ColorRGBA32 start, ColorRGBA32 end)
{
    Gradient gradient;
    gradient.key[0] = start;
    gradient.key[1] = end;
    return gradient;
}

class ParticleRenderModulesTest : public ParticleSystemTest
{
protected:
    // Particles with the given ages (percent) and speeds along X, white and of size 2.
    ParticleSystem& SystemWith(const std::vector<float>& ages, const std::vector<float>& speeds)
    {
        ParticleSystem* system = NewSystem();
        ParticleSystemParticles& particles = system->GetParticles();
        particles.Resize(ages.size());
        // The loop runs over ages and indexes speeds with the same i, so speeds must be at least
        // as long as ages.
        for (size_t i = 0; i < ages.size(); ++i)
        {
            particles.agePercent[i] = ages[i];
            particles.velocity[i] = Vector3f(speeds[i], 0.0f, 0.0f);
            particles.animatedVelocity[i] = Vector3f(0.0f, 0.0f, 0.0f);
            particles.color[i] = kWhite;
            particles.startSize[i] = 2.0f;
            // Seeds run 1000, 1077, 1154 and so on, so a test that needs two particles to draw
            // alike copies one seed over the other.
            particles.randomSeed[i] = uint32_t(1000 + 77 * i);
        }
        return *system;
    }

    void Render(ParticleSystem& system)
    {
        const size_t n = system.GetParticleCount();
        // The prefill makes an unwritten slot show: colour 0 is not white, and -1 lies outside the
        // sheet positions the tests expect.
        colors.assign(n, 0);
        sizes.assign(n, 0.0f);
        sheet.assign(n, -1.0f);
        system.ApplyRenderModules(system.GetParticles(), colors.data(), sizes.data(), sheet.data(), 0, n);
    }

    std::vector<uint32_t> colors;
    std::vector<float> sizes;
    std::vector<float> sheet;
};
}  // namespace

// The colour module is on but its gradient is left at the defaults, so this also pins those
// defaults as ones that keep white unchanged. The sheet position goes from its prefilled -1 to 0
// although the test never turns the UV module on.
TEST_F(ParticleRenderModulesTest, WithoutModulesTheStartValuesAreDrawn)
{
    ParticleSystem& system = SystemWith({10.0f}, {0.0f});
    system.GetColorModule().enabled = true;
    Render(system);
    EXPECT_EQ(colors[0], kWhite);
    EXPECT_EQ(sizes[0], 2.0f);
    EXPECT_EQ(sheet[0], 0.0f);
}

TEST_F(ParticleRenderModulesTest, ColourOverLifetimeModulatesByTheGradient)
{
    ParticleSystem& system = SystemWith({50.0f}, {0.0f});
    ColorModule& color = system.GetColorModule();
    color.enabled = true;
    color.gradient.minMaxState = kMinMaxGradientGradient;
    color.gradient.maxGradient = TwoKeyGradient(ColorRGBA32(255, 255, 255, 255), ColorRGBA32(0, 0, 0, 255));
    Render(system);
    // Half way from 255 to 0 is 127.5, and the expected byte is 127, with the fraction dropped.
    EXPECT_EQ(colors[0], ColorRGBA32(127, 127, 127, 255).Packed());

    // A constant colour with alpha 0 takes a stored alpha of 255 to 0.
    color.gradient.minMaxState = kMinMaxGradientColor;
    color.gradient.maxColor = ColorRGBA32(255, 255, 255, 0);
    Render(system);
    // Alpha is the top byte of the packed colour, so the shift leaves alpha alone.
    EXPECT_EQ(colors[0] >> 24, 0u);
}

// The particles share a seed but are 5 and 95 percent old. Each gradient is flat, one black and
// one white, so age cannot change the colour by itself; equal colours show that the draw between
// the gradients follows the seed and not the age.
TEST_F(ParticleRenderModulesTest, TwoGradientsKeepAParticlesChoiceForLife)
{
    ParticleSystem& system = SystemWith({5.0f, 95.0f}, {0.0f, 0.0f});
    system.GetParticles().randomSeed[1] = system.GetParticles().randomSeed[0];
    ColorModule& color = system.GetColorModule();
    color.enabled = true;
    color.gradient.minMaxState = kMinMaxGradientTwoGradients;
    color.gradient.minGradient = TwoKeyGradient(ColorRGBA32(0, 0, 0, 255), ColorRGBA32(0, 0, 0, 255));
    color.gradient.maxGradient = TwoKeyGradient(ColorRGBA32(255, 255, 255, 255), ColorRGBA32(255, 255, 255, 255));
    Render(system);
    EXPECT_EQ(colors[0], colors[1]);
}

TEST_F(ParticleRenderModulesTest, ColourBySpeedSpansItsRange)
{
    ParticleSystem& system = SystemWith({0.0f, 0.0f}, {20.0f, 0.0f});
    ColorBySpeedModule& bySpeed = system.GetColorBySpeedModule();
    bySpeed.enabled = true;
    bySpeed.range = Vector2f(0.0f, 10.0f);
    bySpeed.gradient.minMaxState = kMinMaxGradientGradient;
    bySpeed.gradient.maxGradient = TwoKeyGradient(ColorRGBA32(255, 255, 255, 255), ColorRGBA32(0, 0, 0, 255));
    Render(system);
    // Speed 20 is past the range of 0 to 10 and takes the colour at its end, while speed 0 takes
    // the one at its start.
    EXPECT_EQ(colors[0], ColorRGBA32(0, 0, 0, 255).Packed());
    EXPECT_EQ(colors[1], kWhite);
}

TEST_F(ParticleRenderModulesTest, SizeFactorsFollowTheirCurves)
{
    ParticleSystem& negative = SystemWith({30.0f}, {0.0f});
    negative.GetSizeModule().enabled = true;
    negative.GetSizeModule().curve.SetConstant(-1.0f);
    Render(negative);
    // The factor of -1 would give 2 x -1 = -2, but the drawn size stops at 0. The stored start
    // size keeps its 2 because the result goes to the output array.
    EXPECT_EQ(sizes[0], 0.0f);
    EXPECT_EQ(negative.GetParticles().startSize[0], 2.0f);

    ParticleSystem& bySpeed = SystemWith({0.0f, 0.0f}, {20.0f, 0.0f});
    SizeBySpeedModule& module = bySpeed.GetSizeBySpeedModule();
    module.enabled = true;
    module.range = Vector2f(0.0f, 10.0f);
    module.curve.maxCurve = LineCurve(0.25f, 2.0f);
    module.curve.minMaxState = kMinMaxCurve;
    // The curve and its state are written directly, so Rebuild comes after the last of these
    // writes.
    module.curve.Rebuild();
    Render(bySpeed);
    EXPECT_FLOAT_EQ(sizes[0], 2.0f * 2.0f);
    EXPECT_FLOAT_EQ(sizes[1], 2.0f * 0.25f);
}

TEST_F(ParticleRenderModulesTest, BetweenTwoCurvesAParticleKeepsOneBlend)
{
    ParticleSystem& system = SystemWith({10.0f, 60.0f, 90.0f}, {0.0f, 0.0f, 0.0f});
    ParticleSystemParticles& particles = system.GetParticles();
    particles.randomSeed[1] = particles.randomSeed[2] = particles.randomSeed[0];
    SizeModule& size = system.GetSizeModule();
    size.enabled = true;
    size.curve.minCurve = LineCurve(1.0f, 1.0f);
    size.curve.maxCurve = LineCurve(3.0f, 3.0f);
    size.curve.minMaxState = kMinMaxTwoCurves;
    size.curve.Rebuild();
    Render(system);
    // The expected blend is drawn again from the seed with the module's own offset, so changing
    // that offset breaks this test. The subtraction from 0u wraps, which is well defined for
    // unsigned values. With r = 0.5 the size would be 2 x (0.5 + 1.5) = 4.
    const float r = ReferenceSeedFloats(particles.randomSeed[0], 0u - 1926462415u, 1)[0];
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(sizes[size_t(i)], 2.0f * ((1.0f - r) * 1.0f + r * 3.0f), 1e-5f) << i;
}

TEST_F(ParticleRenderModulesTest, SheetPositionsForWholeSheetAndOneRow)
{
    ParticleSystem& system = SystemWith({40.0f}, {0.0f});
    UVModule& uv = system.GetUVModule();
    uv.enabled = true;
    uv.frameOverTime.SetConstant(0.5f);
    uv.tilesX = 4;
    uv.tilesY = 4;
    Render(system);
    EXPECT_EQ(sheet[0], 0.5f);
    // One row is a quarter of the sheet; row 2 starts at 0.5, half way through it is 0.625.
    uv.animationType = 1;
    uv.randomRow = false;
    uv.rowIndex = 2;
    Render(system);
    EXPECT_FLOAT_EQ(sheet[0], 0.625f);
    int32_t tilesX = 0;
    int32_t tilesY = 0;
    system.GetSheetGrid(tilesX, tilesY);
    EXPECT_EQ(tilesX, 4);
    // The grid follows the tile counts only while the module is enabled; switched off, it reports
    // one tile down instead of 4.
    uv.enabled = false;
    system.GetSheetGrid(tilesX, tilesY);
    EXPECT_EQ(tilesY, 1);
}

TEST_F(ParticleRenderModulesTest, SheetProgressWrapsAndRowsStayPut)
{
    ParticleSystem& system = SystemWith({50.0f, 100.0f, 10.0f, 90.0f}, {0.0f, 0.0f, 0.0f, 0.0f});
    UVModule& uv = system.GetUVModule();
    uv.enabled = true;
    uv.frameOverTime.maxCurve = LineCurve(0.0f, 1.0f);
    uv.frameOverTime.minMaxState = kMinMaxCurve;
    uv.frameOverTime.Rebuild();
    Render(system);
    EXPECT_FLOAT_EQ(sheet[0], 0.5f);
    // A curve value of exactly 1 wraps to the start.
    EXPECT_EQ(sheet[1], 0.0f);

    uv.tilesX = 4;
    uv.tilesY = 4;
    uv.animationType = 1;
    uv.randomRow = false;
    uv.rowIndex = 2;
    Render(system);
    // Row 2 of 4 covers 0.5 up to but not including 0.75. The particle at 100 percent has to wrap
    // back to 0.5, as 0.75 already belongs to row 3.
    for (float position : sheet)
    {
        EXPECT_GE(position, 0.5f);
        EXPECT_LT(position, 0.75f);
    }

    // A random row comes from the seed: one particle at two ages stays in one row.
    uv.randomRow = true;
    system.GetParticles().randomSeed[3] = system.GetParticles().randomSeed[2];
    Render(system);
    // Four rows make floor(position x 4) the row number: 0.625 gives 2. The ages of 10 and 90
    // percent give different positions within that row.
    EXPECT_EQ(std::floor(sheet[2] * 4.0f), std::floor(sheet[3] * 4.0f));
}
