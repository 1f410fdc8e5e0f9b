#pragma once

#include <cstdint>

// Whether shadows can be drawn at all: the build's shadow switches, the device's capabilities
// and the current quality level together. Read on the main thread by the render loops before
// they gather receivers or prepare any shadow map.

// The device can make and sample shadow maps: render textures, cube render textures, depth
// comparison and non-power-of-two render textures.
bool DeviceSupportsShadows();
// Shadows for a light of this type: the build has them, the device supports them and the
// quality level has them; a directional light also needs a shadow distance above 0.
bool AreShadowsEnabled(int32_t lightType);
// Soft shadows: the build has shadows and soft shadows, the device is no OpenGL ES 2.0 one and
// the quality level allows soft shadows with a shadow distance above 0.
bool AreSoftShadowsEnabled();
