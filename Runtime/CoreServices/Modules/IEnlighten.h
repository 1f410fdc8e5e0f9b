#pragma once

#include "Runtime/CoreServices/Modules/ModuleInterfaces.h"

// What the core asks of the real-time global illumination module (EnlightenRuntimeManager). The module adds the operations its
// callers use.
class IEnlighten
{
public:
    virtual ~IEnlighten() = default;
};
