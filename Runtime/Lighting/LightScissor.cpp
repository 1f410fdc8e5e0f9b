#include "Runtime/Lighting/LightScissor.h"

#include "Runtime/GraphicsDevice/GfxDevice.h"

void SetLightScissorRect(const Rectf&, const Rectf&, bool, GfxDevice&) {}
void SetScissorEnabled(bool, const GfxRect&, GfxDevice&) {}
