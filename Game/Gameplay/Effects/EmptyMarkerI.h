#pragma once

// A marker component with neither settings nor behaviour.

#include "Managed/EngineAPI/Component.h"

namespace Game
{
struct EmptyMarkerI : OrvexEngine::MonoBehaviour
{
    XELCOR_MANAGED_CLASS();
};
}
