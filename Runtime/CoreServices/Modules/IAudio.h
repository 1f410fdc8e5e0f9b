#pragma once

#include "Runtime/CoreServices/Modules/ModuleInterfaces.h"

// What the core asks of the audio module (AudioModule). The module adds the operations its
// callers use.
class IAudio
{
public:
    virtual ~IAudio() = default;
};
