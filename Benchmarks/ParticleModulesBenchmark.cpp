// Particle modules: 100,000 particles under colour over lifetime (a four-key gradient), size
// over lifetime (a three-key curve), rotation over lifetime (random between two curves),
// velocity over lifetime (three optimised curves), force and limit velocity: one 1/60-s update
// and one ApplyRenderModules pass per iteration, on one thread. Baseline: a plain loop in this
// file evaluating the same cubic polynomials, xorshift draws and integer colour blends per
// particle. Target: within 1.3x. Every timed iteration checks that it did its work.
#include <cmath>
#include <cstdint>
#include <vector>

#include <benchmark/benchmark.h>

#include "Runtime/CoreServices/Color/BakedGradient.h"
#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/CoreServices/Startup/RuntimeInitialize.h"
#include "Runtime/ParticleSystems/Curves/ParticleColor.h"
#include "Runtime/ParticleSystems/Modules/ParticleSystemModules.h"
#include "Runtime/ParticleSystems/Simulation/ParticleSystem.h"

namespace
{
// Sizes the system's particles, the two output buffers and every array of the plain loop. The
// sampled indices 50,000 and 33,333 in the checks derive from it.
constexpr size_t kParticles = 100000;
constexpr float kFrame = 1.0f / 60.0f;

// Three keys at 0, 0.5 and 1 make two cubic segments, which is what the TwoSegmentCubicCurve
// copied by the plain loop can hold. A fourth key would no longer fit that form.
AnimationCurve ThreeKeys(float a, float b, float c)
{
    AnimationCurve curve;
    curve.AddKey(Keyframe(0.0f, a, 0.0f, 1.0f));
    curve.AddKey(Keyframe(0.5f, b, 0.5f, -0.5f));
    curve.AddKey(Keyframe(1.0f, c, 0.0f, 0.0f));
    return curve;
}

// Rebuild goes last, once the keys and the state are in place. The plain loop later copies
// maxPolynomial from curves set up this way, so it depends on this step too.
void SetCurve(MinMaxCurve& curve, const AnimationCurve& keys)
{
    curve.maxCurve = keys;
    curve.minMaxState = kMinMaxCurve;
    curve.Rebuild();
}

Gradient FourKeyGradient()
{
    Gradient gradient;
    const ColorRGBA32 colors[4] = {ColorRGBA32(255, 0, 0, 255), ColorRGBA32(0, 255, 0, 200),
                                   ColorRGBA32(0, 0, 255, 100), ColorRGBA32(255, 255, 255, 0)};
    for (int i = 0; i < 4; ++i)
    {
        gradient.key[i] = colors[i];
        // Spreads the keys evenly over the 16-bit time range: 0, 21845, 43690 and 65535. Colour
        // and alpha share the same times, so a key's alpha applies exactly where its colour does.
        gradient.ctime[i] = gradient.atime[i] = uint16_t(i * 65535 / 3);
    }
    gradient.m_NumColorKeys = gradient.m_NumAlphaKeys = 4;
    return gradient;
}

// Holds a particle system made directly, without a game object, and the two buffers that
// ApplyRenderModules fills. Both benchmarks build one: the module benchmark runs it, while the
// plain loop only copies its starting state and curves.
struct ModuleScene
{
    ParticleSystem* system = nullptr;
    std::vector<uint32_t> colors = std::vector<uint32_t>(kParticles);
    std::vector<float> sizes = std::vector<float>(kParticles);

