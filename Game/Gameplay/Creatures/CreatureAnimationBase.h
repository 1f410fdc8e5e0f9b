#pragma once

// The base of every creature's animation script: cosmetic motion of the body while the creature
// is not engaged. The hit script sets and clears `animating` and starts Animate by name; the
// kinds' Animate loops end once `animating` is false.

#include "Managed/EngineAPI/Component.h"

namespace System::Collections
{
struct IEnumerator;
}

namespace Game
{
struct CreatureAnimationBase : OrvexEngine::MonoBehaviour
{
    bool animating;

    XELCOR_MANAGED_CLASS();

    void OnActivate() {}
    void OnRandomize() {}
    System::Collections::IEnumerator* Animate();
    System::Collections::IEnumerator* SecondaryRoutine();
};
}
