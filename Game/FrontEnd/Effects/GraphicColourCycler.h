#pragma once

// Tints a UI graphic toward colours picked from a palette every `interval` seconds once a
// scene event starts the cycling; the palette's last colour is never picked.

#include "Managed/EngineAPI/Component.h"
#include "Managed/EngineAPI/Math/Color.h"
#include "Platform/Xelcor/ClassLibrary/System/Array.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/IteratorEnumerator.h"

namespace OrvexEngine::UI
{
struct Graphic;
}

namespace Game
{
struct GraphicColourCycler : OrvexEngine::MonoBehaviour
{
    System::SZArray<OrvexEngine::Color>* palette;
    OrvexEngine::Color targetColour;
    float interval;
    OrvexEngine::UI::Graphic* graphic;
    bool running;

    XELCOR_MANAGED_CLASS();

    void Start();
    void StartCycling();
    void Update();

private:
    XELCOR_ITERATOR static xelcor::Iterator CycleSteps(GraphicColourCycler* cycler);
};
}
