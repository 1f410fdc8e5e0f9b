#pragma once

// Destroys its object `delay` seconds after its start-up.

#include <cstdint>

#include "Managed/EngineAPI/Component.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/IteratorEnumerator.h"

namespace Game
{
struct DestroyAfterDelay : OrvexEngine::MonoBehaviour
{
    float delay;

    XELCOR_MANAGED_CLASS();

    void Start();
    System::Collections::IEnumerator* DestroyLater();
};
}
