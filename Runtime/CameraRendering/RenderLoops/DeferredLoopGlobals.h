#pragma once

#include "Runtime/CoreServices/Math/Vector4.h"

class Camera;

// What both deferred paths publish before their base pass: the shadow fade centre and type
// ("orvex_ShadowFadeCenterAndType"), the ambient sky colour in the active colour space
// ("orvex_Ambient"). Returns the shadow fade terms at full strength, which the lights read.
Vector4f PublishDeferredFadeAndAmbient(const Camera& camera);

// One ambient channel from gamma to linear space; values above 1 (HDR ambients) follow a plain
// power curve, which meets the sRGB curve at 1.
float AmbientChannelToLinear(float value);
