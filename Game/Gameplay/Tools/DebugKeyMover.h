#pragma once

// A test scene's keyboard mover, in the managed namespace "Tools" beside the front end's mover of
// the same name: the input axis pushes the object along x, and it drifts along x at `speed`,
// which D sets to +10 on its press and A to -10 on its release. A routine measures its velocity
// at the end of every frame.

#include "Managed/EngineAPI/Component.h"
#include "Managed/EngineAPI/Math/Vector3.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/IteratorEnumerator.h"

namespace Game::Tools
{
struct DebugKeyMover : OrvexEngine::MonoBehaviour
{
    float speed;
    System::String* axisName;
    OrvexEngine::Vector3 lastPosition;
    OrvexEngine::Vector3 velocity;

    XELCOR_MANAGED_CLASS();

    void _ctor();
    void Start();
    void Update();
    System::Collections::IEnumerator* MeasureVelocity();

private:
    XELCOR_ITERATOR static xelcor::Iterator RunMeasureVelocity(DebugKeyMover* self);
};
}
