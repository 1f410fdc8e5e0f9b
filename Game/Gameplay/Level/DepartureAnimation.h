#pragma once

// The departure's animation, started by name once the ship is centred: it moves the depth
// marker toward the camera at `zSpeed` per second until its z reaches `endZ`. The arrival driver
// ends the departure when the marker has passed its depth.

#include "Managed/EngineAPI/Component.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/IteratorEnumerator.h"

namespace Game
{
struct DepartureAnimation : OrvexEngine::MonoBehaviour
{
    OrvexEngine::Transform* depthMarker;
    float zSpeed;
    float endZ;

    XELCOR_MANAGED_CLASS();

    System::Collections::IEnumerator* PlayDeparture();

private:
    XELCOR_ITERATOR static xelcor::Iterator RunPlayDeparture(DepartureAnimation* self);
};
}
