#pragma once

#include "Runtime/CoreServices/Modules/ModuleInterfaces.h"

// What the core asks of the immediate-mode GUI module (IMGUIModule). The module adds the operations its
// callers use.
class IIMGUI
{
public:
    virtual ~IIMGUI() = default;
};
