// The lattice noise functions against values computed here: the corner values at lattice
// points, negative coordinates, the fractal sum's single octave, value noise's range, and
// gradient noise against an implementation of improved noise written from its definition
// (fade 6t^5 - 15t^4 + 10t^3, the twelve cube-edge gradients and four repeated) over the same
// hash table.

#include <cmath>
#include <random>

#include <gtest/gtest.h>

#include "Game/Gameplay/Noise/LatticeHashTable.h"
#include "Game/Gameplay/Noise/LatticeNoise.h"
#include "Game/Tests/GameTestWorld.h"
#include "Platform/Xelcor/TypeInitialization.h"

namespace
{
using Game::LatticeNoise;
using OrvexEngine::Vector3;

// Compares the lattice noise functions with values computed here from the same hash table. The
// helpers P, Fade, Mix and Grad build ImprovedNoise in double precision, the reference for
// three-dimensional gradient noise. The other tests need no such reference, since lattice points
// and half-way points reduce to a few table lookups. SetUp runs the class's static initialisation,
// because the tests read its static tables directly.
class LatticeNoiseTest : public GameWorldTest
{
protected:
    // Managed code reaching the tables runs the class's static initialisation first.
    void SetUp() override
    {
        GameWorldTest::SetUp();
        xelcor::EnsureInitialized<LatticeNoise>();
    }
};

// Valid for 0 to 511. The largest index used here is a hash of 255 plus a cell of 255 plus 1,
// which is 511, so the doubled table needs no wrapping.
int P(int i) { return Game::kLatticeHashTable[i]; }

// Maps 0 to 0, 0.5 to 0.5 and 1 to 1 and is flat at both ends, so neighbouring cells join without
// a crease.
double Fade(double t) { return t * t * t * (t * (t * 6.0 - 15.0) + 10.0); }
double Mix(double a, double b, double t) { return a + (b - a) * t; }

// The sixteen gradients by hash & 15.
double Grad(int hash, double x, double y, double z)
{
    // Entries 12 to 15 repeat entries 0, 1, 9 and 11, so the low four bits of a hash can index the
    // table directly. A hash of 30 gives entry 14, which is -y + z.
    static const int g[16][3] = {{1, 1, 0}, {-1, 1, 0}, {1, -1, 0}, {-1, -1, 0}, {1, 0, 1}, {-1, 0, 1}, {1, 0, -1}, {-1, 0, -1},
                                 {0, 1, 1}, {0, -1, 1}, {0, 1, -1}, {0, -1, -1}, {1, 1, 0}, {-1, 1, 0}, {0, -1, 1}, {0, -1, -1}};
    const int* v = g[hash & 15];
    return v[0] * x + v[1] * y + v[2] * z;
}

double ImprovedNoise(double x, double y, double z)
{
    // Floor, not truncation: -0.5 gives -1, and masking turns that into cell 255, while truncation
    // would give cell 0. The cells have to be taken before the coordinates are reduced to their
    // fractions below.
    const int X = int(std::floor(x)) & 255;
    const int Y = int(std::floor(y)) & 255;
    const int Z = int(std::floor(z)) & 255;
    x -= std::floor(x);
    y -= std::floor(y);
    z -= std::floor(z);
    const double u = Fade(x), v = Fade(y), w = Fade(z);
    // Hashes chain x, then y, then z, and both neighbours along an axis are looked up. The library
    // must chain in the same order for its values to agree.
    const int A = P(X), B = P(X + 1);
    const int AA = P(A + Y), BA = P(B + Y), AB = P(A + Y + 1), BB = P(B + Y + 1);
    return Mix(Mix(Mix(Grad(P(AA + Z), x, y, z), Grad(P(BA + Z), x - 1, y, z), u),
                   Mix(Grad(P(AB + Z), x, y - 1, z), Grad(P(BB + Z), x - 1, y - 1, z), u), v),
               Mix(Mix(Grad(P(AA + Z + 1), x, y, z - 1), Grad(P(BA + Z + 1), x - 1, y, z - 1), u),
                   Mix(Grad(P(AB + Z + 1), x, y - 1, z - 1), Grad(P(BB + Z + 1), x - 1, y - 1, z - 1), u), v),
               w);
}

TEST_F(LatticeNoiseTest, TheTableIsAPermutationOf0To255WrittenTwice)
{
    std::vector<int> seen(256, 0);
    for (int i = 0; i < 256; ++i)
    {
        ASSERT_TRUE(P(i) >= 0 && P(i) <= 255);
        ++seen[size_t(P(i))];
        // The repeated half lets a lookup at 256, the right neighbour of cell 255, read the same
        // value as index 0.
        EXPECT_EQ(P(i), P(i + 256));
    }
    for (int count : seen)
        EXPECT_EQ(count, 1);
    // Exact equality: the hash is scaled by this float constant, the rounded value of 1/255.
    EXPECT_EQ(LatticeNoise::ValueNoise1(Vector3{0.0f, 0.0f, 0.0f}, 1.0f), float(P(0)) * 0.003921569f);
    EXPECT_EQ(LatticeNoise::latticeHash->Length(), 512);
}

TEST_F(LatticeNoiseTest, AtALatticePointValueNoiseIsTheCornersHashOver255AndGradientNoiseIsZero)
{
    // Three different coordinates, so axes hashed in the wrong order would read other table
    // entries.
    const int x = 7, y = 3, z = 12;
    const Vector3 point{float(x), float(y), float(z)};
    EXPECT_FLOAT_EQ(LatticeNoise::ValueNoise1(point, 1.0f), float(P(x)) / 255.0f);
    EXPECT_FLOAT_EQ(LatticeNoise::ValueNoise2(point, 1.0f), float(P(P(x) + y)) / 255.0f);
    EXPECT_FLOAT_EQ(LatticeNoise::ValueNoise3(point, 1.0f), float(P(P(P(x) + y) + z)) / 255.0f);
    // At a lattice point the offset to its own corner is zero and the other corners have no
    // weight, so gradient noise vanishes whatever the hashes are.
    EXPECT_EQ(LatticeNoise::GradientNoise1(point, 1.0f), 0.0f);
    EXPECT_EQ(LatticeNoise::GradientNoise2(point, 1.0f), 0.0f);
    EXPECT_EQ(LatticeNoise::GradientNoise3(point, 1.0f), 0.0f);
    // The frequency scales the point first: 3.5 at frequency 2 is lattice point 7.
    EXPECT_FLOAT_EQ(LatticeNoise::ValueNoise1(Vector3{3.5f, 0.0f, 0.0f}, 2.0f), float(P(7)) / 255.0f);
}

TEST_F(LatticeNoiseTest, MinusAHalfUsesCell255WithFractionAHalf)
{
    // Halfway, the eased fraction is one half: the mean of the two corners.
    const float expected = 0.5f * (float(P(255)) + float(P(256))) / 255.0f;
    EXPECT_NEAR(LatticeNoise::ValueNoise1(Vector3{-0.5f, 0.0f, 0.0f}, 1.0f), expected, 1e-6f);
    // In one dimension the hash's low bit picks a slope of 1 or -1. The offsets to the two corners
    // are 0.5 and -0.5, the even mix halves their sum and the final 2 is the function's scale.
    // Slopes 1 and -1 give 1; equal slopes give 0.
    const float g0 = (P(255) & 1) ? -1.0f : 1.0f;
    const float g1 = (P(256) & 1) ? -1.0f : 1.0f;
    EXPECT_NEAR(LatticeNoise::GradientNoise1(Vector3{-0.5f, 0.0f, 0.0f}, 1.0f), (g0 * 0.5f + g1 * -0.5f) * 0.5f * 2.0f, 1e-6f);
}

TEST_F(LatticeNoiseTest, AFractalSumOfOneOctaveIsTheSingleEvaluationAndMoreOctavesAverageByAmplitude)
{
    const Vector3 point{1.3f, -2.7f, 0.4f};
    // One function from each of two rows of the table, so the sum is tested with different kinds
    // of noise.
    for (Game::NoiseFunction* function : {LatticeNoise::noiseFunctionTable->Get(0)->Get(2), LatticeNoise::noiseFunctionTable->Get(1)->Get(1)})
    {
        const float single = function->Invoke(point, 1.5f);
        EXPECT_EQ(LatticeNoise::FractalSum(function, point, 1.5f, 1, 2.0f, 0.5f), single);
        // Zero octaves still evaluate the first one, so the result equals that of a single octave.
        EXPECT_EQ(LatticeNoise::FractalSum(function, point, 1.5f, 0, 2.0f, 0.5f), single);
        // Each octave doubles the frequency and halves the amplitude: 1.5, 3 and 6 weighted by 1,
        // 0.5 and 0.25. Dividing by their total, 1.75, keeps the result in the range of a single
        // octave.
        const float three = (single + function->Invoke(point, 3.0f) * 0.5f + function->Invoke(point, 6.0f) * 0.25f) / 1.75f;
        EXPECT_NEAR(LatticeNoise::FractalSum(function, point, 1.5f, 3, 2.0f, 0.5f), three, 1e-6f);
    }
    EXPECT_FLOAT_EQ(LatticeNoise::noiseFunctionTable->Get(0)->Get(0)->Invoke(point, 1.0f), LatticeNoise::ValueNoise1(point, 1.0f));
}

TEST_F(LatticeNoiseTest, ValueNoiseStaysWithinZeroAndOneAndGradientNoiseMatchesImprovedNoise)
{
    // A fixed seed makes a failing point come up again on the next run.
    std::mt19937 random(1234);
    std::uniform_real_distribution<float> coordinate(-300.0f, 300.0f);
    // Started at the opposite ends, so the samples themselves pull the two values apart.
    float lowest = 1.0f, highest = 0.0f;
    for (int i = 0; i < 100000; ++i)
    {
        const Vector3 p{coordinate(random), coordinate(random), coordinate(random)};
        for (float value : {LatticeNoise::ValueNoise1(p, 1.0f), LatticeNoise::ValueNoise2(p, 1.0f), LatticeNoise::ValueNoise3(p, 1.0f)})
        {
            lowest = std::min(lowest, value);
            highest = std::max(highest, value);
        }
        // The double-precision reference runs for one sample in ten, 10,000 in all; the tolerance
        // covers the rounding of float arithmetic.
        if (i % 10 == 0)
        {
            const double expected = ImprovedNoise(double(p.x), double(p.y), double(p.z));
            ASSERT_NEAR(LatticeNoise::GradientNoise3(p, 1.0f), expected, 2e-4) << p.x << " " << p.y << " " << p.z;
        }
    }
    EXPECT_GE(lowest, 0.0f);
    EXPECT_LE(highest, 1.0f);
    // A constant function would pass the two range checks above, so the samples must also come
    // close to both ends.
    EXPECT_LT(lowest, 0.05f);
    EXPECT_GT(highest, 0.95f);
}
}  // namespace
