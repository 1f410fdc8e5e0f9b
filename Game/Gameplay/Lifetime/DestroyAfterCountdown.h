#pragma once

// Destroys its object after counting `count` down by 1 every `interval` seconds while it is above
// 0 (2.5 waits three intervals); it starts on its own unless `autoStart` is clear.

#include <cstdint>

#include "Managed/EngineAPI/Component.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/IteratorEnumerator.h"

namespace Game
{
struct DestroyAfterCountdown : OrvexEngine::MonoBehaviour
{
    float count;
    float interval;
    bool autoStart;

    XELCOR_MANAGED_CLASS();

    void _ctor()
    {
        autoStart = true;
    }

    void Start();
    System::Collections::IEnumerator* CountDown();
};
}
