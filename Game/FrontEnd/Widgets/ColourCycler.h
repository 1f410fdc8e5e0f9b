#pragma once

// A colour that drifts toward a target drawn from a palette every interval, for other scripts
// to read (it colours nothing itself). The palette's last entry is never drawn.

#include "Managed/EngineAPI/Component.h"
#include "Managed/EngineAPI/Math/Color.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/Generic/List.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/IteratorEnumerator.h"

namespace Game
{
struct ColourCycler : OrvexEngine::MonoBehaviour
{
    OrvexEngine::Color targetColour;
    OrvexEngine::Color currentColour;
    float interval;
    float speed;
    System::Collections::Generic::List<OrvexEngine::Color>* colours;
    float weight;
    bool running;

    XELCOR_MANAGED_CLASS();

    void _ctor();
    void StartCycling();
    void Update();

private:
    XELCOR_ITERATOR static xelcor::Iterator CycleSteps(ColourCycler* cycler);
};
}
