#pragma once

#include "Runtime/CoreServices/Math/Matrix4x4.h"
#include "Runtime/ParticleSystems/Modules/CollisionModule.h"

class IPhysics2D;
class IRaycast;
class ParticleSubEmission;

// What one collision pass of a sub-step works with, gathered once before it.
struct CollisionModule::StepParameters
{
    bool worldMode = false;
    bool localSpace = false;
    bool useCache = false;
    float minKillSpeedSquared = 0.0f;
    float dt = 0.0f;
    Matrix4x4f localToWorld;
    Matrix4x4f worldToLocal;
    IRaycast* raycast = nullptr;
    IPhysics2D* physics2D = nullptr;
    // The system's sub-emission of this update (null without one) and what its events read.
    ParticleSubEmission* subEmission = nullptr;
    const ParticleSystemMainState* main = nullptr;
    const ParticleSystemRuntimeState* runtime = nullptr;
};
