#pragma once

// A flyer that heads forward every frame and is pushed back toward a band two units either side
// of its target's height; a while after it starts it shrinks away and is destroyed.

#include "Managed/EngineAPI/Component.h"
#include "Managed/EngineAPI/Math/Vector3.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/IteratorEnumerator.h"

namespace Game
{
struct HeightBandFlyer : OrvexEngine::MonoBehaviour
{
    float speed;
    OrvexEngine::GameObject* target;
    float verticalForce;
    OrvexEngine::Vector3 euler;

    XELCOR_MANAGED_CLASS();

    static constexpr char kDelayRoutine[] = "DelayThenShrink";
    static constexpr char kShrinkRoutine[] = "Shrink";

    void _ctor();
    void Start();
    void Update();
    System::Collections::IEnumerator* DelayThenShrink();
    System::Collections::IEnumerator* Shrink();

private:
    XELCOR_ITERATOR static xelcor::Iterator RunDelay(HeightBandFlyer* self);
    XELCOR_ITERATOR static xelcor::Iterator RunShrink(HeightBandFlyer* self);
};
}
