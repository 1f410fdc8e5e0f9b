#pragma once

// Marks an object; it has no behaviour.

#include <cstdint>

#include "Managed/EngineAPI/Component.h"

namespace Game
{
struct MarkerComponent : OrvexEngine::MonoBehaviour
{
    XELCOR_MANAGED_CLASS();
};
}
