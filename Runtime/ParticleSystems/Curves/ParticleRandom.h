#pragma once

#include <cstdint>

// The four-word xorshift128 generator of the particle modules. A seed of 0 is never used as
// such: it takes the next value of a process-wide counter, so unseeded systems differ.
struct ParticleRandom
{
    uint32_t x = 0;
    uint32_t y = 1;
    uint32_t z = 1812433254u;
    uint32_t w = 1900727103u;

    void Seed(uint32_t seed)
    {
        if (seed == 0)
            seed = NextFreshSeed();
        SeedExactly(seed);
    }
    // The seed as given, 0 included (per-particle draws use it so).
    void SeedExactly(uint32_t seed)
    {
        x = seed;
        y = x * 1812433253u + 1u;
        z = y * 1812433253u + 1u;
        w = z * 1812433253u + 1u;
    }
    uint32_t NextU32()
    {
        const uint32_t t = x ^ (x << 11);
        x = y;
        y = z;
        z = w;
        w = w ^ (w >> 19) ^ t ^ (t >> 8);
        return w;
    }
    float NextFloat() { return FloatFromDraw(NextU32()); }
    uint8_t NextByte() { return ByteFromDraw(NextU32()); }

    static float FloatFromDraw(uint32_t draw) { return float(draw & 0x7FFFFFu) * (1.0f / 8388608.0f); }
    static uint8_t ByteFromDraw(uint32_t draw) { return uint8_t((draw >> 15) & 0xFFu); }
    static uint32_t NextFreshSeed();
};

// Fixed offsets of the per-particle draws: each property of a particle draws from its own seed.
namespace ParticleRandomOffset
{
constexpr uint32_t kStartSpeed = 0u - 1767223837u;
constexpr uint32_t kInheritVelocity = 3401255u;
constexpr uint32_t kColorOverLifetime = 1494990940u;
constexpr uint32_t kColorBySpeed = 1089181156u;
constexpr uint32_t kLimitVelocity = 322376503u;
constexpr uint32_t kForceOverLifetime = 306581307u;
constexpr uint32_t kRotationDirection = 0u - 13913692u;
constexpr uint32_t kRotationOverLifetime = 1793934638u;
constexpr uint32_t kRotationBySpeed = 0u - 557535583u;
constexpr uint32_t kSizeOverLifetime = 0u - 1926462415u;
constexpr uint32_t kSizeBySpeed = 0u - 209354897u;
constexpr uint32_t kSheetFrame = 326370691u;
constexpr uint32_t kSheetRow = 0u - 1353703356u;
constexpr uint32_t kVelocityOverLifetime = 0u - 520366028u;
constexpr uint32_t kMeshChoice = 0u - 1135456673u;
}  // namespace ParticleRandomOffset

// A generator seeded exactly with seed + offset; its first float is the property's draw and
// further draws continue it.
inline ParticleRandom RandomFromSeed(uint32_t seed, uint32_t offset)
{
    ParticleRandom random;
    random.SeedExactly(seed + offset);
    return random;
}

inline float RandomFloatFromSeed(uint32_t seed, uint32_t offset)
{
    ParticleRandom random = RandomFromSeed(seed, offset);
    return random.NextFloat();
}
