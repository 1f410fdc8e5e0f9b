#pragma once

// The line a map connector or node draws: run is set once the line may be drawn, keep spares
// a reveal item from the fade that hides the others, and ownLine marks the node that has reveal
// items of its own.

#include "Managed/EngineAPI/Component.h"

namespace Game
{
struct LineDrawer : OrvexEngine::MonoBehaviour
{
    bool run;
    bool keep;
    bool ownLine;

    XELCOR_MANAGED_CLASS();
};
}
