#pragma once

// Raised with a dropdown's new value after it changed.

#include <cstdint>

#include "Managed/EngineAPI/Events/SerializedEvent.h"

namespace OrvexEngine::UI
{
struct DropdownEvent : Events::SerializedEvent<int32_t>
{
    XELCOR_MANAGED_CLASS();
    static DropdownEvent* New();
};
}
