#pragma once

// A wisp of smoke on its object's line renderer: vertex 0 stays at the object, a new vertex is
// born there every interval and the older ones drift away on small rising velocities. The line
// grows to its maximum, then drops its oldest vertex each interval while its texture scrolls.

#include <cstdint>

#include "Managed/EngineAPI/Component.h"
#include "Managed/EngineAPI/Math/Vector3.h"
#include "Platform/Xelcor/ClassLibrary/System/Array.h"

namespace OrvexEngine
{
struct LineRenderer;
struct Material;
}

namespace Game
{
struct SmokeLine : OrvexEngine::MonoBehaviour
{
    OrvexEngine::LineRenderer* line;
    OrvexEngine::Transform* ownTransform;
    System::SZArray<OrvexEngine::Vector3>* positions;
    System::SZArray<OrvexEngine::Vector3>* velocities;
    int32_t index;
    float timer;
    OrvexEngine::Material* material;
    float offsetStep;
    int32_t vertexCount;
    bool full;
    int32_t maxPoints;
    float interval;
    float rise;
    float spread;
    OrvexEngine::Vector3 lastVelocity;

    XELCOR_MANAGED_CLASS();

    void _ctor();
    void Start();
    void Update();
    // Overridable, so that variants can change the drift.
    OrvexEngine::Vector3 RandomVelocity();

private:
    void Step();
};
}
