#include "Runtime/Lighting/ForwardLights.h"

#include "Runtime/CameraRendering/CullResults.h"
#include "Runtime/ShadersMaterials/PassGlobals.h"

void BuildForwardObjectLights(dynamic_array<uint8_t>&, const LightIndexEntry*, int32_t, const ActiveLights&,
                              const VisibleNode&, const ForwardLightsOptions&) {}
void AddLightToSH(const VisibleNode&, const ActiveLight&, ForwardLightsBlock&, float) {}
void SetupForwardBaseLights(const ForwardLightsBlock&, PassGlobals&) {}
void SetupVertexLights(int32_t, const DeviceLightData*, PassGlobals&) {}
void SetupVertexLightsFromList(int32_t, const ActiveLight* const*, PassGlobals&) {}
bool EvaluateRendererLightProbes(const VisibleNode&, SphericalHarmonicsL2&) { return false; }
