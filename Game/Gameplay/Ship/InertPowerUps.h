#pragma once

// Four power-up components the ship keeps in their slots without any effect: the first three
// with an empty start-up and per-frame message, the last with one empty operation; each has a
// coroutine that waits one frame and ends.

#include "Managed/EngineAPI/Component.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/IEnumerator.h"

namespace Game
{
struct InertPowerUpA : OrvexEngine::MonoBehaviour
{
    XELCOR_MANAGED_CLASS();

    void Start() {}
    void Update() {}
    System::Collections::IEnumerator* WaitOneFrame();
};

struct InertPowerUpB : OrvexEngine::MonoBehaviour
{
    XELCOR_MANAGED_CLASS();

    void Start() {}
    void Update() {}
    System::Collections::IEnumerator* WaitOneFrame();
};

struct InertPowerUpC : OrvexEngine::MonoBehaviour
{
    XELCOR_MANAGED_CLASS();

    void Start() {}
    void Update() {}
    System::Collections::IEnumerator* WaitOneFrame();
};

struct InertPowerUpD : OrvexEngine::MonoBehaviour
{
    XELCOR_MANAGED_CLASS();

    void Activate() {}
    System::Collections::IEnumerator* WaitOneFrame();
};
}
