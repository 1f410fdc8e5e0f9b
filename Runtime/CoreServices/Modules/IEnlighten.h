#pragma once

#include "Runtime/CoreServices/Modules/ModuleInterfaces.h"

class Object;
struct ColorRGBA;

// What the core asks of the real-time global illumination module (EnlightenRuntimeManager). The module adds the operations its
// callers use.
class IEnlighten
{
public:
    virtual ~IEnlighten() = default;

    // A renderer's animated emission colour: true when the renderer belongs to a GI system,
    // whose emission is then sent again.
    virtual bool UpdateRendererEmission(Object* renderer, const ColorRGBA* colour) = 0;
    // True when the renderer belongs to a GI system, whose surface colours are then rendered again.
    virtual bool UpdateRendererMaterials(int rendererInstanceID) = 0;
    virtual void UpdateAllMaterials() = 0;
};
