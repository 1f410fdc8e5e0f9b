// Curve evaluation through the segment cache and by random access, against a plain cubic
// Hermite loop over the same keys and times. Target: cached access within 1.5x of the loop.
#include <cstdint>
#include <vector>

#include <benchmark/benchmark.h>

#include "Runtime/CoreServices/Curves/AnimationCurve.h"

namespace
{
constexpr int kKeyCount = 64;
constexpr int kSamplesPerSegment = 32;
constexpr int kSampleCount = (kKeyCount - 1) * kSamplesPerSegment;

AnimationCurve MakeCurve()
{
    AnimationCurve curve;
    for (int i = 0; i < kKeyCount; ++i)
        curve.AddKey(Keyframe(float(i) * 0.5f, float((i * 37) % 11), float(i % 5) - 2.0f, float(i % 3) - 1.0f));
    return curve;
}

// Times walking forward through the curve, several per segment, as an animation plays.
std::vector<float> PlaybackTimes()
{
    std::vector<float> times(kSampleCount);
    for (int i = 0; i < kSampleCount; ++i)
        times[i] = float(i) * (0.5f / kSamplesPerSegment);
    return times;
}

std::vector<float> RandomTimes()
{
    std::vector<float> times(kSampleCount);
    uint32_t state = 12345;
    for (float& t : times)
    {
        state = state * 1664525u + 1013904223u;
        t = float(state >> 8) / float(1u << 24) * 0.5f * (kKeyCount - 1);
    }
    return times;
}

void EvaluateAll(benchmark::State& state, const std::vector<float>& times)
{
    AnimationCurve curve = MakeCurve();
    for (auto _ : state)
    {
        float sum = 0.0f;
        for (float t : times)
            sum += curve.Evaluate(t);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kSampleCount);
}

void BM_CurveCachedPlayback(benchmark::State& state)
{
    EvaluateAll(state, PlaybackTimes());
}
BENCHMARK(BM_CurveCachedPlayback);

void BM_CurveRandomAccess(benchmark::State& state)
{
    EvaluateAll(state, RandomTimes());
}
BENCHMARK(BM_CurveRandomAccess);

// The reference: the same keys in a plain array, the segment advanced by hand, the Hermite
// basis evaluated directly.
void BM_PlainHermiteLoop(benchmark::State& state)
{
    AnimationCurve curve = MakeCurve();
    std::vector<Keyframe> keys(curve.GetKeys().begin(), curve.GetKeys().end());
    const std::vector<float> times = PlaybackTimes();
    for (auto _ : state)
    {
        float sum = 0.0f;
        size_t segment = 0;
        for (float t : times)
        {
            while (segment + 2 < keys.size() && keys[segment + 1].time <= t)
                ++segment;
            const Keyframe& a = keys[segment];
            const Keyframe& b = keys[segment + 1];
            const float dx = b.time - a.time;
            const float s = (t - a.time) / dx;
            const float s2 = s * s;
            const float s3 = s2 * s;
            sum += a.value * (2.0f * s3 - 3.0f * s2 + 1.0f) + dx * a.outSlope * (s3 - 2.0f * s2 + s) +
                   dx * b.inSlope * (s3 - s2) + b.value * (3.0f * s2 - 2.0f * s3);
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kSampleCount);
}
BENCHMARK(BM_PlainHermiteLoop);
}  // namespace

BENCHMARK_MAIN();
