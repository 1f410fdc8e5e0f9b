#pragma once

// A component with no fields, found by its type.

#include "Managed/EngineAPI/Component.h"

namespace Game
{
struct EmptyMarker : OrvexEngine::MonoBehaviour
{
    XELCOR_MANAGED_CLASS();
};
}
