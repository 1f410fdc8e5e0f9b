#pragma once

// Bobs its object about a point from its start-up until its stop source's flag (the bool field
// "stopped" of the source component, read by name) is set.

#include "Managed/EngineAPI/Component.h"
#include "Managed/EngineAPI/Math/Vector3.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/IteratorEnumerator.h"

namespace Game
{
struct Floater : OrvexEngine::MonoBehaviour
{
    OrvexEngine::Component* stopSource;
    float lerpRate;
    float spread;
    OrvexEngine::Vector3 targetPoint;
    OrvexEngine::Vector3 currentPoint;
    OrvexEngine::Vector3 startPoint;

    XELCOR_MANAGED_CLASS();

    void Start();
    System::Collections::IEnumerator* Float();

private:
    XELCOR_ITERATOR static xelcor::Iterator RunFloat(Floater* floater);
    bool StopRequested();
};
}
