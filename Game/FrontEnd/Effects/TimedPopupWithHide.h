#pragma once

// Shows its object for `duration` seconds from its start; Hide hides it at once.

#include "Managed/EngineAPI/Component.h"

namespace Game
{
struct TimedPopupWithHide : OrvexEngine::MonoBehaviour
{
    float duration;

    XELCOR_MANAGED_CLASS();

    void Start();
    void Hide();
};
}
