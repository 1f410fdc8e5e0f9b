#pragma once

// Keeps `chosenCount` random markers of its candidates lit and, every `cycleInterval` seconds,
// dims them and lights a fresh choice (one that may repeat the last). No marker is chosen twice
// in one cycle; a `chosenCount` above the number of candidates is lowered to it with a warning,
// since no further unchosen one could be drawn.

#include <cstdint>

#include "Managed/EngineAPI/Component.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/Generic/List.h"

namespace Game
{
struct SpriteTintFader;

struct RandomFadeCycler : OrvexEngine::MonoBehaviour
{
    using FaderList = System::Collections::Generic::List<SpriteTintFader*>;

    FaderList* candidates;
    FaderList* chosen;
    float lastCycleTime;
    float cycleInterval;
    int32_t chosenCount;

    XELCOR_MANAGED_CLASS();

    void _ctor();
    void Start() { Cycle(); }
    void Update();
    void Cycle();
    // A random candidate not chosen yet; null when every one is.
    SpriteTintFader* PickUnchosen();

private:
    bool AllChosen();
};
}
