#pragma once

#include <cstdint>

#include "Runtime/CoreServices/Utilities/dynamic_array.h"

class GfxDevice;
class GpuProgram;
class GpuProgramParameterSet;
class ShaderPropertySheet;
namespace Tessarine
{
class SubProgram;
}
struct RenderSurface;
struct VertexInputBindings;

// Small drawing routines between render targets and the device.

// One full-viewport quad for a pass already applied: corners (0, 0)..(1, 1) at z 0.1, white,
// texture coordinates (0..uMax, 0..vMax) on every unit, v reversed when flipV.
void DrawBlitQuad(GfxDevice& device, const VertexInputBindings* channels, bool flipV, float uMax, float vMax);

// Binds the surfaces as the render targets. Each surface's pending load and store actions go
// into the setup and are reset on the surface: a binding consumes them.
void SetRenderTargetsFromSurfaces(GfxDevice& device, int32_t colorCount, RenderSurface* const* colorSurfaces,
                                  RenderSurface* depthSurface, int32_t mipLevel, int32_t face, uint32_t flags);

// Stages the parameter values of a pass's six stage programs for one draw: for each stage with
// a program, its parameter set's property index is built when needed and its values are appended
// to `valueBuffer` (from `properties`, then `extraData`, then the device's built-in values).
// The value pointers are taken only once all six are appended, since the buffer moves as it
// grows. Stages without a program get nulls.
void PrepareGpuProgramParameters(dynamic_array<uint8_t>& valueBuffer, GpuProgram* outPrograms[6],
                                 GpuProgramParameterSet* outParameterSets[6], const uint8_t* outValuePointers[6],
                                 Tessarine::SubProgram* const passPrograms[6], const ShaderPropertySheet* properties,
                                 const ShaderPropertySheet* extraData);
