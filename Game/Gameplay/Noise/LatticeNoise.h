#pragma once

// Lattice noise: value noise and gradient (improved Perlin) noise in one, two and three
// dimensions over one 512-entry hash table, and a fractal sum over octaves. Every function takes
// a point and a frequency; the tables offer them by noise type (0 value, 1 gradient) and
// dimension - 1. Pure computation over read-only tables: any thread may call it once the class
// is initialised.

#include <cstdint>

#include "Managed/EngineAPI/Math/Vector2.h"
#include "Managed/EngineAPI/Math/Vector3.h"
#include "Platform/Xelcor/ClassLibrary/System/Array.h"
#include "Platform/Xelcor/ClassLibrary/System/Delegate.h"

namespace Game
{
struct NoiseFunction : System::TypedDelegate<NoiseFunction, float(OrvexEngine::Vector3, float)>
{
    XELCOR_MANAGED_CLASS();
};

struct LatticeNoise : System::Object
{
    using Functions = System::SZArray<NoiseFunction*>;

    static Functions* valueNoiseFunctions;
    static Functions* gradientNoiseFunctions;
    static System::SZArray<Functions*>* noiseFunctionTable;
    static System::SZArray<int32_t>* latticeHash;
    static System::SZArray<float>* gradientTable1;
    static System::SZArray<OrvexEngine::Vector2>* gradientTable2;
    static System::SZArray<OrvexEngine::Vector3>* gradientTable3;
    static float gradientScale2;

    XELCOR_MANAGED_CLASS();

    static void StaticConstructor();

    static float ValueNoise1(OrvexEngine::Vector3 point, float frequency);
    static float ValueNoise2(OrvexEngine::Vector3 point, float frequency);
    static float ValueNoise3(OrvexEngine::Vector3 point, float frequency);
    static float GradientNoise1(OrvexEngine::Vector3 point, float frequency);
    static float GradientNoise2(OrvexEngine::Vector3 point, float frequency);
    static float GradientNoise3(OrvexEngine::Vector3 point, float frequency);
    static float FractalSum(NoiseFunction* method, OrvexEngine::Vector3 point, float frequency, int32_t octaves, float lacunarity,
                            float persistence);

private:
    static float Ease(float t);
    static float GradientDot(OrvexEngine::Vector2 g, float x, float y);
    static float GradientDot(OrvexEngine::Vector3 g, float x, float y, float z);
};
}