    ModuleScene()
    {
        RuntimeInitialize();
        system = NewLabeled<ParticleSystem>(kMemBaseObject, kMemBaseObject, kCreateObjectDefault);
        // With emission off and the particle limit equal to the count, the system neither gains
        // particles nor has to drop them, so each iteration handles the same 100,000.
        system->GetEmissionModule().enabled = false;
        system->GetRuntimeState().playing = true;
        system->GetInitialModule().maxNumParticles = int32_t(kParticles);
        ColorModule& color = system->GetColorModule();
        color.enabled = true;
        color.gradient.minMaxState = kMinMaxGradientGradient;
        color.gradient.maxGradient = FourKeyGradient();
        SizeModule& size = system->GetSizeModule();
        size.enabled = true;
        SetCurve(size.curve, ThreeKeys(0.5f, 1.5f, 0.2f));
        RotationModule& rotation = system->GetRotationModule();
        rotation.enabled = true;
        // Each particle gets its own mix of the two curves. At age 0 they give -1 and 1, so a
        // particle whose random value is 0.25 spins at 0.75 * -1 + 0.25 * 1 = -0.5.
        rotation.curve.minCurve = ThreeKeys(-1.0f, 0.0f, 1.0f);
        rotation.curve.maxCurve = ThreeKeys(1.0f, 2.0f, 3.0f);
        rotation.curve.minMaxState = kMinMaxTwoCurves;
        rotation.curve.Rebuild();
        VelocityModule& velocity = system->GetVelocityModule();
        velocity.enabled = true;
        SetCurve(velocity.x, ThreeKeys(0.0f, 1.0f, 0.0f));
        SetCurve(velocity.y, ThreeKeys(1.0f, 0.5f, 0.0f));
        SetCurve(velocity.z, ThreeKeys(0.0f, -1.0f, 1.0f));
        ForceModule& force = system->GetForceModule();
        force.enabled = true;
        // These constants, the speed limit and the dampen value are written out again as literals
        // in PlainModuleParticles::Step, so a change here has to be made there as well.
        force.x.SetConstant(0.0f);
        force.y.SetConstant(-2.0f);
        force.z.SetConstant(0.5f);
        ClampVelocityModule& limit = system->GetClampVelocityModule();
        limit.enabled = true;
        limit.magnitude.SetConstant(3.0f);
        limit.dampen = 0.5f;
        // Placed after the modules are enabled and before the particles are sized and filled. A
        // module added to this scene belongs above this call.
        system->EnsureChannels();
        ParticleSystemParticles& particles = system->GetParticles();
        particles.Resize(kParticles);
        ParticleRandom random;
        // A fixed seed gives the same particles in every run and in both benchmarks, so their
        // timings compare like with like.
        random.Seed(3);
        for (size_t i = 0; i < kParticles; ++i)
        {
            particles.position[i] = Vector3f(0.0f, 0.0f, 0.0f);
            particles.velocity[i] = Vector3f(random.NextFloat(), random.NextFloat(), random.NextFloat());
            particles.animatedVelocity[i] = Vector3f(0.0f, 0.0f, 0.0f);
            // Ages start below 90 percent. One update adds 1/60 * 100 * 1e-4, about 0.00017
            // percent, so even the oldest particle needs some 60,000 updates to reach 100.
            particles.agePercent[i] = random.NextFloat() * 90.0f;
            // Long lives: no particle dies during the timed run.
            particles.invStartLifetime[i] = 1e-4f;
            // Each particle's random choices come from this stored seed, so it gets the same mix
            // between the rotation curves at every update.
            particles.randomSeed[i] = random.NextU32();
            particles.color[i] = 0xFFFFFFFFu;
            particles.startSize[i] = 1.0f;
            particles.rotation[i] = 0.0f;
            particles.angularVelocity[i] = 0.0f;
        }
    }
    // Frees with the label the constructor allocated with.
    ~ModuleScene() { DeleteLabeled(system, kMemBaseObject); }
};

// Runs the simulation and then the render pass, in that order, so colours and sizes follow from
// the ages just advanced. The plain loop keeps the same order in its two passes.
void BM_ParticleModules(benchmark::State& state)
{
    ModuleScene scene;
    ParticleSystem& system = *scene.system;
    for (auto _ : state)
    {
        system.Update(system.GetParticles(), false, false, 0, kFrame);
        system.ApplyRenderModules(system.GetParticles(), scene.colors.data(), scene.sizes.data(), nullptr, 0,
                                  system.GetParticleCount());
        // The size buffer starts at 0, so a first pass that wrote nothing is caught by the size
        // test. White is the particles' own colour, so finding it means the gradient was not
        // applied.
        if (system.GetParticleCount() != kParticles || scene.sizes[kParticles / 2] <= 0.0f ||
            scene.colors[kParticles / 3] == 0xFFFFFFFFu)
        {
            state.SkipWithError("a timed pass did not update and draw every particle");
            return;
        }
        benchmark::DoNotOptimize(scene.colors.data());
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(kParticles));
}

// The same evaluations as plain arrays and inline code.
struct PlainModuleParticles
{
    std::vector<float> px, py, pz, vx, vy, vz, age, rotation, spin, size;
    std::vector<uint32_t> seed, color;
    TwoSegmentCubicCurve sizeCurve, rotationLow, rotationHigh, velocityX, velocityY, velocityZ;
    BakedGradient gradient{};

    explicit PlainModuleParticles(const ModuleScene& scene)
    {
        const ParticleSystem& system = *scene.system;
        ParticleSystem& mutableSystem = *scene.system;
        const ParticleSystemParticles& particles = mutableSystem.GetParticles();
        // Resizing fills with zeros, which already matches the scene's starting positions and
        // rotations. Only velocity, age and seed need copying.
        for (std::vector<float>* channel : {&px, &py, &pz, &vx, &vy, &vz, &age, &rotation, &spin, &size})
            channel->resize(kParticles);
        seed.resize(kParticles);
        color.resize(kParticles);
        for (size_t i = 0; i < kParticles; ++i)
        {
            vx[i] = particles.velocity[i].x, vy[i] = particles.velocity[i].y, vz[i] = particles.velocity[i].z;
            age[i] = particles.agePercent[i];
            seed[i] = particles.randomSeed[i];
        }
        // Size and velocity use a single curve, held in maxPolynomial. Rotation is random between
        // two, so it needs the min polynomial as well.
        sizeCurve = mutableSystem.GetSizeModule().curve.maxPolynomial;
        rotationLow = mutableSystem.GetRotationModule().curve.minPolynomial;
        rotationHigh = mutableSystem.GetRotationModule().curve.maxPolynomial;
        velocityX = mutableSystem.GetVelocityModule().x.maxPolynomial;
        velocityY = mutableSystem.GetVelocityModule().y.maxPolynomial;
        velocityZ = mutableSystem.GetVelocityModule().z.maxPolynomial;
        // Baked once up front, so the timed loop pays only for evaluating the gradient.
        BakedGradient::Bake(mutableSystem.GetColorModule().gradient.maxGradient, gradient);
        (void)system;
    }

