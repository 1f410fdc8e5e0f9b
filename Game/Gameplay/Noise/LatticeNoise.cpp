/*
 * Computes value and gradient noise in one, two and three dimensions, and sums octaves of either.
 * Each noise method multiplies the point by the frequency, splits each axis it uses into a cell
 * and a fraction, hashes the cell's corners through latticeHash and blends the corner results with
 * eased weights. The tables are static and filled by the static constructor, so the noise methods
 * ensure initialization before they read them. FractalSum receives its noise method as a delegate
 * and so works with all six.
 */
#include "Game/Gameplay/Noise/LatticeNoise.h"

#include "Game/GameScripts/GameAssembly.h"
#include "Game/Gameplay/Noise/LatticeHashTable.h"
#include "Managed/EngineAPI/Math/Mathf.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/TypeInitialization.h"

XELCOR_DEFINE_CLASS(Game::NoiseFunction, GameScripts::kGameAssemblyName, "", "NoiseFunction", System::MulticastDelegate)
{
    System::DescribeDelegate(c);
}

XELCOR_DEFINE_CLASS(Game::LatticeNoise, GameScripts::kGameAssemblyName, "", "LatticeNoise", System::Object)
{
    using Game::LatticeNoise;
    c.Flags(kTypeAttributePublic | kTypeAttributeAbstract | kTypeAttributeSealed);
    c.StaticField<&LatticeNoise::valueNoiseFunctions>("valueNoiseFunctions");
    c.StaticField<&LatticeNoise::gradientNoiseFunctions>("gradientNoiseFunctions");
    c.StaticField<&LatticeNoise::noiseFunctionTable>("noiseFunctionTable");
    c.StaticField<&LatticeNoise::latticeHash>("latticeHash");
    c.StaticField<&LatticeNoise::gradientTable1>("gradientTable1");
    c.StaticField<&LatticeNoise::gradientTable2>("gradientTable2");
    c.StaticField<&LatticeNoise::gradientTable3>("gradientTable3");
    c.StaticField<&LatticeNoise::gradientScale2>("gradientScale2");
    c.StaticConstructor(&LatticeNoise::StaticConstructor);
    c.Method<&LatticeNoise::ValueNoise1>("ValueNoise1");
    c.Method<&LatticeNoise::ValueNoise2>("ValueNoise2");
    c.Method<&LatticeNoise::ValueNoise3>("ValueNoise3");
    c.Method<&LatticeNoise::GradientNoise1>("GradientNoise1");
    c.Method<&LatticeNoise::GradientNoise2>("GradientNoise2");
    c.Method<&LatticeNoise::GradientNoise3>("GradientNoise3");
    c.Method<&LatticeNoise::FractalSum>("FractalSum");
}

