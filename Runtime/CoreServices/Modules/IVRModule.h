#pragma once

#include <cstdint>

#include "Runtime/CoreServices/Modules/ModuleInterfaces.h"

// The optional external-texture module: it may take over the texture of a render surface whose
// texture is supplied from outside, so the device makes no storage of its own for it. Nothing in
// the engine registers one; while none is registered the device is not asked.
class IVRModule
{
public:
    virtual ~IVRModule() = default;
    // True when the module took the surface's texture (its engine ID and native name).
    virtual bool TakeExternalTexture(int32_t textureID, uint32_t nativeTexture, int32_t width, int32_t height) = 0;
};
