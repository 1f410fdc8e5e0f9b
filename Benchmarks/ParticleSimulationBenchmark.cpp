// Particle simulation: 100 world-space systems of about 1,000 particles each (rate 1,000 per
// second, lifetime 1 s, a sphere shape, gravity from a fixed physics module), in steady state,
// each advanced by one 1/60-s frame through PrepareForUpdate, Update and FinishUpdate on one
// thread, against a plain structure-of-arrays loop that ages, pulls, integrates and kills the
// same particles and emits as many on a sphere with the same xorshift draws. Target: within 1.5x
// per particle-step. Curves: a two-curve MinMaxCurve over 1,000,000 particle ages with r from
// each particle's seed, against a plain inline two-segment cubic loop (target: within 1.2x) and
// against AnimationCurve::Evaluate of the same curves (the factor is reported). Every timed
// iteration checks that it did its work, the baselines included.
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/CoreServices/Modules/ModuleInterfaces.h"
#include "Runtime/CoreServices/Startup/RuntimeInitialize.h"
#include "Runtime/ObjectModel/Object.h"
#include "Runtime/ParticleSystems/Modules/ParticleSystemModules.h"
#include "Runtime/ParticleSystems/Simulation/ParticleSystem.h"
#include "Tests/Support/PhysicsInterfaceStub.h"

namespace
{
constexpr int kSystemCount = 100;
constexpr float kFrame = 1.0f / 60.0f;
constexpr float kRate = 1000.0f;
constexpr int kWarmFrames = 90;
// Steady state holds rate x lifetime particles; allow for the step granularity.
constexpr size_t kMinSteadyParticles = 950;
constexpr float kTwoPi = 6.2831855f;

class FixedGravity : public PhysicsInterfaceStub
{
public:
    Vector3f GetGravity() override { return Vector3f(0.0f, -9.81f, 0.0f); }
};

// SetPhysicsInterface gets the address of this object, so it has static storage and stays valid
// for as long as systems can ask for gravity.
FixedGravity gGravity;

void StartRuntimeOnce()
{
    // The initializer of a local static runs once, so a benchmark function that is entered again
    // does not initialize the runtime twice. Gravity is installed after RuntimeInitialize and
    // before the first system is created.
    static const bool started = [] {
        RuntimeInitialize();
        SetPhysicsInterface(&gGravity);
        return true;
    }();
    (void)started;
}

struct SystemDeleter
{
    // The label has to be the one NewBenchmarkSystem passes to NewLabeled, because the memory is
    // given back under it.
    void operator()(ParticleSystem* system) const { DeleteLabeled(system, kMemBaseObject); }
};
using SystemPointer = std::unique_ptr<ParticleSystem, SystemDeleter>;

// Settings are written before AfterLoad, and the two runtime flags are set directly afterwards, in
// place of a Play call. The caller owns the result.
SystemPointer NewBenchmarkSystem(uint32_t seed)
{
    auto* system = NewLabeled<ParticleSystem>(kMemBaseObject, kMemBaseObject, kCreateObjectDefault);
    system->GetMainState().moveWithTransform = false;
    system->GetMainState().randomSeed = seed;
    system->GetEmissionModule().rate.SetConstant(kRate);
    system->GetShapeModule().type = kShapeSphere;
    system->GetInitialModule().gravityModifier = 1.0f;
    system->GetInitialModule().startLifetime.SetConstant(1.0f);
    // At 1,000 births a second and a 1 s lifetime the count stays near 1,000, so this cap does not
    // hold emission back.
    system->GetInitialModule().maxNumParticles = 100000;
    system->AfterLoad(0);
    system->GetRuntimeState().playing = true;
    system->GetRuntimeState().needRestart = false;
    return SystemPointer(system);
}

// Runs one whole frame. The three calls belong together in this order, and both time arguments are
// the same frame length.
void StepSystem(ParticleSystem& system)
{
    system.PrepareForUpdate(kFrame, false);
    system.Update(system.GetParticles(), false, false, 0, kFrame);
    system.FinishUpdate();
}

void BM_ParticleSystemFrame(benchmark::State& state)
{
    StartRuntimeOnce();
    std::vector<SystemPointer> systems;
    for (int i = 0; i < kSystemCount; ++i)
        systems.push_back(NewBenchmarkSystem(uint32_t(i + 1)));
    for (int frame = 0; frame < kWarmFrames; ++frame)
        for (SystemPointer& system : systems)
            StepSystem(*system);
    int64_t particleSteps = 0;
    for (auto _ : state)
    {
        for (SystemPointer& system : systems)
        {
            StepSystem(*system);
            // The count is taken after the step, so it holds survivors plus new births, just as in
            // BM_PlainParticleLoop. That makes the two item rates comparable per particle-step;
            // one iteration adds about 100 x 1,000 = 100,000.
            const size_t count = system->GetParticleCount();
            if (count < kMinSteadyParticles)
            {
                state.SkipWithError("a timed frame left a system out of its steady state");
                return;
            }
            particleSteps += int64_t(count);
        }
    }
    state.SetItemsProcessed(particleSteps);
}

// The same work as plain arrays: one sub-step per 1/60-s frame.
struct PlainParticles
{
    // Index i means the same particle in all eight arrays, and the live ones fill [0, count)
    // without gaps. age is a share of the lifetime from 0 to 1, not seconds.
    std::vector<float> px, py, pz, vx, vy, vz, age, invLifetime;
    size_t count = 0;
    uint32_t s[4] = {};
    // Fraction of a birth left over from the last step, kept so that the average rate stays exact.
    float carried = 0.0f;

