#pragma once

// A panel that slides along x between its shown position and the mirror of it (hidden), or back
// to where it started. A new request restarts the slide routine by name.

#include "Managed/EngineAPI/Component.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/IteratorEnumerator.h"

namespace Game
{
struct SlidingPanel : OrvexEngine::MonoBehaviour
{
    float targetX;
    float shownX;
    float hiddenX;
    float startX;
    float speed;

    XELCOR_MANAGED_CLASS();

    void _ctor();
    void Start();
    void Show(bool visible);
    void MoveToStart();
    System::Collections::IEnumerator* SlideToTarget();

private:
    XELCOR_ITERATOR static xelcor::Iterator SlideSteps(SlidingPanel* panel);
    void StepTowardTarget();
};
}
