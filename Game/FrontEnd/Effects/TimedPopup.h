#pragma once

// Shows its object for `duration` seconds when a scene event asks.

#include "Managed/EngineAPI/Component.h"

namespace Game
{
struct TimedPopup : OrvexEngine::MonoBehaviour
{
    float duration;

    XELCOR_MANAGED_CLASS();

    void ShowForDuration();
};
}