    // Evaluates the segment that holds t in nested form, highest power first. The second segment's
    // polynomial is relative to its own start: with a split at 0.5, t = 0.7 uses segments[1] at u
    // = 0.2. A t exactly on the split belongs to the first segment.
    static float Cubic(const TwoSegmentCubicCurve& f, float t)
    {
        const bool first = t <= f.splitTime;
        const float* c = first ? f.segments[0] : f.segments[1];
        const float u = first ? t : t - f.splitTime;
        return ((c[0] * u + c[1]) * u + c[2]) * u + c[3];
    }
    // Gives the first output of a four-word xorshift generator without storing its state. The
    // three multiply-and-add steps walk from the first word to the fourth, and the first output
    // depends on those two words alone. The unsigned arithmetic is meant to wrap.
    static uint32_t FirstDraw(uint32_t seed)
    {
        const uint32_t x = seed;
        uint32_t w = x * 1812433253u + 1u;
        w = w * 1812433253u + 1u;
        w = w * 1812433253u + 1u;
        const uint32_t t = x ^ (x << 11);
        return w ^ (w >> 19) ^ t ^ (t >> 8);
    }
    // Uses the low 23 bits, so the result runs from 0 up to but not including 1. A draw of 4194304
    // gives 0.5.
    static float DrawFloat(uint32_t draw) { return float(draw & 0x7FFFFFu) * (1.0f / 8388608.0f); }

    void Step(float h)
    {
        // Spreads the dampen of 0.5 over time so it does not depend on the step length. At 1/60 s
        // the factor kept is 0.5 to the power 0.5, about 0.707, and k is about 0.293; two such
        // steps keep 0.5, as much as one step of 1/30 s.
        const float k = 1.0f - std::pow(0.5f, 30.0f * h);
        for (size_t i = 0; i < kParticles; ++i)
        {
            const float t = age[i] * 0.01f;
            // The two offsets turn the one stored seed into two separate draws. The sign becomes
            // -1 only when the draw is exactly 0, when all of its low 23 bits are clear.
            const float sign = DrawFloat(FirstDraw(seed[i] - 13913692u)) <= 0.0f ? -1.0f : 1.0f;
            const float r = DrawFloat(FirstDraw(seed[i] + 1793934638u));
            spin[i] = sign * ((1.0f - r) * Cubic(rotationLow, t) + r * Cubic(rotationHigh, t));
            const float ax = Cubic(velocityX, t), ay = Cubic(velocityY, t), az = Cubic(velocityZ, t);
            vy[i] += -2.0f * h;
            vz[i] += 0.5f * h;
            // The limit applies to the particle's own velocity plus the curve velocity, and the
            // curve part is subtracted again so that only the own part is stored. A speed of 5
            // becomes 3 * 0.293 + 0.707 * 5, about 4.41. Testing speed > 3 also rules out dividing
            // by 0.
            const float sx = vx[i] + ax, sy = vy[i] + ay, sz = vz[i] + az;
            const float speed = std::sqrt(sx * sx + sy * sy + sz * sz);
            if (speed > 3.0f)
            {
                const float limited = 3.0f * k + (1.0f - k) * speed;
                const float scale = limited / speed;
                vx[i] = sx * scale - ax, vy[i] = sy * scale - ay, vz[i] = sz * scale - az;
            }
            // Advances the age after the curves above were read, so movement uses the age at the
            // start of the step and the colour and size pass below uses the age at its end.
            age[i] += h * 100.0f * 1e-4f;
            px[i] += (vx[i] + ax) * h, py[i] += (vy[i] + ay) * h, pz[i] += (vz[i] + az) * h;
            rotation[i] += spin[i] * h;
        }
        for (size_t i = 0; i < kParticles; ++i)
        {
            const float t = age[i] * 0.01f;
            color[i] = ModulateParticleColor(0xFFFFFFFFu, EvaluateBakedGradient(gradient, t));
            const float f = Cubic(sizeCurve, t);
            // A cubic can dip below 0 between its keys, so the size is cut off there. No
            // multiplication by the start size is needed, as every particle's is 1.
            size[i] = f > 0.0f ? f : 0.0f;
        }
    }
};

void BM_PlainModuleLoop(benchmark::State& state)
{
    ModuleScene scene;
    PlainModuleParticles plain(scene);
    for (auto _ : state)
    {
        plain.Step(kFrame);
        if (plain.size[kParticles / 2] <= 0.0f || plain.color[kParticles / 3] == 0xFFFFFFFFu)
        {
            state.SkipWithError("a timed plain pass did not update and draw every particle");
            return;
        }
        benchmark::DoNotOptimize(plain.color.data());
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(kParticles));
}
}  // namespace

// Neither benchmark asks for real time, so the default CPU time of the single thread drives the
// measurement.
BENCHMARK(BM_ParticleModules)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainModuleLoop)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
