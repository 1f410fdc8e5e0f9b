#pragma once

// A diagnostic: logs a line every frame its object's renderer is not seen.

#include "Managed/EngineAPI/Component.h"

namespace Game
{
struct InvisibleLogger : OrvexEngine::MonoBehaviour
{
    XELCOR_MANAGED_CLASS();

    void Update();
};
}
