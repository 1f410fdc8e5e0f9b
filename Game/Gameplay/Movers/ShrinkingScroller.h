#pragma once

// Pooled debris that scrolls left every frame and, some while after each spawn, shrinks away and
// goes back to the shot pool; a copy handed out again starts from its full scale.

#include "Managed/EngineAPI/Component.h"
#include "Managed/EngineAPI/Math/Vector3.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/IteratorEnumerator.h"

namespace Game
{
struct ShrinkingScroller : OrvexEngine::MonoBehaviour
{
    float speed;
    bool fixedDelay;
    float delaySetting;
    OrvexEngine::Vector3 baseScale;
    float delay;

    XELCOR_MANAGED_CLASS();

    static constexpr char kDelayRoutine[] = "DelayThenShrink";
    static constexpr char kShrinkRoutine[] = "Shrink";

    void _ctor();
    void Awake();
    void Update();
    void OnEnable();
    void OnDisable();
    System::Collections::IEnumerator* DelayThenShrink();
    System::Collections::IEnumerator* Shrink();

private:
    XELCOR_ITERATOR static xelcor::Iterator RunDelay(ShrinkingScroller* self);
    XELCOR_ITERATOR static xelcor::Iterator RunShrink(ShrinkingScroller* self);
};
}
