#pragma once

// A scene decoration (a streak of a starfield) of random size that drifts leftward, the larger
// the faster.

#include "Managed/EngineAPI/Component.h"

namespace Game
{
struct DriftingDecoration : OrvexEngine::MonoBehaviour
{
    float size;

    XELCOR_MANAGED_CLASS();

    void Start();
    void Update();
};
}