    explicit PlainParticles(uint32_t seed)
    {
        // Spreads one seed over four state words. Xorshift would stay at zero forever from an
        // all-zero state, but the added 1 rules that out: even seed 0 gives s[1] = 1.
        s[0] = seed;
        for (int i = 1; i < 4; ++i)
            s[i] = s[i - 1] * 1812433253u + 1u;
        // The arrays keep this size; Step changes count alone and uses the size as its upper limit
        // for births.
        for (std::vector<float>* channel : {&px, &py, &pz, &vx, &vy, &vz, &age, &invLifetime})
            channel->resize(2048);
    }
    // Xorshift with 128 bits of state: the words move down one place and the new one, mixed from
    // the oldest and the newest, is both stored and returned.
    uint32_t Next()
    {
        const uint32_t t = s[0] ^ (s[0] << 11);
        s[0] = s[1];
        s[1] = s[2];
        s[2] = s[3];
        s[3] = s[3] ^ (s[3] >> 19) ^ t ^ (t >> 8);
        return s[3];
    }
    // Keeps 23 bits and divides by 2^23, which a float holds exactly. Results run from 0 to
    // 8388607/8388608, so 1 is not reached.
    float NextFloat() { return float(Next() & 0x7FFFFFu) * (1.0f / 8388608.0f); }

