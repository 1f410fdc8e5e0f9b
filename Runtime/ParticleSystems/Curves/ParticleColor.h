#pragma once

#include <cstdint>

struct BakedGradient;
struct MinMaxGradient;
struct OptimizedMinMaxGradient;

// Particle colours in 8-bit fixed point on packed RGBA words (red in the low byte), two
// channels per 32-bit lane.

// A blended toward B by f / 256, f from 0 to 256.
uint32_t BlendParticleColors(uint32_t a, uint32_t b, uint32_t f);
// Each channel of p times (m + 1) / 256: 255 keeps it, 0 clears it.
uint32_t ModulateParticleColor(uint32_t p, uint32_t m);
// t in 0..1 as 0..65535, anything below (or not a number) as 0 and above as 65535.
uint32_t QuantizeParticleTime(float t);
// Opaque white for a form of fewer than two keys.
uint32_t EvaluateBakedGradient(const BakedGradient& form, float t);
// Builds the merged forms of the gradient states into `forms` and returns them; null for the
// colour states, which sample their colours directly.
const OptimizedMinMaxGradient* PrepareParticleGradient(const MinMaxGradient& gradient, OptimizedMinMaxGradient& forms);
// The setting at time t with random byte b; through the merged forms when given, else directly.
uint32_t SampleParticleGradient(const MinMaxGradient& gradient, const OptimizedMinMaxGradient* optimized, float t,
                                uint32_t b);
