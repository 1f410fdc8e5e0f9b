#pragma once

// Pops a pickup in: from a hundredth of its size it grows by half a frame until it reaches its
// flying pickup's base scale (the last step may overshoot by up to half).

#include "Managed/EngineAPI/Component.h"
#include "Managed/EngineAPI/Math/Vector3.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/IteratorEnumerator.h"

namespace Game
{
struct PickupGrowIn : OrvexEngine::MonoBehaviour
{
    OrvexEngine::Vector3 targetScale;

    XELCOR_MANAGED_CLASS();

    void Start();
    System::Collections::IEnumerator* GrowIn();
};
}
