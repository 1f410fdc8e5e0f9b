#pragma once

#include <cstdint>

#include "Runtime/CoreServices/Math/Matrix4x4.h"

class ParticleSystemParticles;

// One particle's place in the drawing order: its key first, then (after the sort) where it goes.
struct ParticleSortEntry
{
    uint32_t index;
    union
    {
        float key;
        uint32_t destination;
    };
};

// Puts the particles into drawing order for the renderer's sort mode (1 by depth, 2 oldest in
// front, 3 youngest in front; 0 and anything else leave the order): the storage itself is
// reordered, every channel with its particle.
void SortParticles(const Matrix4x4f& simulationToCamera, const Matrix4x4f& cameraToWorld,
                   ParticleSystemParticles& particles, int sortMode);