namespace Game
{
using OrvexEngine::Mathf;
using OrvexEngine::Vector2;
using OrvexEngine::Vector3;

LatticeNoise::Functions* LatticeNoise::valueNoiseFunctions = nullptr;
LatticeNoise::Functions* LatticeNoise::gradientNoiseFunctions = nullptr;
System::SZArray<LatticeNoise::Functions*>* LatticeNoise::noiseFunctionTable = nullptr;
System::SZArray<int32_t>* LatticeNoise::latticeHash = nullptr;
System::SZArray<float>* LatticeNoise::gradientTable1 = nullptr;
System::SZArray<Vector2>* LatticeNoise::gradientTable2 = nullptr;
System::SZArray<Vector3>* LatticeNoise::gradientTable3 = nullptr;
float LatticeNoise::gradientScale2 = 0.0f;

namespace
{
constexpr int32_t kHashMask = 255;
// This is 1/255, so a blended hash of 255 becomes 1.
constexpr float kValueScale = 0.003921569f;
// Half the square root of two: a diagonal gradient with this in both components has length 1, like
// the axis gradients.
constexpr float kHalfRootTwo = 0.70710677f;

template <typename T, size_t N>
System::SZArray<T>* ManagedArrayOf(const T (&values)[N])
{
    auto* array = System::SZArray<T>::New(int32_t(N));
    for (size_t i = 0; i < N; ++i)
        array->Data()[i] = values[i];
    return array;
}

LatticeNoise::Functions* FunctionsOf(NoiseFunction* one, NoiseFunction* two, NoiseFunction* three)
{
    NoiseFunction* functions[] = {one, two, three};
    return ManagedArrayOf(functions);
}

// One axis of a point on the lattice: its cell (masked) and its fraction in the cell.
struct LatticeAxis
{
    int32_t cell;
    float fraction;
};

// Flooring, unlike truncation, keeps the fraction from going negative. Coordinate -0.25 has floor
// -1, which the mask turns into cell 255, and fraction 0.75. The pattern therefore repeats every
// 256 cells.
LatticeAxis LatticeAxisOf(float coordinate)
{
    const int32_t floor = Mathf::FloorToInt(coordinate);
    return {floor & kHashMask, coordinate - float(floor)};
}

// Callers pass sums, so the table must be longer than 256: cell + 1 reaches 256, and a hash of up
// to 255 plus cell + 1 reaches 511. For the noise to join up where cell 255 meets cell 0, the
// second 256 entries must repeat the first.
int32_t Hash(int32_t index) { return LatticeNoise::latticeHash->Data()[index]; }

// The eight corner hashes of a cell, x fastest: h000, h100, h010, h110, h001, h101, h011, h111.
void CornerHashes(LatticeAxis x, LatticeAxis y, LatticeAxis z, int32_t (&corners)[8])
{
    // The lookups are chained: the hash for x offsets the index for y, and that result offsets the
    // index for z. Neighbouring cells thus get the same hash for a corner they share.
    const int32_t h0 = Hash(x.cell);
    const int32_t h1 = Hash(x.cell + 1);
    const int32_t h00 = Hash(h0 + y.cell);
    const int32_t h10 = Hash(h1 + y.cell);
    const int32_t h01 = Hash(h0 + y.cell + 1);
    const int32_t h11 = Hash(h1 + y.cell + 1);
    const int32_t rows[4] = {h00, h10, h01, h11};
    for (int i = 0; i < 4; ++i)
    {
        // Bit 0 of a corner's index stands for x + 1, bit 1 for y + 1 and bit 2 for z + 1;
        // GradientNoise3 relies on this order.
        corners[i] = Hash(rows[i] + z.cell);
        corners[i + 4] = Hash(rows[i] + z.cell + 1);
    }
}
}

void LatticeNoise::StaticConstructor()
{
    // Both sets of three must exist before the outer table is built, as it copies their pointers.
    // In the table, index 0 is value noise and 1 is gradient noise, each ordered by dimension.
    valueNoiseFunctions = FunctionsOf(NoiseFunction::Create<&LatticeNoise::ValueNoise1>(nullptr),
                                      NoiseFunction::Create<&LatticeNoise::ValueNoise2>(nullptr),
                                      NoiseFunction::Create<&LatticeNoise::ValueNoise3>(nullptr));
    gradientNoiseFunctions = FunctionsOf(NoiseFunction::Create<&LatticeNoise::GradientNoise1>(nullptr),
                                         NoiseFunction::Create<&LatticeNoise::GradientNoise2>(nullptr),
                                         NoiseFunction::Create<&LatticeNoise::GradientNoise3>(nullptr));
    Functions* table[] = {valueNoiseFunctions, gradientNoiseFunctions};
    noiseFunctionTable = ManagedArrayOf(table);
    latticeHash = ManagedArrayOf(kLatticeHashTable);
    const float gradients1[] = {1.0f, -1.0f};
    gradientTable1 = ManagedArrayOf(gradients1);
    // Eight unit vectors, matching the mask of 7 in GradientNoise2; a change in their number needs
    // a change of mask.
    const Vector2 gradients2[] = {{1.0f, 0.0f}, {-1.0f, 0.0f}, {0.0f, 1.0f}, {0.0f, -1.0f},
                                  {kHalfRootTwo, kHalfRootTwo}, {-kHalfRootTwo, kHalfRootTwo},
                                  {kHalfRootTwo, -kHalfRootTwo}, {-kHalfRootTwo, -kHalfRootTwo}};
    gradientTable2 = ManagedArrayOf(gradients2);
    // Twelve directions toward the edges of a cube, with four of them repeated to fill 16 entries,
    // so that a mask of 15 can pick one without a division.
    const Vector3 gradients3[] = {{1, 1, 0},  {-1, 1, 0}, {1, -1, 0}, {-1, -1, 0}, {1, 0, 1},  {-1, 0, 1},
                                  {1, 0, -1}, {-1, 0, -1}, {0, 1, 1}, {0, -1, 1},  {0, 1, -1}, {0, -1, -1},
                                  {1, 1, 0},  {-1, 1, 0}, {0, -1, 1}, {0, -1, -1}};
    gradientTable3 = ManagedArrayOf(gradients3);
    gradientScale2 = 1.4142135f;
}

// Maps 0 to 0, 0.5 to 0.5 and 1 to 1, with 0.25 giving about 0.104. Its slope is zero at both
// ends, so neighbouring cells meet without a crease.
float LatticeNoise::Ease(float t) { return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f); }
float LatticeNoise::GradientDot(Vector2 g, float x, float y) { return g.x * x + g.y * y; }
float LatticeNoise::GradientDot(Vector3 g, float x, float y, float z) { return g.x * x + g.y * y + g.z * z; }

