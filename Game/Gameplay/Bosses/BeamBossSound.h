#pragma once

// The beam boss's own hum, on the boss's first child with its audio source. It runs from the
// boss's start; Stop fades the source out, and `running` clears once it is silent, so that the
// defeat can wait for the sound to die away.

#include "Managed/EngineAPI/Component.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/IteratorEnumerator.h"

namespace Game
{
struct BeamBossSound : OrvexEngine::MonoBehaviour
{
    bool running;

    XELCOR_MANAGED_CLASS();

    void Start() { running = true; }
    void Stop();

private:
    XELCOR_ITERATOR static xelcor::Iterator FadeOut(BeamBossSound* self);
};
}
