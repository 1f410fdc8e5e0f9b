#pragma once

// Two scene event handlers that do nothing.

#include "Managed/EngineAPI/Component.h"

namespace Game
{
struct IdleHandlers : OrvexEngine::MonoBehaviour
{
    XELCOR_MANAGED_CLASS();

    void First() {}
    void Second() {}
};
}
