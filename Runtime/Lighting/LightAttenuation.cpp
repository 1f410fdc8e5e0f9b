#include "Runtime/Lighting/LightAttenuation.h"

#include "Runtime/Lighting/SharedLightData.h"

float LightAttenuationCurve(float) { return 0.0f; }
bool LightHasExtent(const SharedLightData&) { return true; }