    void Step(float h)
    {
        const float dv = -9.81f * h;
        for (size_t i = 0; i < count;)
        {
            // With a 1 s lifetime this adds 1/60 a frame, so a particle dies after about 60 steps.
            age[i] += h * invLifetime[i];
            if (age[i] > 1.0f)
            {
                // Removes by moving the last live particle into the gap, which changes the order
                // but costs no shifting. With count 5 and i = 2, particle 4 moves to slot 2 and
                // count becomes 4. i stays put, because the moved particle has not been aged yet.
                const size_t last = --count;
                px[i] = px[last], py[i] = py[last], pz[i] = pz[last];
                vx[i] = vx[last], vy[i] = vy[last], vz[i] = vz[last];
                age[i] = age[last], invLifetime[i] = invLifetime[last];
                continue;
            }
            ++i;
        }
        for (size_t i = 0; i < count; ++i)
        {
            // Velocity changes before position, so the new speed already moves the particle in
            // this step. Particles born below are first moved in the next step.
            vy[i] += dv;
            px[i] += vx[i] * h;
            py[i] += vy[i] * h;
            pz[i] += vz[i] * h;
        }
        // At 1/60 s the amount is 16.67: 16 are born and 0.67 is carried, so the next step has
        // 17.33 and emits 17.
        const float amount = kRate * h + carried;
        const int emit = int(amount);
        carried = amount - float(emit);
        for (int k = 0; k < emit && count < px.size(); ++k, ++count)
        {
            // A uniform z with a uniform angle spreads directions evenly over the sphere. z lies
            // in (-1, 1], so the square root below gets no negative value.
            const float z = 1.0f - 2.0f * NextFloat();
            const float phi = (1.0f - NextFloat()) * kTwoPi;
            // The volume inside a radius grows with its cube, so the cube root fills the ball
            // evenly: a draw of 0.125 gives radius 0.5.
            const float radius = std::pow(NextFloat(), 0.33333334f);
            const float ring = std::sqrt(1.0f - z * z);
            const float dx = ring * std::cos(phi), dy = ring * std::sin(phi);
            px[count] = radius * dx, py[count] = radius * dy, pz[count] = radius * z;
            vx[count] = dx, vy[count] = dy, vz[count] = z;
            age[count] = 0.0f;
            invLifetime[count] = 1.0f;
        }
    }
};

void BM_PlainParticleLoop(benchmark::State& state)
{
    std::vector<PlainParticles> systems;
    // Seeds 1 to 100, the same as for the engine's systems.
    for (int i = 0; i < kSystemCount; ++i)
        systems.emplace_back(uint32_t(i + 1));
    for (int frame = 0; frame < kWarmFrames; ++frame)
        for (PlainParticles& system : systems)
            system.Step(kFrame);
    int64_t particleSteps = 0;
    for (auto _ : state)
    {
        for (PlainParticles& system : systems)
        {
            system.Step(kFrame);
            if (system.count < kMinSteadyParticles)
            {
                state.SkipWithError("a timed frame left a plain system out of its steady state");
                return;
            }
            particleSteps += int64_t(system.count);
        }
        benchmark::DoNotOptimize(systems.front().px.data());
    }
    state.SetItemsProcessed(particleSteps);
}

// Curves over particle ages.
constexpr size_t kAgeCount = 1000000;

// Three keys give two cubic segments that meet at 0.4, the shape the two-segment form can hold.
// For end = 3 the values are 0, 2.1 and 3.
AnimationCurve RisingCurve(float end)
{
    AnimationCurve curve;
    curve.AddKey(Keyframe(0.0f, 0.0f, 0.0f, 0.5f));
    curve.AddKey(Keyframe(0.4f, end * 0.7f, 1.0f, 1.0f));
    curve.AddKey(Keyframe(1.0f, end, 0.2f, 0.0f));
    return curve;
}

MinMaxCurve TwoCurves()
{
    MinMaxCurve curve;
    curve.maxCurve = RisingCurve(3.0f);
    curve.minCurve = RisingCurve(1.0f);
    curve.minMaxState = kMinMaxTwoCurves;
    // The scalar is set last, once both curves and the state are in place. It doubles the range,
    // so at age 1 the result lies between 2 and 6.
    curve.SetScalar(2.0f);
    return curve;
}

struct AgedParticles
{
    std::vector<float> ages;
    std::vector<uint32_t> seeds;
    AgedParticles() : ages(kAgeCount), seeds(kAgeCount)
    {
        // The fixed seed gives the same ages and seeds on each run.
        ParticleRandom random;
        random.Seed(42);
        for (size_t i = 0; i < kAgeCount; ++i)
        {
            ages[i] = random.NextFloat();
            seeds[i] = random.NextU32();
        }
    }
};

const AgedParticles& Ages()
{
    // Built on the first call, which comes from ReferenceCurveSum before the timed loops, so
    // filling the arrays is not timed.
    static const AgedParticles ages;
    return ages;
}

// Added to a particle's seed before the draw. The curve loops must share it, or their r values and
// sums would differ.
constexpr uint32_t kCurveOffset = ParticleRandomOffset::kForceOverLifetime;

// Sum of the plain two-segment loop, which every curve benchmark must reproduce.
double ReferenceCurveSum(const MinMaxCurve& curve)
{
    double sum = 0.0;
    const AgedParticles& particles = Ages();
    for (size_t i = 0; i < kAgeCount; ++i)
        sum += curve.Evaluate(particles.ages[i], RandomFloatFromSeed(particles.seeds[i], kCurveOffset));
    return sum;
}

void CheckCurveSum(benchmark::State& state, double sum, double reference, double tolerance)
{
    // The tolerance is relative to the reference; 0 demands the identical double, which also
    // requires the same order of summation.
    if (std::fabs(sum - reference) > tolerance * std::fabs(reference))
        state.SkipWithError("a timed pass summed other values than the reference");
}

void BM_OptimizedMinMaxCurve(benchmark::State& state)
{
    const MinMaxCurve curve = TwoCurves();
    if (!curve.optimized)
    {
        state.SkipWithError("the curve did not build its polynomial form");
        return;
    }
    const double reference = ReferenceCurveSum(curve);
    const AgedParticles& particles = Ages();
    for (auto _ : state)
    {
        double sum = 0.0;
        for (size_t i = 0; i < kAgeCount; ++i)
            sum += curve.Evaluate(particles.ages[i], RandomFloatFromSeed(particles.seeds[i], kCurveOffset));
        CheckCurveSum(state, sum, reference, 0.0);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(kAgeCount));
}

void BM_PlainTwoSegmentCubicLoop(benchmark::State& state)
{
    const MinMaxCurve curve = TwoCurves();
    const double reference = ReferenceCurveSum(curve);
    // The coefficients must already include the curve's scalar: the loop below does not multiply
    // by it and still has to match the reference exactly.
    const TwoSegmentCubicCurve high = curve.maxPolynomial;
    const TwoSegmentCubicCurve low = curve.minPolynomial;
    const AgedParticles& particles = Ages();
    for (auto _ : state)
    {
        double sum = 0.0;
        for (size_t i = 0; i < kAgeCount; ++i)
        {
            // Draws r inline. The first xorshift output needs just the first and fourth state
            // words, so x is the first and three multiply steps lead to w, the fourth.
            uint32_t x = particles.seeds[i] + kCurveOffset;
            uint32_t w = x * 1812433253u + 1u;
            w = w * 1812433253u + 1u;
            w = w * 1812433253u + 1u;
            const uint32_t t = x ^ (x << 11);
            const uint32_t draw = w ^ (w >> 19) ^ t ^ (t >> 8);
            const float r = float(draw & 0x7FFFFFu) * (1.0f / 8388608.0f);
            const float age = particles.ages[i];
            float values[2];
            const TwoSegmentCubicCurve* forms[2] = {&low, &high};
            for (int k = 0; k < 2; ++k)
            {
                const TwoSegmentCubicCurve& f = *forms[k];
                // An age equal to the split belongs to the first segment. The second one counts
                // from the split: with a split at 0.4, age 0.5 gives u = 0.1.
                const bool first = age <= f.splitTime;
                const float* c = first ? f.segments[0] : f.segments[1];
                const float u = first ? age : age - f.splitTime;
                values[k] = ((c[0] * u + c[1]) * u + c[2]) * u + c[3];
            }
            // r = 0 gives the low curve, and r = 0.25 gives three quarters low plus one quarter
            // high.
            sum += (1.0f - r) * values[0] + r * values[1];
        }
        CheckCurveSum(state, sum, reference, 0.0);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(kAgeCount));
}

void BM_AnimationCurveEvaluate(benchmark::State& state)
{
    MinMaxCurve curve = TwoCurves();
    const double reference = ReferenceCurveSum(curve);
    const AgedParticles& particles = Ages();
    for (auto _ : state)
    {
        double sum = 0.0;
        for (size_t i = 0; i < kAgeCount; ++i)
        {
            const float r = RandomFloatFromSeed(particles.seeds[i], kCurveOffset);
            const float age = particles.ages[i];
            // The raw curves do not contain the scalar, so it is applied here.
            const float high = curve.maxCurve.Evaluate(age) * curve.scalar;
            const float low = curve.minCurve.Evaluate(age) * curve.scalar;
            sum += r * high + (1.0f - r) * low;
        }
        // The Hermite form rounds differently from the polynomial one.
        CheckCurveSum(state, sum, reference, 1e-4);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(kAgeCount));
}
}  // namespace

BENCHMARK(BM_ParticleSystemFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainParticleLoop)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OptimizedMinMaxCurve)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainTwoSegmentCubicLoop)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AnimationCurveEvaluate)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
