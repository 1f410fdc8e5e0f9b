#pragma once

#include <vector>

#include <gtest/gtest.h>

#include "Runtime/ParticleSystems/ParticleSystem.h"

class GameObject;

// Systems on fresh game objects with transforms, destroyed after each test.
class ParticleSystemTest : public testing::Test
{
protected:
    ~ParticleSystemTest() override;
    ParticleSystem* NewSystem(const char* name = "Particles");
    // Runs one frame of the given delta time through preparation, update and completion.
    static void Step(ParticleSystem& system, float dt);

    std::vector<GameObject*> m_GameObjects;
};
