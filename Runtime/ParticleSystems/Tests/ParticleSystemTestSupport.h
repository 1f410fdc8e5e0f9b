#pragma once

#include <vector>

#include <gtest/gtest.h>

#include "Runtime/ParticleSystems/Simulation/ParticleSystem.h"

class GameObject;
class TimeManager;

// A frame clock in the manager context that either runs at the nominal step or stands still.
class ParticleFrameClock
{
public:
    ParticleFrameClock();
    ~ParticleFrameClock();
    ParticleFrameClock(const ParticleFrameClock&) = delete;
    ParticleFrameClock& operator=(const ParticleFrameClock&) = delete;
    void Run();
    void Stand();
    TimeManager& Time() { return *m_Time; }

private:
    TimeManager* m_Time = nullptr;
};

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
