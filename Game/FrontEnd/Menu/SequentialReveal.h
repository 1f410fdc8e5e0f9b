#pragma once

// Shows a list of menu items one after another: after firstDelay each item's object is shown and
// starts its own appearance routine, stepDelay apart; lastDelay after the last one the reveal
// starts its closing routine on itself, which only waits a frame. The reveal is started by its
// method's name.

#include "Managed/EngineAPI/Component.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/Generic/List.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/IteratorEnumerator.h"

namespace Game
{
struct SequentialReveal : OrvexEngine::MonoBehaviour
{
    float firstDelay;
    float stepDelay;
    float lastDelay;
    System::Collections::Generic::List<OrvexEngine::MonoBehaviour*>* items;

    XELCOR_MANAGED_CLASS();

    void _ctor();
    void HideAll();
    System::Collections::IEnumerator* Reveal();
    System::Collections::IEnumerator* RevealDone();

private:
    XELCOR_ITERATOR static xelcor::Iterator RevealSteps(SequentialReveal* reveal);
    XELCOR_ITERATOR static xelcor::Iterator OneFrame();
};
}
