/*
 * Puts a system's particles into drawing order: each gets a small entry with a float key, the
 * entries are sorted by descending key bits, and the particles are then moved to match. The two
 * fill functions choose their keys so that one comparison serves depth and age alike.
 * SortParticles leaves the storage untouched for fewer than two particles or a mode outside the
 * three sorting ones.
 */
#include "Runtime/ParticleSystems/Rendering/ParticleSorting.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "Runtime/CoreServices/Utilities/dynamic_array.h"
#include "Runtime/ParticleSystems/Rendering/ParticleSystemRenderer.h"
#include "Runtime/ParticleSystems/State/ParticleSystemParticles.h"

namespace
{
// Depths on or behind the camera plane all sort last.
constexpr float kNearestSortDepth = -1.1920929e-7f;
constexpr size_t kStackSortBytes = 1999;
// With eight-byte entries this gives (1999 - 15) / 8 = 248; larger systems sort in temporary heap
// memory.
constexpr size_t kStackSortEntries = (kStackSortBytes - 15) / sizeof(ParticleSortEntry);

// Compared as unsigned bits, negative floats order by magnitude: -10 (0xC1200000) ranks above -2
// (0xC0000000), so the farther particle is drawn first. Positive ages keep their usual order. Even
// a NaN key gets a fixed rank, where comparing floats would break the ordering std::sort requires.
uint32_t KeyBits(float key)
{
    uint32_t bits;
    std::memcpy(&bits, &key, sizeof(bits));
    return bits;
}

void FillDepthKeys(const Matrix4x4f& simulationToCamera, const Matrix4x4f& cameraToWorld,
                   const ParticleSystemParticles& particles, ParticleSortEntry* entries, size_t count)
{
    Vector3f axis(simulationToCamera.Get(2, 0), simulationToCamera.Get(2, 1), simulationToCamera.Get(2, 2));
    const float length = Magnitude(axis);
    // A zero-length axis stays zero, so finite positions share one key and nothing is divided by
    // zero.
    axis = length > 0.0f ? axis / length : Vector3f(0.0f, 0.0f, 0.0f);
    const float offset = -Dot(axis, cameraToWorld.GetPosition());
    for (size_t i = 0; i < count; ++i)
    {
        entries[i].index = uint32_t(i);
        entries[i].key = std::min(Dot(axis, particles.position[i]) + offset, kNearestSortDepth);
    }
}

// The highest key is drawn first. For oldest in front, age 90 becomes key 10 and is drawn after
// age 10, whose key is 90.
void FillAgeKeys(const ParticleSystemParticles& particles, ParticleSortEntry* entries, size_t count, bool oldestInFront)
{
    for (size_t i = 0; i < count; ++i)
    {
        const float age = particles.agePercent[i];
        entries[i].index = uint32_t(i);
        entries[i].key = oldestInFront ? 100.0f - age : age;
    }
}

// Each particle moves once, straight to its place: follow every cycle of the permutation.
void ApplyOrder(ParticleSystemParticles& particles, ParticleSortEntry* entries, size_t count)
{
    // The sorted list names its particles; the key of entry r becomes particle r's place. Only
    // keys are written, so the names still to be read stay intact.
    for (size_t p = 0; p < count; ++p)
        entries[entries[p].index].destination = uint32_t(p);
    // Each swap brings one particle to its final place, and its entry moves with it. Sorted names
    // 2, 0, 1 give destinations 1, 2, 0; swapping 0 with 1, then 0 with 2, turns A B C into C A B.
    for (size_t i = 0; i < count; ++i)
        while (entries[i].destination != i)
        {
            const uint32_t target = entries[i].destination;
            particles.Swap(i, target);
            std::swap(entries[i], entries[target]);
        }
}
}  // namespace

void SortParticles(const Matrix4x4f& simulationToCamera, const Matrix4x4f& cameraToWorld,
                   ParticleSystemParticles& particles, int sortMode)
{
    const size_t count = particles.Count();
    if (count < 2 || sortMode < kParticleSortByDistance || sortMode > kParticleSortYoungestInFront)
        return;
    ParticleSortEntry stackEntries[kStackSortEntries];
    dynamic_array<ParticleSortEntry> heapEntries(kMemTempAlloc);
    ParticleSortEntry* entries = stackEntries;
    if (count > kStackSortEntries)
    {
        heapEntries.resize(count);
        entries = heapEntries.data();
    }
    if (sortMode == kParticleSortByDistance)
        FillDepthKeys(simulationToCamera, cameraToWorld, particles, entries, count);
    else
        FillAgeKeys(particles, entries, count, sortMode == kParticleSortOldestInFront);
    std::sort(entries, entries + count,
              [](const ParticleSortEntry& a, const ParticleSortEntry& b) { return KeyBits(a.key) > KeyBits(b.key); });
    ApplyOrder(particles, entries, count);
}
