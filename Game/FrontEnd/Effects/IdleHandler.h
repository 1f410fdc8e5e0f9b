#pragma once

// A scene event handler that does nothing.

#include "Managed/EngineAPI/Component.h"

namespace Game
{
struct IdleHandler : OrvexEngine::MonoBehaviour
{
    XELCOR_MANAGED_CLASS();

    void Handle() {}
};
}
