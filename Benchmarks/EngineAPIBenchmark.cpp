// Vector and rotation arithmetic in managed code against the same loop on the engine's native
// math types: rotate, add, normalise over 100,000 values. Target: managed within 1.2x of native.
#include <vector>

#include <benchmark/benchmark.h>

#include "Managed/EngineAPI/Math/MathClasses.h"
#include "Managed/EngineAPI/Math/Quaternion.h"
#include "Platform/Xelcor/ClassLibrary/System/Array.h"
#include "Platform/Xelcor/XelcorApi.h"
#include "Runtime/CoreServices/Math/Quaternion.h"
#include "Runtime/CoreServices/Startup/RuntimeInitialize.h"

namespace
{
constexpr int32_t kValueCount = 100000;

// A unit rotation of about 0.35 radians about (1, 2, 3) / |(1, 2, 3)|, and an offset.
constexpr float kRotation[4] = {0.046677f, 0.093354f, 0.140031f, 0.984726f};
constexpr float kOffset[3] = {0.25f, -0.5f, 0.125f};

float StartValue(int32_t i, int axis) { return static_cast<float>((i * (axis + 3)) % 17) - 8.0f; }

// The managed loop keeps its values in a managed array and reads them with the bounds check
// compiled managed code performs.
void BM_ManagedRotateAddNormalize(benchmark::State& state)
{
    using OrvexEngine::Quaternion;
    using OrvexEngine::Vector3;
    auto* values = System::SZArray<Vector3>::New(kValueCount);
    for (int32_t i = 0; i < kValueCount; ++i)
        values->At(i) = Vector3{StartValue(i, 0), StartValue(i, 1), StartValue(i, 2)};
    const Quaternion rotation{kRotation[0], kRotation[1], kRotation[2], kRotation[3]};
    const Vector3 offset{kOffset[0], kOffset[1], kOffset[2]};
    for (auto _ : state)
    {
        for (int32_t i = 0; i < kValueCount; ++i)
        {
            Vector3 v = Quaternion::op_Multiply(rotation, values->At(i));
            v = Vector3::op_Addition(v, offset);
            values->At(i) = Vector3::Normalize(v);
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kValueCount);
}
BENCHMARK(BM_ManagedRotateAddNormalize);

void BM_NativeRotateAddNormalize(benchmark::State& state)
{
    std::vector<Vector3f> values(kValueCount);
    for (int32_t i = 0; i < kValueCount; ++i)
        values[i] = Vector3f(StartValue(i, 0), StartValue(i, 1), StartValue(i, 2));
    const Quaternionf rotation(kRotation[0], kRotation[1], kRotation[2], kRotation[3]);
    const Vector3f offset(kOffset[0], kOffset[1], kOffset[2]);
    for (auto _ : state)
    {
        for (Vector3f& value : values)
        {
            Vector3f v = RotateVectorByQuaternion(rotation, value);
            v += offset;
            value = Normalize(v);
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kValueCount);
}
BENCHMARK(BM_NativeRotateAddNormalize);
}

int main(int argc, char** argv)
{
    RuntimeInitialize();
    xelcor_api_init("EngineAPI Benchmark");
    OrvexEngine::RegisterEngineMathClasses();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    RuntimeCleanup();
    return 0;
}
