#pragma once

// Reports each click a UI control's stored listener hands it, counted, so that a run shows a tap
// on the menu reaching the scene's scripts exactly once.

#include <cstdint>

#include "Managed/EngineAPI/Component.h"

namespace PlayerSceneScripts
{
struct ClickReporter : OrvexEngine::MonoBehaviour
{
    XELCOR_MANAGED_CLASS();

    int32_t m_Clicks;

    // The persistent listener's method: no argument.
    void Clicked();
};
}
