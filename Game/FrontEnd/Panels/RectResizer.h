#pragma once

// Eases a rectangle to a size: a smaller area shrinks it and then hides its object, a larger one
// shows the object and grows it; an equal area starts nothing. A request during an earlier one
// starts a second routine, and both ease toward the latest target.

#include "Managed/EngineAPI/Component.h"
#include "Managed/EngineAPI/Components/RectTransform.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/IteratorEnumerator.h"

namespace Game
{
struct RectResizer : OrvexEngine::MonoBehaviour
{
    float speed;
    float targetWidth;
    float targetHeight;
    float startWidth;
    float startHeight;

    XELCOR_MANAGED_CLASS();

    void ResizeTo(OrvexEngine::RectTransform* rect, float width, float height);

private:
    XELCOR_ITERATOR static xelcor::Iterator ShrinkSteps(RectResizer* resizer, OrvexEngine::RectTransform* rect);
    XELCOR_ITERATOR static xelcor::Iterator GrowSteps(RectResizer* resizer, OrvexEngine::RectTransform* rect);
    void StepTowardTarget(OrvexEngine::RectTransform* rect);
    void SnapToTarget(OrvexEngine::RectTransform* rect);
};
}
