#pragma once

#include "Runtime/CoreServices/Modules/ModuleInterfaces.h"

// What the core asks of the text rendering module (TextRenderingModule). The module adds the operations its
// callers use.
class ITextRendering
{
public:
    virtual ~ITextRendering() = default;
};