float LatticeNoise::ValueNoise1(Vector3 point, float frequency)
{
    xelcor::EnsureInitialized<LatticeNoise>();
    const LatticeAxis x = LatticeAxisOf(point.x * frequency);
    // Hashes of 51 and 204 at fraction 0.5 blend to 127.5, which scales to 0.5.
    return Mathf::Lerp(float(Hash(x.cell)), float(Hash(x.cell + 1)), Ease(x.fraction)) * kValueScale;
}

float LatticeNoise::ValueNoise2(Vector3 point, float frequency)
{
    xelcor::EnsureInitialized<LatticeNoise>();
    const LatticeAxis x = LatticeAxisOf(point.x * frequency);
    const LatticeAxis y = LatticeAxisOf(point.y * frequency);
    const int32_t h0 = Hash(x.cell);
    const int32_t h1 = Hash(x.cell + 1);
    const float h00 = float(Hash(h0 + y.cell));
    const float h10 = float(Hash(h1 + y.cell));
    const float h01 = float(Hash(h0 + y.cell + 1));
    const float h11 = float(Hash(h1 + y.cell + 1));
    const float tx = Ease(x.fraction);
    // Blends along x on both rows first, then between the rows along y.
    return Mathf::Lerp(Mathf::Lerp(h00, h10, tx), Mathf::Lerp(h01, h11, tx), Ease(y.fraction)) * kValueScale;
}

float LatticeNoise::ValueNoise3(Vector3 point, float frequency)
{
    xelcor::EnsureInitialized<LatticeNoise>();
    const LatticeAxis x = LatticeAxisOf(point.x * frequency);
    const LatticeAxis y = LatticeAxisOf(point.y * frequency);
    const LatticeAxis z = LatticeAxisOf(point.z * frequency);
    int32_t h[8];
    CornerHashes(x, y, z, h);
    const float tx = Ease(x.fraction);
    const float ty = Ease(y.fraction);
    // `near` blends the four corners at the lower z and `far` the four at z + 1; the return blends
    // between them.
    const float near = Mathf::Lerp(Mathf::Lerp(float(h[0]), float(h[1]), tx), Mathf::Lerp(float(h[2]), float(h[3]), tx), ty);
    const float far = Mathf::Lerp(Mathf::Lerp(float(h[4]), float(h[5]), tx), Mathf::Lerp(float(h[6]), float(h[7]), tx), ty);
    return Mathf::Lerp(near, far, Ease(z.fraction)) * kValueScale;
}

float LatticeNoise::GradientNoise1(Vector3 point, float frequency)
{
    xelcor::EnsureInitialized<LatticeNoise>();
    const LatticeAxis x = LatticeAxisOf(point.x * frequency);
    const float t0 = x.fraction;
    // The offset from the right-hand corner, zero or negative, so a gradient of -1 there rises
    // toward the middle of the cell.
    const float t1 = t0 - 1.0f;
    const float g0 = gradientTable1->Data()[Hash(x.cell) & 1];
    const float g1 = gradientTable1->Data()[Hash(x.cell + 1) & 1];
    // At a lattice point the result is 0. In the middle of a cell, gradients 1 and -1 both
    // contribute 0.5, and doubling brings the peak to 1; equal gradients cancel to 0.
    return Mathf::Lerp(g0 * t0, g1 * t1, Ease(t0)) * 2.0f;
}

float LatticeNoise::GradientNoise2(Vector3 point, float frequency)
{
    xelcor::EnsureInitialized<LatticeNoise>();
    const LatticeAxis x = LatticeAxisOf(point.x * frequency);
    const LatticeAxis y = LatticeAxisOf(point.y * frequency);
    const float tx0 = x.fraction;
    const float tx1 = tx0 - 1.0f;
    const float ty0 = y.fraction;
    const float ty1 = ty0 - 1.0f;
    const int32_t h0 = Hash(x.cell);
    const int32_t h1 = Hash(x.cell + 1);
    const Vector2* g = gradientTable2->Data();
    const float c00 = GradientDot(g[Hash(h0 + y.cell) & 7], tx0, ty0);
    const float c10 = GradientDot(g[Hash(h1 + y.cell) & 7], tx1, ty0);
    const float c01 = GradientDot(g[Hash(h0 + y.cell + 1) & 7], tx0, ty1);
    const float c11 = GradientDot(g[Hash(h1 + y.cell + 1) & 7], tx1, ty1);
    const float tx = Ease(tx0);
    // With all four gradients pointing at the cell's centre, each corner gives 0.7071 there, and
    // the scale of 1.4142 brings that to 1.
    return Mathf::Lerp(Mathf::Lerp(c00, c10, tx), Mathf::Lerp(c01, c11, tx), Ease(ty0)) * gradientScale2;
}

float LatticeNoise::GradientNoise3(Vector3 point, float frequency)
{
    xelcor::EnsureInitialized<LatticeNoise>();
    const LatticeAxis x = LatticeAxisOf(point.x * frequency);
    const LatticeAxis y = LatticeAxisOf(point.y * frequency);
    const LatticeAxis z = LatticeAxisOf(point.z * frequency);
    int32_t h[8];
    CornerHashes(x, y, z, h);
    const Vector3* g = gradientTable3->Data();
    float corner[8];
    for (int i = 0; i < 8; ++i)
    {
        // The bits of i select the corner, in the order CornerHashes fills, and a set bit measures
        // the offset from the far side of that axis.
        const float dx = (i & 1) ? x.fraction - 1.0f : x.fraction;
        const float dy = (i & 2) ? y.fraction - 1.0f : y.fraction;
        const float dz = (i & 4) ? z.fraction - 1.0f : z.fraction;
        corner[i] = GradientDot(g[h[i] & 15], dx, dy, dz);
    }
    const float tx = Ease(x.fraction);
    const float ty = Ease(y.fraction);
    const float near = Mathf::Lerp(Mathf::Lerp(corner[0], corner[1], tx), Mathf::Lerp(corner[2], corner[3], tx), ty);
    const float far = Mathf::Lerp(Mathf::Lerp(corner[4], corner[5], tx), Mathf::Lerp(corner[6], corner[7], tx), ty);
    // No scale is needed: at the centre of a cell, a gradient such as (1, 1, 0) already gives 0.5
    // + 0.5 = 1.
    return Mathf::Lerp(near, far, Ease(z.fraction));
}

float LatticeNoise::FractalSum(NoiseFunction* method, Vector3 point, float frequency, int32_t octaves, float lacunarity, float persistence)
{
    NoiseFunction* noise = xelcor::NullCheck(method);
    // The first octave is taken outside the loop at full weight, so an octave count of 1 or less
    // returns a single plain call.
    float sum = noise->Invoke(point, frequency);
    float amplitude = 1.0f;
    float range = 1.0f;
    for (int32_t octave = 1; octave < octaves; ++octave)
    {
        // With frequency 4, lacunarity 2, persistence 0.5 and three octaves, the frequencies are
        // 4, 8 and 16 and the weights 1, 0.5 and 0.25, so `range` ends at 1.75.
        frequency *= lacunarity;
        amplitude *= persistence;
        range += amplitude;
        sum += noise->Invoke(point, frequency) * amplitude;
    }
    // Dividing by the total weight keeps the sum within the range of one call, provided
    // persistence is not negative.
    return sum / range;
}
}
